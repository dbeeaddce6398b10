// A kind's window design: where each control of its table stands on the design
// area, its size and its own font size. One layout of the controls among
// others; what a control is and does is in controls.h.
#pragma once

#include <span>
#include <string_view>

#include "controls.h"

namespace paraline {

// A control's place. A label with no size takes the size of its text;
// fontPixels 0 keeps the window's font.
struct DesignPlace {
  std::string_view name;
  int x, y, width, height;
  int fontPixels;
};

// The design area that the controls are laid out on, a little larger than
// their extent so that none is cut, and one place for each control of the
// table, in the table's order.
struct DesignLayout {
  int width, height;
  std::span<const DesignPlace> places;
};

}  // namespace paraline

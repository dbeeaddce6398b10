// The window's design: where each control of the table stands on the
// 920 x 620 design area, its size and its own font size. One layout of the
// controls among others; what a control is and does is in controls.h.
#pragma once

#include <array>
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

// The design area that the controls are laid out on; a little larger than
// their extent so that none is cut.
inline constexpr int kDesignWidth = 920;
inline constexpr int kDesignHeight = 620;

// One place for each control of kControls.
extern const std::array<DesignPlace, kControls.size()> kDesignLayout;

// The place of a design name; nullptr for none.
const DesignPlace* DesignPlaceOf(std::string_view name);

}  // namespace paraline

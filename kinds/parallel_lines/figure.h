// The exercise's two figures as plain geometry: the two secant lines, the two
// transversals, the five points and where each point's letter stands.
#pragma once

#include <array>

#include "tutor/controls.h"
#include "tutor/drawing.h"

namespace paraline {

// Figure 1 or 2 with the letters of P0 to P4 beside their points. The letters
// stand clear of every cross and every line, inside the unit box.
Drawing ParallelLinesFigure(int figure, const std::array<char32_t, 5>& letters);

// The point P0 to P4 whose letter stands on a letter label beside the
// figure (1 to 7, where the design places them), or -1 for none.
int PointOnLabel(int figure, int label);

// Whether a control of the figure shows on figure 1 or 2: its picture, or a
// letter label standing by one of its points; anything else shows.
bool ShowsOnFigure(int figure, const ControlRow& row);

// The window's bitmaps (assets/figure1.png, figure2.png) show the square of
// the unit box from kBitmapInset to 1 - kBitmapInset on both axes: the rest is
// the letters' room.
inline constexpr double kBitmapInset = 40.0 / 480.0;

}  // namespace paraline

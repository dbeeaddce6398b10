// The tables of the exercise's screen: its controls, the order Tab takes
// through them, and the window's design (920 x 620).
#pragma once

#include <span>
#include <string_view>

#include "tutor/controls.h"
#include "tutor/design_layout.h"

namespace paraline {

ControlTable ParallelLinesControls();
std::span<const std::string_view> ParallelLinesFocusOrder();
DesignLayout ParallelLinesDesign();

}  // namespace paraline

// The kind's controls, their design places and its Tab order.
#pragma once

#include <span>
#include <string_view>

#include "tutor/controls.h"
#include "tutor/design_layout.h"
#include "tutor/numbers.h"

namespace paraline::lengths {

ControlTable LengthsControls();
DesignLayout LengthsDesign();
std::span<const std::string_view> LengthsFocusOrder();

// The lists' items, by the list's number: 1 and 2 the sign before a
// result, 3 and 4 its unit.
inline constexpr int kFirstUnitList = 3;
inline const Text kSigns[] = {U"=", U"\u2248"};
inline const Text kUnits[] = {U"cm", U"cm\u00b2"};

// The statement's lines on screen.
inline constexpr int kStatementLines = 9;

}  // namespace paraline::lengths

// The kinds of exercise the program offers.
#pragma once

#include <span>

#include "tutor/kind.h"

namespace paraline {

// The kind a session starts with.
const ExerciseKind& DefaultKind();

// Every kind, the default first: a bare exercise number names one of the first.
std::span<const ExerciseKind* const> AllKinds();

}  // namespace paraline

// The kinds of exercise the program offers.
#pragma once

#include "tutor/kind.h"

namespace paraline {

// The kind a session starts with.
const ExerciseKind& DefaultKind();

}  // namespace paraline

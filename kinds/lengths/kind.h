// Computing lengths with the intercept theorem: the second kind of exercise.
// Two secant lines cut by two parallels, lengths given, two to compute, in
// five steps from the configuration to each length with its unit.
#pragma once

#include "tutor/kind.h"

namespace paraline {

const ExerciseKind& Lengths();

}  // namespace paraline

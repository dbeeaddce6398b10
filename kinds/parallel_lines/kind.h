// Are two lines parallel? The first kind of exercise: five lettered points on
// two secant lines, four lengths, and five steps to the conclusion.
#pragma once

#include "exercise.h"
#include "tutor/kind.h"

namespace paraline {

const ExerciseKind& ParallelLines();

// The exercise behind a problem of this kind.
const Exercise& ExerciseOf(const Problem& problem);

}  // namespace paraline

/*
 * Picks the parallel-lines kind as default and lists every kind, that one first, in a static
 * array.
 */
#include "kinds.h"

#include "lengths/kind.h"
#include "parallel_lines/kind.h"

namespace paraline {

const ExerciseKind& DefaultKind() {
  return ParallelLines();
}

std::span<const ExerciseKind* const> AllKinds() {
  static const ExerciseKind* const kKinds[] = {&ParallelLines(), &Lengths()};
  return kKinds;
}

}  // namespace paraline

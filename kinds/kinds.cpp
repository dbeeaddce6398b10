#include "kinds.h"

#include "parallel_lines/kind.h"

namespace paraline {

const ExerciseKind& DefaultKind() {
  return ParallelLines();
}

}  // namespace paraline

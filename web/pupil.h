// The pupil's session as the page's modules share it (pupil.cpp): the page's
// one pupil, and what a series the page runs (homework.cpp) makes of the
// pupil's actions.
#pragma once

#include <memory>
#include <optional>

#include "tutor/session.h"

namespace paraline::web {

extern std::unique_ptr<Tutor> tutor;
// The kind of the exercise on screen.
const ExerciseKind& Kind();

// A series' say: before the session, what it takes in its place (the key's
// answer to the page), if anything; after, what it makes of the screen.
struct SeriesHooks {
  std::optional<int> (*before)(Tutor&, const Event&) = nullptr;
  void (*after)(Tutor&) = nullptr;
};
extern SeriesHooks series;

}  // namespace paraline::web

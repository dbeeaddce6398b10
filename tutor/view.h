// What a face draws for each control of the table, given the session's
// screen: the one place that maps the session to visible things, so that
// every face shows the same.
#pragma once

#include <string>
#include <string_view>

#include "controls.h"
#include "session.h"
#include "texts.h"

namespace paraline {

struct ControlView {
  bool shown = false;
  // A label's or button's caption, a field's or list's answer; it points into
  // the screen or the control table, so it lasts as long as the screen.
  std::u32string_view text;
  bool checked = false;  // a choice
  // Whether the pupil can change an answer: the sign is locked once step 4
  // is accepted, every answer once the exercise is finished. A face shows a
  // locked answer read-only, as legible as any other.
  bool enabled = true;
};

ControlView View(const Screen& screen, const ControlRow& row);

// The drawing told in words, for a pupil who cannot see it: the order of the
// points on each line is what step 1 asks about. Empty before an exercise.
Text FigureDescription(const Screen& screen);

// The statement told in words, for the first answer field: a pupil who
// cannot see hears the question, the given lengths and the figure where the
// answers start. Empty before an exercise.
Text StatementDescription(const Screen& screen);

// The worked solution of the exercise on screen, its heading with the
// exercise's number. Empty before an exercise.
WorkedSolution SolutionOf(const Screen& screen);

}  // namespace paraline

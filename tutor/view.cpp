/*
 * Works out what a face draws for one control row from the session's screen. Shown picks
 * visibility from the row's shows rule, and TextOf picks its text. View joins these with the
 * teacher's help and series switches and with the answer locks. The description and solution
 * functions hand off to the screen's kind, and return empty when no problem is on screen.
 */
#include "view.h"

#include "texts.h"

namespace paraline {
namespace {

// Each shows rule reads one screen flag. Figure rows need a problem on screen, while letter rows
// also show before any problem.
bool Shown(const Screen& screen, const ControlRow& row) {
  switch (row.shows) {
    case Shows::Always:
      return true;
    case Shows::WithExercise:
      return screen.problem != nullptr;
    case Shows::Figure:
      return screen.problem && screen.kind->Shows(*screen.problem, row);
    case Shows::Letter:
      // Before an exercise the letters stand empty.
      return !screen.problem || screen.kind->Shows(*screen.problem, row);
    case Shows::Mascot:
      return screen.mascotShown;
    case Shows::StepRow:
      // row.step indexes the screen's per-step flags directly.
      return screen.rowShown[static_cast<std::size_t>(row.step)];
    case Shows::StepButton:
      return screen.buttonShown[static_cast<std::size_t>(row.step)];
    case Shows::Choice:
      return screen.choiceShown;
    case Shows::Unfinished:
      return screen.problem && !screen.finished;
    case Shows::CorrectionOffered:
      return screen.correctionOffered;
    case Shows::CorrectionShown:
      return screen.correctionShown;
  }
  return false;
}

std::u32string_view TextOf(const Screen& screen, const ControlRow& row) {
  // Answer widgets show the pupil's own answer, found at the row's index in the kind's table.
  if (row.widget == Widget::Field || row.widget == Widget::List) {
    return screen.answers[IndexOf(screen.kind->Controls(), row)];
  }
  switch (row.role) {
    case Role::Message:
      return screen.message;
    case Role::LeadIn:
      return screen.leadIn;
    case Role::Correction:
      // The correction button's caption switches to kHideCorrection while the correction is on
      // screen.
      return screen.correctionShown ? kHideCorrection : row.text;
    case Role::Letter:
    case Role::Statement:
      return screen.problem ? screen.kind->TextOf(*screen.problem, row) : row.text;
    default:
      return row.text;
  }
}

}  // namespace

ControlView View(const Screen& screen, const ControlRow& row) {
  ControlView view;
  // Help switched off by a teacher: neither its buttons nor what they show.
  const bool help = row.role == Role::Hint || row.role == Role::Correction;
  // A hint row stays hidden when help is off, even where Shown alone would return true.
  view.shown = Shown(screen, row) && (screen.helpOffered || !help) &&
               (row.role != Role::NewExercise || screen.series.exercisesOffered);
  view.text = TextOf(screen, row);
  view.checked = row.widget == Widget::Choice && screen.choice == row.number;
  const bool answer = row.widget == Widget::Field || row.widget == Widget::List;
  const bool locked =
      row.widget == Widget::List && screen.listLocked[static_cast<std::size_t>(row.step)];
  // Only fields and lists are ever disabled, and buttons stay enabled. For example, a locked list
  // on an unfinished exercise gives false.
  view.enabled = !(answer && (screen.finished || locked));
  return view;
}

Text FigureDescription(const Screen& screen) {
  return screen.problem ? screen.kind->FigureDescription(*screen.problem) : Text();
}

WorkedSolution SolutionOf(const Screen& screen) {
  if (!screen.problem) return {};
  WorkedSolution solution = screen.kind->Solution(*screen.problem);
  // For exercise 12 the heading gains " n°", a no-break space, then "12".
  solution.heading.append(U" n\u00b0\u00a0").append(DecimalText(screen.number));
  return solution;
}

Text StatementDescription(const Screen& screen) {
  return screen.problem ? screen.kind->StatementDescription(*screen.problem) : Text();
}

}  // namespace paraline

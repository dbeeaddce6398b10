// One kind of exercise, as the tutoring session and the faces know it: its
// controls and their design, the exercise of a number, how it judges a step
// and what each verdict does, and its texts. The session, the faces and the
// bridge to the page know a kind only through this.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "controls.h"
#include "design_layout.h"
#include "drawing.h"
#include "numbers.h"
#include "outcome.h"

namespace paraline {

// One exercise of a kind, as the kind drew it from its number.
class Problem {
 public:
  virtual ~Problem() = default;
};

// The worked solution of an exercise, as a pupil writes it on a copy: a
// heading, then each line as shown and printed ("DH/DQ", "×", "≠") and as a
// screen reader says it ("DH sur DQ", "fois", "différent de").
struct SolutionLine {
  Text shown;
  Text spoken;
};
struct WorkedSolution {
  Text heading;
  std::vector<SolutionLine> lines;
};

// The answers as they stand, indexed by control (empty for a control that
// takes none).
using Answers = std::vector<Text>;

// A verdict: its number, by which it is known (feedback code), and its row.
struct Verdict {
  int code = 0;
  const Outcome* outcome = nullptr;
};

class ExerciseKind {
 public:
  virtual ~ExerciseKind() = default;

  // Its name where exercises are kept or sent: "paralleles" in "paralleles-48213".
  virtual std::string_view Name() const = 0;
  // What it practises, as a sheet's heading or a link says it ("Calculer des
  // longueurs avec le théorème de Thalès"); and what a window's title and the
  // desktop's menu add to "PARALINE" for it ("calcul de longueurs"; empty for
  // the program's first kind, whose titles are the program's own).
  virtual std::u32string_view Topic() const = 0;
  virtual std::u32string_view Title() const = 0;

  virtual ControlTable Controls() const = 0;
  virtual DesignLayout Design() const = 0;
  // Tab moves through the visible controls in this order, by design name.
  virtual std::span<const std::string_view> FocusOrder() const = 0;
  // The answer rows, counted from 1; the step its choices come before (0 for
  // a kind without choices).
  virtual int Steps() const = 0;
  virtual int ChoicesBefore() const = 0;
  // The items of a list of the table, in order.
  virtual std::span<const Text> ItemsOf(const ControlRow& list) const = 0;

  // The exercise of a number.
  virtual std::shared_ptr<const Problem> Open(std::uint32_t number) const = 0;

  // The verdict on a step's answers, or on a choice made.
  virtual Verdict Judge(const Problem& problem, int step, const Answers& answers) const = 0;
  virtual Verdict JudgeChoice(const Problem& problem, int choice) const = 0;

  // What a control bound to the exercise shows (a figure, a letter, a line of
  // the statement): whether it shows, and its text.
  virtual bool Shows(const Problem& problem, const ControlRow& row) const = 0;
  virtual std::u32string_view TextOf(const Problem& problem, const ControlRow& row) const = 0;

  // What is said to a pupil who cannot see: the question of a new exercise,
  // the drawing in words, and the whole statement in words.
  virtual Text Question(const Problem& problem) const = 0;
  // The figure, to be drawn at any size, its letters in place; and the
  // statement as printed under it, line by line, without the question.
  virtual Drawing Figure(const Problem& problem) const = 0;
  // A figure control's drawing without its letters (number: the row's), as
  // the window and the page show it under their letter labels.
  virtual Drawing Picture(int figure) const = 0;
  virtual std::vector<Text> StatementLines(const Problem& problem) const = 0;
  virtual Text FigureDescription(const Problem& problem) const = 0;
  virtual Text StatementDescription(const Problem& problem) const = 0;

  // What a teacher may ask of a drawn series: the traits an exercise of the
  // kind has or not ("figure-1", "non-parallele", "longueur-a-calculer").
  virtual std::span<const std::string_view> Traits() const = 0;
  virtual bool Has(const Problem& problem, std::string_view trait) const = 0;

  // Help for a pupil who is stuck: at each stage (a step, or 0 for the
  // choices), hints from level 1 (the method) to HintLevels() (the answer
  // itself, as typed); and the worked solution.
  virtual int HintLevels() const = 0;
  virtual Text Hint(const Problem& problem, int stage, int level) const = 0;
  virtual WorkedSolution Solution(const Problem& problem) const = 0;
};

}  // namespace paraline

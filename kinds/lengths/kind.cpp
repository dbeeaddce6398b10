/*
 * Plugs the lengths exercise into the tutor as an ExerciseKind. Open draws a Task from the
 * exercise number and wraps it in a LengthsProblem; every other method reads that task back
 * through Of. Judge gathers a step's answers from the control table and passes them, with step 2's
 * ratios, to Check, returning the code and its Outcome. Figures come from the parallel-lines
 * drawing; texts, hints and the solution come from the lengths helpers.
 */
#include "kind.h"

#include "checks.h"
#include "kinds/parallel_lines/figure.h"
#include "screen.h"
#include "task.h"
#include "teaching.h"
#include "tutor/draw.h"

namespace paraline {
namespace {

using namespace lengths;

struct LengthsProblem final : Problem {
  // task is declared before lines, so it is already moved in when ScreenLines reads it; the
  // statement is wrapped once per problem.
  explicit LengthsProblem(Task drawn)
      : task(std::move(drawn)), lines(ScreenLines(task, kStatementLines)) {}
  Task task;
  std::vector<Text> lines;  // the statement on screen
};

// Holds only for problems that this kind's Open made.
const LengthsProblem& Of(const Problem& problem) {
  return static_cast<const LengthsProblem&>(problem);
}

// The answers of a step, in the table's order.
std::vector<Text> StepAnswers(const Answers& answers, int step) {
  // Keeps the step's rows with the Answer role, in table order, each read at its row's index in
  // answers.
  std::vector<Text> out;
  const ControlTable table = LengthsControls();
  for (const ControlRow& row : table) {
    if (row.step == step && row.role == Role::Answer) out.push_back(answers[IndexOf(table, row)]);
  }
  return out;
}

class LengthsKind final : public ExerciseKind {
 public:
  std::string_view Name() const override { return "longueurs"; }
  std::u32string_view Topic() const override {
    return U"Calculer des longueurs avec le théorème de Thalès";
  }
  std::u32string_view Title() const override { return U"calcul de longueurs"; }
  ControlTable Controls() const override { return LengthsControls(); }
  DesignLayout Design() const override { return LengthsDesign(); }
  std::span<const std::string_view> FocusOrder() const override { return LengthsFocusOrder(); }
  int Steps() const override { return kSteps; }
  int ChoicesBefore() const override { return 0; }
  std::span<const Text> ItemsOf(const ControlRow& list) const override {
    // Lists 3 and 4 hold the units, lists 1 and 2 the signs.
    if (list.number >= kFirstUnitList) return kUnits;
    return kSigns;
  }

  std::shared_ptr<const Problem> Open(std::uint32_t number) const override {
    return std::make_shared<LengthsProblem>(NumberedTask(number));
  }

  Verdict Judge(const Problem& problem, int step, const Answers& answers) const override {
    // Step 2's answers go along at every step, though Check reads them only at step 3. The
    // verdict's number is the code's.
    const Code code =
        Check(Of(problem).task, step, StepAnswers(answers, step), StepAnswers(answers, 2));
    return {static_cast<int>(code), &OutcomeOf(code)};
  }

  Verdict JudgeChoice(const Problem&, int) const override {
    // No choices in this kind.
    static constexpr Outcome kNothing;
    // Code 0, which no Code uses, with a default Outcome.
    return {0, &kNothing};
  }

  bool Shows(const Problem& problem, const ControlRow& row) const override {
    return ShowsOnFigure(Of(problem).task.figure, row);
  }

  std::u32string_view TextOf(const Problem& problem, const ControlRow& row) const override {
    const LengthsProblem& p = Of(problem);
    if (row.role == Role::Letter) {
      // A label with no point keeps its design text; otherwise it gets a one-letter view into the
      // problem's letters, valid while the problem lives.
      const int point = PointOnLabel(p.task.figure, row.number);
      if (point < 0) return row.text;
      return {&p.task.letters[static_cast<std::size_t>(point)], 1};
    }
    if (row.role == Role::Statement) {
      // Statement rows number from 1; rows past the wrapped lines show nothing.
      const auto line = static_cast<std::size_t>(row.number - 1);
      return line < p.lines.size() ? std::u32string_view(p.lines[line]) : std::u32string_view();
    }
    return row.text;
  }

  Text Question(const Problem& problem) const override { return QuestionOf(Of(problem).task); }

  Drawing Figure(const Problem& problem) const override {
    const Task& task = Of(problem).task;
    return ParallelLinesFigure(task.figure, task.letters);
  }
  Drawing Picture(int figure) const override { return ParallelLinesFigure(figure, {}); }

  std::vector<Text> StatementLines(const Problem& problem) const override {
    return Wrapped(Hypotheses(Of(problem).task), 70);
  }
  Text FigureDescription(const Problem& problem) const override {
    return FigureInWords(Of(problem).task);
  }
  Text StatementDescription(const Problem& problem) const override {
    const Task& task = Of(problem).task;
    return QuestionOf(task) + U" " + Hypotheses(task) + U" " + FigureInWords(task);
  }

  std::span<const std::string_view> Traits() const override {
    static constexpr std::string_view kTraits[] = {kFigure1Trait, kLengthTrait};
    return kTraits;
  }
  bool Has(const Problem& problem, std::string_view trait) const override {
    const Task& task = Of(problem).task;
    // The traits select figure 1, or a side stated through another part of its line.
    if (trait == kFigure1Trait) return task.figure == 1;
    if (trait == kLengthTrait) return task.workedOut.has_value();
    return false;
  }

  int HintLevels() const override { return kHintLevels; }
  Text Hint(const Problem& problem, int stage, int level) const override {
    return HintOf(Of(problem).task, stage, level);
  }
  WorkedSolution Solution(const Problem& problem) const override {
    return SolutionOf(Of(problem).task);
  }
};

}  // namespace

const ExerciseKind& Lengths() {
  // Built once, on the first call, and shared by every caller.
  static const LengthsKind kind;
  return kind;
}

}  // namespace paraline

/*
 * Connects the parallel-lines exercise to the tutor's ExerciseKind interface. Open draws a
 * numbered Exercise and wraps it in a ParallelLinesProblem. Every other method gets that exercise
 * back through ExerciseOf and reads its state or its statement. Judge gathers the typed fields and
 * the list selections from the answers, which run parallel to the control table, and passes them
 * to the check for the step; JudgeChoice and Hint work the same way from the state. Figures, texts
 * and descriptions are built from the exercise on each call, so the problem holds nothing but the
 * exercise.
 */
#include "kind.h"

#include <algorithm>
#include <iterator>

#include "checks.h"
#include "figure.h"
#include "tables.h"
#include "teaching.h"
#include "tutor/draw.h"

namespace paraline {
namespace {

// The only Problem this kind creates. ExerciseOf casts back to it, so any Problem given to this
// kind's methods must have come from its Open.
struct ParallelLinesProblem final : Problem {
  explicit ParallelLinesProblem(Exercise drawn) : exercise(std::move(drawn)) {}
  Exercise exercise;
};

const ExerciseState& StateOf(const Problem& problem) {
  return ExerciseOf(problem).state;
}

// A one-letter view into the state's own letter array. It stays valid only while the problem that
// holds the state lives, and the view that TextOf returns depends on that.
std::u32string_view Letter(const ExerciseState& state, int point) {
  return {&state.PointLetters[static_cast<std::size_t>(point)], 1};
}

// The lists, by their number in the table: 1 the sign of step 4, 2 the
// conclusion of step 5.
constexpr int kSignList = 1;
constexpr int kConclusionList = 2;

// Finds the list row with that number in a freshly built control table and returns the answer at
// that row's index, since answers follow the table's order. When no row matches, it returns a
// static empty text instead.
const Text& ListAnswer(const Answers& answers, int list) {
  const ControlTable table = ParallelLinesControls();
  for (const ControlRow& row : table) {
    if (row.widget == Widget::List && row.number == list) return answers[IndexOf(table, row)];
  }
  static const Text kNone;
  return kNone;
}

// Pairs the code's number with its row in the feedback table. That table is a namespace-scope
// constant, so the pointer never outlives it.
Verdict Of(FeedbackCode code) {
  return {Number(code), &FeedbackFor(code)};
}

class ParallelLinesKind final : public ExerciseKind {
 public:
  std::string_view Name() const override { return "paralleles"; }
  std::u32string_view Topic() const override { return U"La réciproque du théorème de Thalès"; }
  std::u32string_view Title() const override { return {}; }
  ControlTable Controls() const override { return ParallelLinesControls(); }
  DesignLayout Design() const override { return ParallelLinesDesign(); }
  std::span<const std::string_view> FocusOrder() const override {
    return ParallelLinesFocusOrder();
  }
  // Steps 1 to 4 are judged on the typed fields, and step 4 also on the picked sign; step 5 is
  // judged on the fields and the conclusion list.
  int Steps() const override { return 5; }
  // Whether the converse applies is decided once the comparison stands.
  int ChoicesBefore() const override { return 5; }
  std::span<const Text> ItemsOf(const ControlRow& list) const override {
    return list.number == kSignList ? kComparisonSigns : kConclusionWords;
  }

  std::shared_ptr<const Problem> Open(std::uint32_t number) const override {
    return std::make_shared<ParallelLinesProblem>(NumberedExercise(number));
  }

  // Fields are copied into AnswerTexts at the numbers their rows carry, so the checks see the same
  // numbering whatever the table's order. Any step number other than 1 to 4 is judged as the
  // conclusion.
  Verdict Judge(const Problem& problem, int step, const Answers& answers) const override {
    // The checks know the fields by their own numbers, 1 to 26.
    AnswerTexts fields;
    for (const ControlRow& row : Controls()) {
      if (row.widget == Widget::Field)
        fields[static_cast<std::size_t>(row.number)] = answers[IndexOf(Controls(), row)];
    }
    const ExerciseState& state = StateOf(problem);
    switch (step) {
      case 1:
        return Of(Step1Verdict(fields, state));
      case 2:
        return Of(Step2Verdict(fields, state));
      case 3:
        return Of(Step3Verdict(fields, state));
      case 4:
        return Of(Step4Verdict(fields, ListAnswer(answers, kSignList), state));
      default: {
        const Text& conclusion = ListAnswer(answers, kConclusionList);
        const auto found = std::find(kConclusionWords.begin(), kConclusionWords.end(), conclusion);
        // The picked conclusion becomes its index in kConclusionWords, or -1 when the text matches
        // none of the words.
        const int item = found == kConclusionWords.end()
                             ? -1
                             : static_cast<int>(found - kConclusionWords.begin());
        return Of(Step5Verdict(fields, item, state));
      }
    }
  }

  // Choice 1 is judged as using the converse; any other number is judged as setting it aside.
  Verdict JudgeChoice(const Problem& problem, int choice) const override {
    const ExerciseState& state = StateOf(problem);
    return Of(choice == 1 ? CanUseConverseVerdict(state) : CannotUseConverseVerdict(state));
  }

  // Figure pictures and letter labels depend on which figure was drawn, and ShowsOnFigure decides
  // for each; every other control shows.
  bool Shows(const Problem& problem, const ControlRow& row) const override {
    return ShowsOnFigure(FigureOf(StateOf(problem)), row);
  }

  std::u32string_view TextOf(const Problem& problem, const ControlRow& row) const override {
    const Exercise& exercise = ExerciseOf(problem);
    // A letter label shows the letter of the point it stands beside on this figure. A label with
    // no point on this figure keeps its table text: labels 6 and 7 on figure 1, or labels 2 and 3
    // on figure 2.
    if (row.role == Role::Letter) {
      const int point = PointOnLabel(FigureOf(exercise.state), row.number);
      return point < 0 ? row.text : Letter(exercise.state, point);
    }
    // Statement rows 2 to 4 carry the drawn lines; any other statement row keeps the table's text.
    if (row.role == Role::Statement) {
      switch (row.number) {
        case 2:
          return exercise.statement.consigne2;
        case 3:
          return exercise.statement.consigne3;
        case 4:
          return exercise.statement.consigne4;
        default:
          break;
      }
    }
    return row.text;
  }

  Text Question(const Problem& problem) const override {
    return ExerciseOf(problem).statement.consigne4;
  }

  Drawing Figure(const Problem& problem) const override {
    const ExerciseState& state = StateOf(problem);
    return ParallelLinesFigure(FigureOf(state), state.PointLetters);
  }

  Drawing Picture(int figure) const override { return ParallelLinesFigure(figure, {}); }

  std::vector<Text> StatementLines(const Problem& problem) const override {
    const Statement& statement = ExerciseOf(problem).statement;
    // The caption's table text comes first, then the two lines of given lengths; the question line
    // is left out.
    const ControlRow& caption =
        Controls()[static_cast<std::size_t>(FindRole(Controls(), Role::Caption, 0, 1))];
    return {Text(caption.text), statement.consigne2, statement.consigne3};
  }

  Text FigureDescription(const Problem& problem) const override {
    const ExerciseState& state = StateOf(problem);
    const auto p = [&state](int point) { return Text(Letter(state, point)); };
    // Figure 1: P0, P1, P3 and P0, P2, P4; figure 2: P1, P0, P3 and P2, P0, P4.
    const bool vertex = FigureOf(state) == 1;
    const Text first = vertex ? p(0) + U", " + p(1) : p(1) + U", " + p(0);
    const Text second = vertex ? p(0) + U", " + p(2) : p(2) + U", " + p(0);
    Text text = U"Deux droites sécantes en ";
    text.append(p(0)).append(U". Sur l'une, les points ").append(first).append(U" et ");
    text.append(p(3)).append(U" dans cet ordre ; sur l'autre, les points ").append(second);
    text.append(U" et ").append(p(4)).append(U" dans cet ordre. Les segments [");
    text.append(p(1)).append(p(2)).append(U"] et [").append(p(3)).append(p(4));
    text.append(U"] sont tracés.");
    return text;
  }

  Text StatementDescription(const Problem& problem) const override {
    const Statement& statement = ExerciseOf(problem).statement;
    Text text = statement.consigne4;
    text.append(U" On donne : ").append(statement.consigne2).append(U" ; ");
    text.append(statement.consigne3).append(U". ").append(FigureDescription(problem));
    return text;
  }

  std::span<const std::string_view> Traits() const override {
    static constexpr std::string_view kTraits[] = {kFigure1Trait, kNotParallelTrait, kLengthTrait};
    return kTraits;
  }
  // The not-parallel trait compares the cross products. For example, P0P1 = 6, P0P3 = 15, P0P2 = 8
  // and P0P4 = 21 give 126 against 120.
  bool Has(const Problem& problem, std::string_view trait) const override {
    const ExerciseState& s = ExerciseOf(problem).state;
    if (trait == kFigure1Trait) return FigureOf(s) == 1;
    if (trait == kNotParallelTrait) return s.LenP0P1 * s.LenP0P4 != s.LenP0P2 * s.LenP0P3;
    if (trait == kLengthTrait) return LengthToWorkOut(s);
    return false;
  }

  int HintLevels() const override { return kHintLevels; }

  // Stage 0 stands for the choices and stage 5 for the conclusion; any other number is cast to
  // Stage as it stands.
  Text Hint(const Problem& problem, int stage, int level) const override {
    // The choices come between the comparison (step 4) and the conclusion.
    const Stage which = stage == 0   ? Stage::Choice
                        : stage == 5 ? Stage::Conclusion
                                     : static_cast<Stage>(stage);
    return paraline::Hint(StateOf(problem), which, level);
  }

  WorkedSolution Solution(const Problem& problem) const override {
    return WorkedSolutionOf(StateOf(problem));
  }
};

}  // namespace

// One shared instance, built on first use.
const ExerciseKind& ParallelLines() {
  static const ParallelLinesKind kind;
  return kind;
}

// The cast is unchecked, so the problem must be one that this kind's Open returned.
const Exercise& ExerciseOf(const Problem& problem) {
  return static_cast<const ParallelLinesProblem&>(problem).exercise;
}

}  // namespace paraline

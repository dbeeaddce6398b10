// What the program teaches beyond judging: the right answer of each stage,
// hints in three levels, and the worked solution as a pupil writes it on a
// copy. Every text is in French; numbers the pupil must type are written as
// typed, so that the last hint can be copied as it stands.
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "kinds/parallel_lines/exercise.h"
#include "tutor/kind.h"

namespace paraline {

// The stages a pupil validates in order: the five steps, with the choice about
// the converse between steps 4 and 5.
enum class Stage { Alignment = 1, Ratios, Products, Comparison, Choice, Conclusion };
inline constexpr int kHintLevels = 3;

// The labels of the two choices about the converse: choice 1, then choice 2;
// the choices' captions and the hints that quote them.
inline constexpr std::array<std::u32string_view, 2> kChoiceLabels{
    U"Je peux utiliser la réciproque du théorème de Thalès",
    U"Je ne peux pas utiliser la réciproque du théorème de Thalès"};

// The right answer of a stage, as the pupil types or picks it: field numbers
// (1 to 26) with their texts, the list's item where the stage has one (step 4:
// the sign; step 5: the conclusion word), and for the choice 1 or 2.
struct StageAnswer {
  std::vector<std::pair<int, Text>> fields;
  Text listItem;   // empty if none
  int choice = 0;  // Stage::Choice only: 1 the converse can be used, 2 it cannot
};
StageAnswer RightAnswer(const ExerciseState& state, Stage stage);

// A hint for a stage. Level 1 gives the method, with none of the exercise's
// letters; level 2 the same applied to this exercise; level 3 the answer
// itself, as typed. Levels below 1 give level 1, above 3 level 3.
Text Hint(const ExerciseState& state, Stage stage, int level);

// Whether a length must be worked out along a line before the ratios.
bool LengthToWorkOut(const ExerciseState& state);

// The proof as a pupil writes it on a copy: the secant lines, alignment,
// lengths worked out with their reason, the ratios, the cross products, and the
// conclusion (by the converse of the theorem when the ratios are equal, by the
// theorem itself, by contraposition, when they are not).
WorkedSolution WorkedSolutionOf(const ExerciseState& state);

}  // namespace paraline

// The judging of the pupil's answers. Each routine reads only the texts it is
// given and the exercise, answers yes or no, and changes nothing; each step's
// verdict tries its conditions in a fixed order and the first that decides
// gives the one feedback code shown to the pupil.
//
// Texts are compared exactly, code point by code point: case counts, spaces
// count, nothing is trimmed, and numbers are never converted.
#pragma once

#include <array>
#include <cstdint>

#include "feedback.h"
#include "kinds/parallel_lines/exercise.h"

namespace paraline {

// The texts of the 26 answer fields, indexed 1 to 26 as the window numbers
// them (index 0 is unused).
using AnswerTexts = std::array<Text, 27>;

// The two signs offered between the quotients of step 4, and the two endings
// of the conclusion; the lists pair up by index ("=" with "sont").
inline const std::array<Text, 2> kComparisonSigns{U"=", U"\u2260"};
inline const std::array<Text, 2> kConclusionWords{U"sont", U"ne sont pas"};

// The second character of text followed by its first (texts of two or more
// characters; shorter ones come back unchanged).
Text Reversed(const Text& text);

// A field names a segment when it holds its two letters, in either order.
bool NamesSegment(const Text& field, const Text& segment);

// Step 1: the run of three fields starting at firstLineStart names P0, P1, P3
// and the run at secondLineStart names P0, P2, P4, each in any order.
bool CheckLinePoints(const AnswerTexts& fields, const ExerciseState& state,
                     std::uint8_t firstLineStart, std::uint8_t secondLineStart);
// Step 1: fields 1-4, 2-5 and 3-6 each hold two homologous points.
bool CheckSameOrder(const AnswerTexts& fields, const ExerciseState& state);

// Steps 2 and 4: fields firstField and firstField + gap name the segments from
// P0 of the same rank on the two lines.
bool CheckMatchingTerms(const AnswerTexts& fields, const ExerciseState& state,
                        std::uint8_t firstField, std::uint8_t gap);
// Steps 2 and 4: numeratorField over the field after it takes both its terms
// from the segments from P0 on one line.
bool CheckRatio(const AnswerTexts& fields, const ExerciseState& state, std::uint8_t numeratorField);

// Step 3: the row whose first segment-name field is firstNameField (11 or 16)
// names the two segments of one cross product.
bool CheckProductNames(const AnswerTexts& fields, const ExerciseState& state,
                       std::uint8_t firstNameField);
// Step 3: the two rows do not name the same cross product (both rows must have
// passed CheckProductNames).
bool ProductsDiffer(const AnswerTexts& fields);
// Step 3: the row whose first number field is numberField (13 or 18) holds the
// lengths of its own cross product and their product.
bool CheckProductRow(const AnswerTexts& fields, const ExerciseState& state,
                     std::uint8_t numberField);

// The comparison the exercise calls for: whether P0P1 x P0P4 = P0P2 x P0P3.
bool ProductsEqual(const ExerciseState& state);
// Step 4: the sign between the two quotients is right for the stored lengths.
bool CheckSign(const Text& sign, const ExerciseState& state);

// Step 5: the field holds four characters, "(" first and ")" last.
bool IsLineNotation(const AnswerTexts& fields, std::uint8_t fieldIndex);
// Step 5: the two letters inside a field that passed IsLineNotation.
Text LineLetters(const AnswerTexts& fields, std::uint8_t fieldIndex);
// Step 5: fields 25 and 26 name (P1P2) and (P3P4), one each, either way round.
bool CheckLines(const AnswerTexts& fields, const ExerciseState& state);

// The verdict of each press, as the feedback code to show.
FeedbackCode Step1Verdict(const AnswerTexts& fields, const ExerciseState& state);
FeedbackCode Step2Verdict(const AnswerTexts& fields, const ExerciseState& state);
FeedbackCode Step3Verdict(const AnswerTexts& fields, const ExerciseState& state);
FeedbackCode Step4Verdict(const AnswerTexts& fields, const Text& sign, const ExerciseState& state);
// The choices are judged against the comparison step 4 accepted, never against
// a sign changed afterwards.
FeedbackCode CanUseConverseVerdict(const ExerciseState& state);
FeedbackCode CannotUseConverseVerdict(const ExerciseState& state);
// conclusionIndex: the item selected in the conclusion list, or -1 for none.
FeedbackCode Step5Verdict(const AnswerTexts& fields, int conclusionIndex,
                          const ExerciseState& state);

}  // namespace paraline

/*
 * Judges each step of an exercise where the converse of Thales' theorem decides whether (P1P2) and
 * (P3P4) are parallel. The field numbers are fixed: step 1 fills 1–6 with two lines of three
 * points, step 2 fills 7–10 with two ratios, and step 3 fills two rows of names, numbers and
 * product at 11–15 and 16–20. Step 4 fills 21–24 and step 5 fills 25–26. Segments go through
 * NamesSegment, so their letters may come in either order, while ordered pair tables fix which
 * segment goes where.
 */
#include "checks.h"

#include <utility>

namespace paraline {
namespace {

using SegmentPair = std::pair<const Text*, const Text*>;

Text Letter(const ExerciseState& state, int point) {
  return Text(1, state.PointLetters[static_cast<std::size_t>(point)]);
}

// The two fields name, in this order, the two segments of one of the pairs.
template <std::size_t N>
bool NamesOneOf(const Text& a, const Text& b, const std::array<SegmentPair, N>& pairs) {
  // The pair order counts; where both orders are allowed, the tables list them as separate
  // entries.
  for (const auto& [first, second] : pairs) {
    if (NamesSegment(a, *first) && NamesSegment(b, *second)) return true;
  }
  return false;
}

// A run of three fields holds three different texts, each one of the letters.
bool NamesThreePoints(const AnswerTexts& fields, std::uint8_t start,
                      const std::array<Text, 3>& letters) {
  const Text& x = fields[start];
  const Text& y = fields[start + 1];
  const Text& z = fields[start + 2];
  // Three distinct texts, each one of the three letters, can only be those letters in some order.
  if (x == y || y == z || z == x) return false;
  for (int i = start; i < start + 3; ++i) {
    const Text& field = fields[static_cast<std::size_t>(i)];
    if (field != letters[0] && field != letters[1] && field != letters[2]) return false;
  }
  return true;
}

}  // namespace

Text Reversed(const Text& text) {
  if (text.size() < 2) return text;
  return Text{text[1], text[0]};
}

bool NamesSegment(const Text& field, const Text& segment) {
  return field == segment || field == Reversed(segment);
}

bool CheckLinePoints(const AnswerTexts& fields, const ExerciseState& state,
                     std::uint8_t firstLineStart, std::uint8_t secondLineStart) {
  return NamesThreePoints(fields, firstLineStart,
                          {Letter(state, 0), Letter(state, 1), Letter(state, 3)}) &&
         NamesThreePoints(fields, secondLineStart,
                          {Letter(state, 0), Letter(state, 2), Letter(state, 4)});
}

bool CheckSameOrder(const AnswerTexts& fields, const ExerciseState& state) {
  // Homologous points: P0 with itself, P1 with P2, P3 with P4, either way.
  static constexpr std::array<std::pair<int, int>, 5> kHomologous{
      {{0, 0}, {1, 2}, {3, 4}, {2, 1}, {4, 3}}};
  // Field i is paired with field i + 3, so points in the same place on both lines must be
  // homologous. A, M, B over A, N, C passes only if M matches N and B matches C.
  for (std::size_t i = 1; i <= 3; ++i) {
    bool homologous = false;
    for (const auto& [upper, lower] : kHomologous) {
      if (fields[i] == Letter(state, upper) && fields[i + 3] == Letter(state, lower)) {
        homologous = true;
        break;
      }
    }
    if (!homologous) return false;
  }
  return true;
}

bool CheckMatchingTerms(const AnswerTexts& fields, const ExerciseState& state,
                        std::uint8_t firstField, std::uint8_t gap) {
  // Pairs near points together and far points together. With gap 2, this ties the two numerators
  // (7 and 9) to each other, then the two denominators (8 and 10).
  const std::array<SegmentPair, 4> sameRank{{{&state.SegP0P1, &state.SegP0P2},
                                             {&state.SegP0P2, &state.SegP0P1},
                                             {&state.SegP0P3, &state.SegP0P4},
                                             {&state.SegP0P4, &state.SegP0P3}}};
  return NamesOneOf(fields[firstField], fields[firstField + gap], sameRank);
}

bool CheckRatio(const AnswerTexts& fields, const ExerciseState& state,
                std::uint8_t numeratorField) {
  // Both terms of a ratio come from one line, either way up, so AM/AB and AB/AM both pass.
  // Together with CheckMatchingTerms, the two ratios must also be the same way up.
  const std::array<SegmentPair, 4> sameLine{{{&state.SegP0P1, &state.SegP0P3},
                                             {&state.SegP0P3, &state.SegP0P1},
                                             {&state.SegP0P2, &state.SegP0P4},
                                             {&state.SegP0P4, &state.SegP0P2}}};
  return NamesOneOf(fields[numeratorField], fields[numeratorField + 1], sameLine);
}

bool CheckProductNames(const AnswerTexts& fields, const ExerciseState& state,
                       std::uint8_t firstNameField) {
  // The two cross products of P0P1/P0P3 = P0P2/P0P4 are P0P1 × P0P4 and P0P3 × P0P2, with either
  // factor first.
  const std::array<SegmentPair, 4> crossProducts{{{&state.SegP0P1, &state.SegP0P4},
                                                  {&state.SegP0P4, &state.SegP0P1},
                                                  {&state.SegP0P3, &state.SegP0P2},
                                                  {&state.SegP0P2, &state.SegP0P3}}};
  return NamesOneOf(fields[firstNameField], fields[firstNameField + 1], crossProducts);
}

bool ProductsDiffer(const AnswerTexts& fields) {
  // Both rows name a cross product, and the two cross products share no
  // segment, so one shared segment means the same product twice.
  constexpr std::array<std::size_t, 2> kUpperRow{11, 12};
  constexpr std::array<std::size_t, 2> kLowerRow{16, 17};
  for (std::size_t upper : kUpperRow) {
    for (std::size_t lower : kLowerRow) {
      if (fields[upper] == fields[lower]) return false;
    }
  }
  // This repeats the test with one name reversed, so AM in one row and MA in the other still count
  // as shared.
  for (std::size_t upper : kUpperRow) {
    for (std::size_t lower : kLowerRow) {
      if (fields[upper] == Reversed(fields[lower])) return false;
    }
  }
  return true;
}

bool CheckProductRow(const AnswerTexts& fields, const ExerciseState& state,
                     std::uint8_t numberField) {
  const Text& name = fields[numberField - 2];
  const Text& x = fields[numberField];
  const Text& y = fields[numberField + 1];
  const Text& product = fields[numberField + 2];
  // The row's first segment alone decides which cross product it stands for.
  std::int32_t first = 0;
  std::int32_t second = 0;
  // Only the first name is read; CheckProductNames has already tied the second name to it, which
  // is why Step3Verdict runs that check first.
  if (NamesSegment(name, state.SegP0P1) || NamesSegment(name, state.SegP0P4)) {
    first = state.LenP0P1;
    second = state.LenP0P4;
  } else if (NamesSegment(name, state.SegP0P2) || NamesSegment(name, state.SegP0P3)) {
    first = state.LenP0P2;
    second = state.LenP0P3;
  } else {
    return false;
  }
  // The numbers may come in either order, but each must equal DecimalText of a stored length
  // exactly. The product is checked the same way, so an equal value written differently fails.
  const bool numbersRight = (x == DecimalText(first) && y == DecimalText(second)) ||
                            (x == DecimalText(second) && y == DecimalText(first));
  return numbersRight && product == DecimalText(first * second);
}

bool ProductsEqual(const ExerciseState& state) {
  // For lengths that are not zero, P0P1/P0P3 = P0P2/P0P4 exactly when these two integer products
  // match, with no quotients computed.
  return state.LenP0P1 * state.LenP0P4 == state.LenP0P2 * state.LenP0P3;
}

bool CheckSign(const Text& sign, const ExerciseState& state) {
  return sign == kComparisonSigns[ProductsEqual(state) ? 0 : 1];
}

bool IsLineNotation(const AnswerTexts& fields, std::uint8_t fieldIndex) {
  const Text& text = fields[fieldIndex];
  // Only the brackets and the length are checked here; CheckLines checks the two characters
  // inside.
  return text.size() == 4 && text[0] == U'(' && text[3] == U')';
}

Text LineLetters(const AnswerTexts& fields, std::uint8_t fieldIndex) {
  return fields[fieldIndex].substr(1, 2);
}

bool CheckLines(const AnswerTexts& fields, const ExerciseState& state) {
  const Text firstLine{state.PointLetters[1], state.PointLetters[2]};
  const Text secondLine{state.PointLetters[3], state.PointLetters[4]};
  const Text a = LineLetters(fields, 25);
  const Text b = LineLetters(fields, 26);
  return (NamesSegment(a, firstLine) && NamesSegment(b, secondLine)) ||
         (NamesSegment(b, firstLine) && NamesSegment(a, secondLine));
}

FeedbackCode Step1Verdict(const AnswerTexts& fields, const ExerciseState& state) {
  // Either line may come first, so both placements of the runs are tried. Order is judged only
  // once the points are right.
  if (!CheckLinePoints(fields, state, 1, 4) && !CheckLinePoints(fields, state, 4, 1))
    return FeedbackCode::WrongPoints;
  return CheckSameOrder(fields, state) ? FeedbackCode::AlignmentAccepted
                                       : FeedbackCode::OrderNotKept;
}

namespace {
// Steps 2 and 4 write the same two ratios; first is the first numerator field.
bool RatiosRight(const AnswerTexts& fields, const ExerciseState& state, std::uint8_t first) {
  const auto denominator = static_cast<std::uint8_t>(first + 1);
  const auto secondNumerator = static_cast<std::uint8_t>(first + 2);
  // Fields first to first + 3 are read as first/first+1 = first+2/first+3.
  return CheckMatchingTerms(fields, state, first, 2) &&
         CheckMatchingTerms(fields, state, denominator, 2) && CheckRatio(fields, state, first) &&
         CheckRatio(fields, state, secondNumerator);
}
}  // namespace

FeedbackCode Step2Verdict(const AnswerTexts& fields, const ExerciseState& state) {
  return RatiosRight(fields, state, 7) ? FeedbackCode::RatiosAccepted : FeedbackCode::WrongRatios;
}

FeedbackCode Step3Verdict(const AnswerTexts& fields, const ExerciseState& state) {
  // ProductsDiffer and CheckProductRow both rely on every name already naming a segment of a cross
  // product.
  if (!CheckProductNames(fields, state, 11) || !CheckProductNames(fields, state, 16))
    return FeedbackCode::WrongProducts;
  if (!ProductsDiffer(fields)) return FeedbackCode::SameProductTwice;
  if (!CheckProductRow(fields, state, 13) || !CheckProductRow(fields, state, 18))
    return FeedbackCode::WrongCalculations;
  return FeedbackCode::ProductsAccepted;
}

FeedbackCode Step4Verdict(const AnswerTexts& fields, const Text& sign, const ExerciseState& state) {
  if (!RatiosRight(fields, state, 21)) return FeedbackCode::WrongRatios;
  return CheckSign(sign, state) ? FeedbackCode::ComparisonAccepted : FeedbackCode::WrongSign;
}

FeedbackCode CanUseConverseVerdict(const ExerciseState& state) {
  // Using the converse is right only when the products are equal; setting it aside is right only
  // when they differ.
  return ProductsEqual(state) ? FeedbackCode::ConverseUsed : FeedbackCode::ConverseNeedsEqualRatios;
}

FeedbackCode CannotUseConverseVerdict(const ExerciseState& state) {
  return ProductsEqual(state) ? FeedbackCode::ConverseNeeded : FeedbackCode::ConverseSetAside;
}

FeedbackCode Step5Verdict(const AnswerTexts& fields, int conclusionIndex,
                          const ExerciseState& state) {
  // Notation is checked first because LineLetters reads inside the brackets, which needs the
  // four-character form.
  if (!IsLineNotation(fields, 25) || !IsLineNotation(fields, 26))
    return FeedbackCode::LinesBadlyWritten;
  if (!CheckLines(fields, state)) return FeedbackCode::WrongLines;
  // "sont" goes with equal ratios, "ne sont pas" with different ones.
  const int expected = ProductsEqual(state) ? 0 : 1;
  return conclusionIndex == expected ? FeedbackCode::Bravo : FeedbackCode::ConclusionInconsistent;
}

}  // namespace paraline

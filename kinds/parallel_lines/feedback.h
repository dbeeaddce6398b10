// What the mascot says after each press of a "valider" button or a choice, and
// what each verdict does to the screen: one row per feedback code, which the
// session carries out.
#pragma once

#include <cstdint>

#include "tutor/outcome.h"

namespace paraline {

// The verdicts of the checks, by name; each keeps its number, which is the one
// the feedback is known by.
enum class FeedbackCode : std::uint8_t {
  AlignmentAccepted = 1,
  OrderNotKept = 2,
  WrongPoints = 3,
  RatiosAccepted = 4,
  WrongRatios = 5,
  ProductsAccepted = 6,
  WrongCalculations = 7,
  SameProductTwice = 8,
  WrongProducts = 9,
  ComparisonAccepted = 10,
  WrongSign = 11,
  ConverseUsed = 12,
  ConverseNeedsEqualRatios = 13,
  ConverseSetAside = 14,
  ConverseNeeded = 15,
  Bravo = 16,
  ConclusionInconsistent = 17,
  WrongLines = 18,
  LinesBadlyWritten = 19,
};

inline constexpr FeedbackCode kFirstFeedbackCode = FeedbackCode::AlignmentAccepted;
inline constexpr FeedbackCode kLastFeedbackCode = FeedbackCode::LinesBadlyWritten;

constexpr int Number(FeedbackCode code) {
  return static_cast<int>(code);
}

// The row of a code: its message and what it reveals, hides and locks.
const Outcome& FeedbackFor(FeedbackCode code);

}  // namespace paraline

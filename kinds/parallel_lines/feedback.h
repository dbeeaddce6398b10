// What the mascot says after each press of a "valider" button or a choice, and
// how an accepted answer moves the exercise on. One row per feedback code.
#pragma once

#include <cstdint>
#include <string_view>

namespace paraline {

using FeedbackCode = std::uint8_t;

// The actions of a code, carried out by the window in the order of the fields.
struct Feedback {
  std::u32string_view leadIn;  // new text of the step-5 lead-in; empty leaves it
  int shownStep = 0;           // step row revealed, 2 to 5; 0 reveals none
  bool showsChoice = false;    // reveal the two choices about the converse
  int hiddenButton = 0;        // validate button hidden, 1 (step 1) to 5; 0 none
  bool hidesChoice = false;    // hide the two choices again
  std::u32string_view message;
};

inline constexpr FeedbackCode kFirstFeedbackCode = 1;
inline constexpr FeedbackCode kLastFeedbackCode = 19;

// The row of a code from kFirstFeedbackCode to kLastFeedbackCode.
const Feedback& FeedbackFor(FeedbackCode code);

}  // namespace paraline

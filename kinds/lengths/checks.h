// The verdict on each step's answers: what a teacher checks on a copy, one
// fault at a time, with the message that says precisely which.
#pragma once

#include <cstdint>
#include <vector>

#include "task.h"
#include "tutor/outcome.h"

namespace paraline::lengths {

enum class Code : std::uint8_t {
  Missing = 1,
  ConfigurationAccepted,
  LinesBadlyWritten,
  NotTheSecantLines,
  NotTheCommonPoint,
  NotTheParallelLines,
  RatiosAccepted,
  NotASide,
  NotCorresponding,
  MixedOrientation,
  RatioTwice,
  ValuesAccepted,
  KnownKeptByName,
  WrongValue,
  WorkedOutMissing,
  UnknownGivenValue,
  UnknownBadlyNamed,
  FirstLengthAccepted,
  Bravo,
  NotTheFirstLength,
  NotTheSecondLength,
  WrongCrossProduct,
  WrongProduct,
  DivisorChanged,
  ExactNeedsEquals,
  RoundedNeedsApprox,
  NotToTheTenth,
  WrongRounding,
  WrongQuotient,
  WrongUnit,
  NotASign,
  NotAUnit,
};
inline constexpr Code kLastCode = Code::NotAUnit;

const Outcome& OutcomeOf(Code code);

// A step's answers in the table's order (fields and lists alike); the
// accepted ratios (step 2's) for the steps after it.
Code Check(const Task& task, int step, const std::vector<Text>& answers,
           const std::vector<Text>& ratios);

// The side a typed name names, letters in either order: 0 to 5 (see
// task.h), -1 for none.
int SideNamed(const Task& task, std::u32string_view typed);

}  // namespace paraline::lengths

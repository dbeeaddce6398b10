// Small exercises built by hand, for tests that need known letters and lengths.
#pragma once

#include <QtGlobal>

#include "kinds/parallel_lines/checks.h"
#include "kinds/parallel_lines/exercise.h"

#if defined(__SANITIZE_ADDRESS__)
#define PARALINE_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PARALINE_UNDER_ASAN 1
#endif
#endif

namespace paraline::testing {

// Whether durations mean anything in this build.
#ifdef PARALINE_UNDER_ASAN
constexpr bool kTimed = false;  // AddressSanitizer slows every memory access several times
#else
constexpr bool kTimed = true;
#endif

// A whole number from the environment, for the long forms of the tests.
inline int FromEnvironment(const char* name, int fallback) {
  bool ok = false;
  const int value = qEnvironmentVariableIntValue(name, &ok);
  return ok ? value : fallback;
}

// letters: P0 to P4; lengths from P0 to P1, P2, P3, P4.
inline ExerciseState MakeExercise(const Text& letters, std::int32_t p0p1 = 12,
                                  std::int32_t p0p2 = 18, std::int32_t p0p3 = 30,
                                  std::int32_t p0p4 = 45) {
  ExerciseState state;
  for (std::size_t i = 0; i < 5; ++i) state.PointLetters[i] = letters[i];
  state.FigureConfig = 1;
  state.LenP0P1 = p0p1;
  state.LenP0P2 = p0p2;
  state.LenP0P3 = p0p3;
  state.LenP0P4 = p0p4;
  state.LenP1P3 = p0p3 - p0p1;
  state.LenP2P4 = p0p4 - p0p2;
  state.ParallelChoice = p0p1 * p0p4 == p0p2 * p0p3 ? 1 : 2;
  NameSegments(state);
  PickGivenPair(state);
  return state;
}

// Answer fields from a first index on, the others left empty.
inline AnswerTexts Fields(std::size_t first, std::initializer_list<Text> texts) {
  AnswerTexts fields;
  for (const Text& text : texts) fields[first++] = text;
  return fields;
}

}  // namespace paraline::testing

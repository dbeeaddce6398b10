// The random exercise: five lettered points on two secant lines, the lengths
// that make the two transversals parallel or not, and the statement the pupil
// reads. Plain standard C++, so that it is tested without a display.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace paraline {

// A text as the pupil typed it, one element per Unicode code point, so that
// "(é)" is three characters whatever the encoding it came in.
using Text = std::u32string;

// rand(n): a uniformly drawn whole number from 0 to n - 1. Generation takes it
// as a parameter so that a test can script every draw.
using Draw = std::function<int(int n)>;

// A draw from a 32-bit Mersenne twister (std::mt19937, whose output the C++
// standard fixes to the bit) with a fixed seed. rand(n) takes the generator's
// next 32-bit output x, draws again while x >= 2^32 - (2^32 mod n) so that
// every remainder is equally likely, and returns x mod n. Written out here
// rather than left to std::uniform_int_distribution, whose reduction differs
// between standard libraries: the same seed gives the same draws on every
// build, native or WebAssembly.
Draw SeededDraw(std::uint32_t seed);

// A draw seeded once from the clock.
Draw ClockSeededDraw();

// Every exercise has a number that fully determines it, so that a teacher can
// give the whole class the same one.
inline constexpr std::uint32_t kFirstExerciseNumber = 1;
inline constexpr std::uint32_t kLastExerciseNumber = 999999;

// One exercise. P0 is the point common to the two secant lines; P1 and P3 lie
// on one of them, P2 and P4 on the other, and the question is whether (P1P2)
// and (P3P4) are parallel. In figure 1 P0 is the vertex (P0, P1, P3 in that
// order on their line); in figure 2 it lies between (P1, P0, P3).
struct ExerciseState {
  std::array<char32_t, 5> PointLetters{};  // P0 to P4
  std::uint8_t FigureConfig = 0;           // 1 to 8; odd: figure 1, even: figure 2
  std::uint8_t ParallelChoice = 0;         // 1: parallel, 2: not parallel
  std::int32_t LenP0P1 = 0;
  std::int32_t LenP0P2 = 0;
  std::int32_t LenP0P3 = 0;
  std::int32_t LenP0P4 = 0;
  std::int32_t LenP1P3 = 0;
  std::int32_t LenP2P4 = 0;
  Text SegP0P1, SegP0P2, SegP0P3, SegP0P4, SegP1P3, SegP2P4;
  // The first two lengths shown are always P0P1 and P0P2; these are the others.
  Text Given3Name;
  std::int32_t Given3Length = 0;
  Text Given4Name;
  std::int32_t Given4Length = 0;
};

// Which of the two drawings the exercise uses: 1 or 2.
int FigureOf(const ExerciseState& state);

// The three statement lines under the figure that change with the exercise.
struct Statement {
  Text consigne2;  // two given lengths
  Text consigne3;  // the other two
  Text consigne4;  // the question
};

struct Exercise {
  ExerciseState state;
  Statement statement;
};

// Draws a whole new exercise; the draws are made in a fixed order so that a
// scripted Draw reproduces a given exercise.
Exercise DrawExercise(const Draw& rand);

// The exercise of a number from kFirstExerciseNumber to kLastExerciseNumber:
// the draws of DrawExercise from SeededDraw(number).
Exercise NumberedExercise(std::uint32_t number);

// A number from kFirstExerciseNumber to kLastExerciseNumber, drawn with rand.
std::uint32_t DrawExerciseNumber(const Draw& rand);

// The number a text names: decimal digits only, no sign, space or leading
// zero, within the range; nothing otherwise.
std::optional<std::uint32_t> ParseExerciseNumber(std::string_view text);

// The inner steps of DrawExercise, in the order it runs them.
void PickLetters(ExerciseState& state, const Draw& rand);
void DrawLengths(ExerciseState& state, const Draw& rand);
void NameSegments(ExerciseState& state);
void PickGivenPair(ExerciseState& state);
// r, from 1 to 4, says which given length opens the statement.
Statement WriteStatement(const ExerciseState& state, int r);

// A whole number written in plain decimal digits: no sign, separator or padding.
Text DecimalText(std::int64_t value);

}  // namespace paraline

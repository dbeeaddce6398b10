// The random exercise: five lettered points on two secant lines, the lengths
// that make the two transversals parallel or not, and the statement the pupil
// reads. Plain standard C++, so that it is tested without a display.
#pragma once

#include <array>
#include <cstdint>

#include "tutor/numbers.h"

namespace paraline {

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

// The inner steps of DrawExercise, in the order it runs them.
void PickLetters(ExerciseState& state, const Draw& rand);
void DrawLengths(ExerciseState& state, const Draw& rand);
void NameSegments(ExerciseState& state);
void PickGivenPair(ExerciseState& state);
// r, from 1 to 4, says which given length opens the statement.
Statement WriteStatement(const ExerciseState& state, int r);

}  // namespace paraline

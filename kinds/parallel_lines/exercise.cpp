#include "exercise.h"

namespace paraline {

int FigureOf(const ExerciseState& state) {
  return state.FigureConfig % 2 == 1 ? 1 : 2;
}

void PickLetters(ExerciseState& state, const Draw& rand) {
  // Point i takes one of the five letters 5i+1 to 5i+5 of the alphabet, so the
  // letters are always distinct, in alphabetical order, and never Z.
  for (int i = 0; i < 5; ++i) {
    const int letter = 'A' + 5 * i + rand(5);
    state.PointLetters[static_cast<std::size_t>(i)] = static_cast<char32_t>(letter);
  }
}

void DrawLengths(ExerciseState& state, const Draw& rand) {
  // P0P1/P0P3 = P0P2/P0P4 = m/k: the transversals start out parallel.
  const int a = 1 + rand(99);
  const int b = 1 + rand(99);
  const int k = 2 + rand(20);
  state.LenP0P3 = k * a;
  state.LenP0P4 = k * b;
  const int m = 1 + rand(k - 1);
  state.LenP0P1 = m * a;
  state.LenP0P2 = m * b;
  if (FigureOf(state) == 1) {
    state.LenP1P3 = state.LenP0P3 - state.LenP0P1;
    state.LenP2P4 = state.LenP0P4 - state.LenP0P2;
  } else {
    state.LenP1P3 = state.LenP0P1 + state.LenP0P3;
    state.LenP2P4 = state.LenP0P2 + state.LenP0P4;
  }
}

void NameSegments(ExerciseState& state) {
  const auto& p = state.PointLetters;
  const auto name = [&p](int from, int to) {
    return Text{p[static_cast<std::size_t>(from)], p[static_cast<std::size_t>(to)]};
  };
  state.SegP0P1 = name(0, 1);
  state.SegP0P2 = name(0, 2);
  state.SegP0P3 = name(0, 3);
  state.SegP0P4 = name(0, 4);
  state.SegP1P3 = name(1, 3);
  state.SegP2P4 = name(2, 4);
}

void PickGivenPair(ExerciseState& state) {
  // Configurations 3 to 8 give P1P3 or P2P4, so the pupil has to work out a
  // length from P0 before comparing ratios.
  const int pair = (state.FigureConfig + 1) / 2;  // 1 to 4
  const bool givesP0P3 = pair == 1 || pair == 3;
  const bool givesP0P4 = pair == 1 || pair == 4;
  state.Given3Name = givesP0P3 ? state.SegP0P3 : state.SegP1P3;
  state.Given3Length = givesP0P3 ? state.LenP0P3 : state.LenP1P3;
  state.Given4Name = givesP0P4 ? state.SegP0P4 : state.SegP2P4;
  state.Given4Length = givesP0P4 ? state.LenP0P4 : state.LenP2P4;
}

Statement WriteStatement(const ExerciseState& state, int r) {
  struct Fact {
    const Text& name;
    std::int32_t length;
  };
  const std::array<Fact, 4> facts{{{state.SegP0P1, state.LenP0P1},
                                   {state.SegP0P2, state.LenP0P2},
                                   {state.Given3Name, state.Given3Length},
                                   {state.Given4Name, state.Given4Length}}};
  // Facts are counted round from r: r and r+1 on one line, r+2 and r+3 on the next.
  const auto fact = [&facts, r](int offset) {
    return facts[static_cast<std::size_t>((r - 1 + offset) % 4)];
  };
  // Written by appending: gcc 12 wrongly warns (-Wrestrict) on chains of
  // string additions that begin with a literal, in optimised builds.
  const auto line = [](const Fact& first, const Fact& second) {
    Text text = first.name;
    text.append(U" = ").append(DecimalText(first.length)).append(U" cm    ");
    text.append(second.name).append(U" = ").append(DecimalText(second.length)).append(U" cm");
    return text;
  };
  const auto& p = state.PointLetters;
  Text question = U"(";
  question.append({p[1], p[2]}).append(U") et (").append({p[3], p[4]});
  question.append(U") sont-elles parallèles ?");
  return Statement{line(fact(0), fact(1)), line(fact(2), fact(3)), question};
}

Exercise DrawExercise(const Draw& rand) {
  Exercise exercise;
  ExerciseState& state = exercise.state;
  state.FigureConfig = static_cast<std::uint8_t>(1 + rand(8));
  PickLetters(state, rand);
  DrawLengths(state, rand);
  NameSegments(state);
  state.ParallelChoice = static_cast<std::uint8_t>(1 + rand(2));
  if (state.ParallelChoice == 2) {
    // P0P1·P0P4 now exceeds P0P2·P0P3 by m, while P2P4 stays consistent with
    // the figure.
    state.LenP0P4 += 1;
    state.LenP2P4 += 1;
  }
  PickGivenPair(state);
  exercise.statement = WriteStatement(state, 1 + rand(4));
  return exercise;
}

Exercise NumberedExercise(std::uint32_t number) {
  return DrawExercise(SeededDraw(number));
}

}  // namespace paraline

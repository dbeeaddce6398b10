// The rules of the five steps written a second time, independently of the
// checking code: each step's right answers enumerated as sets, and the wrong
// ones sorted by plain set membership. The fuzz target holds the checks to it.
#pragma once

#include <array>
#include <set>
#include <vector>

#include "kinds/parallel_lines/checks.h"

namespace paraline::oracle {

inline Text Point(const ExerciseState& s, int p) {
  return Text(1, s.PointLetters[static_cast<std::size_t>(p)]);
}
inline Text Pair(const ExerciseState& s, int a, int b) {
  return Point(s, a) + Point(s, b);
}

// "=" exactly when the exercise was drawn parallel: the generator's promise.
inline bool Parallel(const ExerciseState& s) {
  return s.ParallelChoice == 1;
}

inline int Step1(const AnswerTexts& f, const ExerciseState& s) {
  // The twelve right answers, by point number.
  static constexpr int kRight[12][6] = {{0, 1, 3, 0, 2, 4}, {0, 3, 1, 0, 4, 2}, {1, 0, 3, 2, 0, 4},
                                        {1, 3, 0, 2, 4, 0}, {3, 0, 1, 4, 0, 2}, {3, 1, 0, 4, 2, 0},
                                        {0, 2, 4, 0, 1, 3}, {0, 4, 2, 0, 3, 1}, {2, 0, 4, 1, 0, 3},
                                        {2, 4, 0, 1, 3, 0}, {4, 0, 2, 3, 0, 1}, {4, 2, 0, 3, 1, 0}};
  const std::vector<Text> answer(f.begin() + 1, f.begin() + 7);
  for (const auto& right : kRight) {
    std::vector<Text> expected;
    for (int p : right) expected.push_back(Point(s, p));
    if (answer == expected) return 1;
  }
  // Otherwise the points are right when one triple is the first line's three
  // points and the other the second line's, in any order.
  const auto line = [&s](int a, int b, int c) {
    return std::multiset<Text>{Point(s, a), Point(s, b), Point(s, c)};
  };
  const std::multiset<Text> first(answer.begin(), answer.begin() + 3);
  const std::multiset<Text> second(answer.begin() + 3, answer.end());
  const bool points = (first == line(0, 1, 3) && second == line(0, 2, 4)) ||
                      (first == line(0, 2, 4) && second == line(0, 1, 3));
  return points ? 2 : 3;
}

// The 64 ways of writing P0P1/P0P3 against P0P2/P0P4, from field `first` on.
inline bool RightRatios(const AnswerTexts& f, const ExerciseState& s, std::size_t first) {
  static constexpr int kArrangements[4][4] = {
      {1, 3, 2, 4}, {2, 4, 1, 3}, {3, 1, 4, 2}, {4, 2, 3, 1}};
  for (const auto& arrangement : kArrangements) {
    for (int reversals = 0; reversals < 16; ++reversals) {
      bool all = true;
      for (std::size_t i = 0; i < 4; ++i) {
        const int far = arrangement[i];
        const Text name = (reversals >> i) & 1 ? Pair(s, far, 0) : Pair(s, 0, far);
        all = all && f[first + i] == name;
      }
      if (all) return true;
    }
  }
  return false;
}

inline int Step2(const AnswerTexts& f, const ExerciseState& s) {
  return RightRatios(f, s, 7) ? 4 : 5;
}

inline int Step3(const AnswerTexts& f, const ExerciseState& s) {
  // Which cross product a row's two names stand for: 1 for P0P1 x P0P4, 2 for
  // P0P2 x P0P3, 0 for none.
  const auto names = [&s](int far) { return std::set<Text>{Pair(s, 0, far), Pair(s, far, 0)}; };
  const auto kind = [&](const Text& a, const Text& b) {
    if ((names(1).count(a) && names(4).count(b)) || (names(4).count(a) && names(1).count(b)))
      return 1;
    if ((names(2).count(a) && names(3).count(b)) || (names(3).count(a) && names(2).count(b)))
      return 2;
    return 0;
  };
  const int upper = kind(f[11], f[12]);
  const int lower = kind(f[16], f[17]);
  if (upper == 0 || lower == 0) return 9;
  if (upper == lower) return 8;
  const auto numbersRight = [&s, &f](int which, std::size_t first) {
    const std::int64_t a = which == 1 ? s.LenP0P1 : s.LenP0P2;
    const std::int64_t b = which == 1 ? s.LenP0P4 : s.LenP0P3;
    const std::multiset<Text> typed{f[first], f[first + 1]};
    return typed == std::multiset<Text>{DecimalText(a), DecimalText(b)} &&
           f[first + 2] == DecimalText(a * b);
  };
  return numbersRight(upper, 13) && numbersRight(lower, 18) ? 6 : 7;
}

inline int Step4(const AnswerTexts& f, const Text& sign, const ExerciseState& s) {
  if (!RightRatios(f, s, 21)) return 5;
  return sign == (Parallel(s) ? Text(U"=") : Text(U"\u2260")) ? 10 : 11;
}

inline int CanUse(const ExerciseState& s) {
  return Parallel(s) ? 12 : 13;
}
inline int CannotUse(const ExerciseState& s) {
  return Parallel(s) ? 15 : 14;
}

inline int Step5(const AnswerTexts& f, int conclusion, const ExerciseState& s) {
  const auto notation = [](const Text& t) { return t.size() == 4 && t[0] == U'(' && t[3] == U')'; };
  if (!notation(f[25]) || !notation(f[26])) return 19;
  const auto written = [](const Text& letters) { return U"(" + letters + U")"; };
  std::set<std::pair<Text, Text>> right;
  for (const Text& first : {Pair(s, 1, 2), Pair(s, 2, 1)}) {
    for (const Text& second : {Pair(s, 3, 4), Pair(s, 4, 3)}) {
      right.insert({written(first), written(second)});
      right.insert({written(second), written(first)});
    }
  }
  if (!right.count({f[25], f[26]})) return 18;
  return conclusion == (Parallel(s) ? 0 : 1) ? 16 : 17;
}

}  // namespace paraline::oracle

// Computing lengths with the intercept theorem: two secant lines cut by two
// parallels, lengths given, two lengths to compute. The exercise of a number,
// its lengths exact in tenths of a centimetre, and the numbers as typed.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "tutor/numbers.h"

namespace paraline::lengths {

// The six sides of the two triangles, by index: the small triangle's
// P0P1, P0P2, P1P2, then the large one's P0P3, P0P4, P3P4. Side j of the
// small triangle corresponds to side j + 3 of the large one: ratio j.
inline constexpr int kSides = 6;
inline constexpr int kRatios = 3;
constexpr int Small(int ratio) {
  return ratio;
}
constexpr int Large(int ratio) {
  return ratio + 3;
}
constexpr int RatioOf(int side) {
  return side % 3;
}
constexpr bool IsSmall(int side) {
  return side < 3;
}
// The two points of each side.
inline constexpr int kEnds[kSides][2] = {{0, 1}, {0, 2}, {1, 2}, {0, 3}, {0, 4}, {3, 4}};

// An exact number: num / den, den > 0.
struct Fraction {
  std::int64_t num = 0;
  std::int64_t den = 1;
  bool Whole() const { return num % den == 0; }
};
bool operator==(const Fraction& a, const Fraction& b);
bool operator<(const Fraction& a, const Fraction& b);

// A length not given but worked out along a line from two that are (on the
// line of ratio `ratio`): the side `side`, from the whole segment or the
// other part P1P3 / P2P4, whose length is `part` tenths.
struct WorkedOut {
  int side = 0;           // the side worked out (0, 1, 3 or 4)
  bool sum = false;       // the side is the sum of two given lengths, not a difference
  std::int64_t part = 0;  // the length of P1P3 or P2P4, in tenths
};

struct Task {
  int figure = 1;  // 1: the common point P0 at an end; 2: between
  std::array<char32_t, 5> letters{};
  std::array<Fraction, kSides> tenths;  // every side, in tenths of a cm
  std::array<bool, kSides> given{};     // stated, or worked out along a line
  int knownRatio = 0;                   // the ratio whose two sides are known
  std::array<int, 2> unknowns{};        // the sides to compute, in the statement's order
  bool exact = true;                    // every result exact to the tenth
  std::optional<WorkedOut> workedOut;
};

// The exercise of a number: the same on every build.
Task NumberedTask(std::uint32_t number);

// A side's name, its common point first ("AM", "MN").
Text SideName(const Task& task, int side);
// The line through a side of ratio 0 or 1 ("(BM)"), named by its two points
// other than the common one, and the parallel of a small or large side.
Text LineName(char32_t a, char32_t b);

// The unknown side computed by the cross product from the known ratio: its
// two factors (one side of the known ratio, then the side of the unknown's
// ratio that is given) and its divisor, as sides.
struct CrossProduct {
  int factor1, factor2, divisor;
};
CrossProduct CrossProductOf(const Task& task, int unknown);
// The same from another ratio whose two sides are known by then.
CrossProduct CrossProductOf(const Task& task, int unknown, int ratio);

// Numbers as the program writes them and as a pupil types them: a decimal
// comma, no useless zero ("4,2", "7", "8,75").
Text DecimalText(std::int64_t units, int scale);
// A typed number: "5,4", "5.4", "5,40", " 7 "; nullopt for anything else.
struct Typed {
  std::int64_t units = 0;
  int scale = 0;  // the digits after the comma
};
std::optional<Typed> ReadNumber(std::u32string_view text);
// Whether a typed number is exactly a fraction (of tenths, etc.).
bool Equals(const Typed& typed, const Fraction& value);
// A fraction of tenths rounded half up to the tenth, in tenths.
std::int64_t RoundedTenths(const Fraction& tenths);

}  // namespace paraline::lengths

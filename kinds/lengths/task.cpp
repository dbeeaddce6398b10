#include "task.h"

#include <algorithm>

namespace paraline::lengths {
namespace {

// Every length between 1 and 20 cm, in tenths.
constexpr std::int64_t kShortest = 10;
constexpr std::int64_t kLongest = 200;

// The ratios of the exact exercises, small over large: few enough digits for
// a pupil to divide by hand.
constexpr int kExactRatios[][2] = {{1, 2}, {1, 3}, {2, 3}, {1, 4}, {3, 4}, {2, 5},
                                   {3, 5}, {4, 5}, {3, 7}, {4, 7}, {3, 8}, {5, 8}};

// A figure a pupil can read: the parallels well apart (the small triangle
// from a fifth to four fifths of the large one), and triangles that are not
// flat (each side a centimetre short of the two others together).
constexpr std::int64_t kSlack = 10;

bool InRange(const Fraction& tenths) {
  return !(tenths < Fraction{kShortest, 1}) && !(Fraction{kLongest, 1} < tenths);
}

// Strictly a triangle: each side shorter than the two others together, by
// slack tenths.
bool Triangle(const Fraction& a, const Fraction& b, const Fraction& c, std::int64_t slack = 0) {
  const auto sum = [slack](const Fraction& x, const Fraction& y) {
    return Fraction{x.num * y.den + y.num * x.den - slack * x.den * y.den, x.den * y.den};
  };
  return a < sum(b, c) && b < sum(a, c) && c < sum(a, b);
}

// An index of the arrays of sides or ratios.
constexpr std::size_t At(int index) {
  return static_cast<std::size_t>(index);
}

int Between(const Draw& rand, int low, int high) {
  return low + rand(high - low + 1);
}

// One attempt at the lengths; false when they do not make an exercise.
bool DrawLengths(Task& task, const Draw& rand) {
  const int known = task.knownRatio;
  std::array<bool, kRatios> smallGiven{};
  for (int r = 0; r < kRatios; ++r) smallGiven[At(r)] = rand(2) == 0;
  std::array<std::int64_t, kSides> drawn{};
  if (task.exact) {
    const auto& ratio = kExactRatios[rand(static_cast<int>(std::size(kExactRatios)))];
    // Every side a multiple of the ratio's terms: every quotient falls exactly.
    for (int r = 0; r < kRatios; ++r) {
      const int low = static_cast<int>((kShortest + ratio[0] - 1) / ratio[0]);
      const int high = static_cast<int>(kLongest / ratio[1]);
      if (low > high) return false;
      const std::int64_t unit = Between(rand, low, high);
      drawn[At(Small(r))] = unit * ratio[0];
      drawn[At(Large(r))] = unit * ratio[1];
    }
  } else {
    for (int side = 0; side < kSides; ++side) drawn[At(side)] = Between(rand, 10, 200);
  }
  // The known ratio's two sides are given; of each other ratio, one side.
  task.given = {};
  task.given[At(Small(known))] = task.given[At(Large(known))] = true;
  int asked = 0;
  for (int r = 0; r < kRatios; ++r) {
    if (r == known) continue;
    const int given = smallGiven[At(r)] ? Small(r) : Large(r);
    task.given[At(given)] = true;
    task.unknowns[At(asked++)] = smallGiven[At(r)] ? Large(r) : Small(r);
  }
  // The given sides as drawn; the unknown ones follow from the known ratio.
  const std::int64_t s = drawn[At(Small(known))];
  const std::int64_t l = drawn[At(Large(known))];
  if (5 * s < l || 5 * s > 4 * l) return false;
  for (int side = 0; side < kSides; ++side) {
    if (task.given[At(side)]) {
      task.tenths[At(side)] = {drawn[At(side)], 1};
    } else if (IsSmall(side)) {
      task.tenths[At(side)] = {drawn[At(Large(RatioOf(side)))] * s, l};
    } else {
      task.tenths[At(side)] = {drawn[At(Small(RatioOf(side)))] * l, s};
    }
  }
  for (const Fraction& side : task.tenths) {
    if (!InRange(side)) return false;
  }
  const auto& t = task.tenths;
  if (!Triangle(t[0], t[1], t[2]) || !Triangle(t[3], t[4], t[5], kSlack)) return false;
  const bool whole =
      task.tenths[At(task.unknowns[0])].Whole() && task.tenths[At(task.unknowns[1])].Whole();
  // A rounded exercise has a result to round.
  return whole == task.exact;
}

// A length of the known ratio's line stated as the other part of the line
// instead, to be worked out first from the order of the points.
void DrawWorkedOut(Task& task, const Draw& rand) {
  if (task.knownRatio == 2 || rand(3) != 0) return;
  const int r = task.knownRatio;
  const std::int64_t s = task.tenths[At(Small(r))].num;
  const std::int64_t l = task.tenths[At(Large(r))].num;
  // Figure 1, P0 at an end: P1 between P0 and P3, the part P1P3 = l - s.
  // Figure 2, P0 between P1 and P3: the whole P1P3 = s + l.
  const std::int64_t part = task.figure == 1 ? l - s : s + l;
  if (part < kShortest || part > kLongest) return;
  const bool large = rand(2) == 0;
  task.workedOut = WorkedOut{large ? Large(r) : Small(r), task.figure == 1 && large, part};
}

}  // namespace

bool operator==(const Fraction& a, const Fraction& b) {
  return a.num * b.den == b.num * a.den;
}
bool operator<(const Fraction& a, const Fraction& b) {
  return a.num * b.den < b.num * a.den;
}

Task NumberedTask(std::uint32_t number) {
  // Its own stream of draws, apart from the other kinds' of the same number.
  const Draw rand = SeededDraw(number ^ 0x4c4f4e47u);
  Task task;
  task.figure = 1 + rand(2);
  // Point i takes one of the letters 5i+1 to 5i+5: distinct, never Z.
  for (int i = 0; i < 5; ++i) {
    task.letters[static_cast<std::size_t>(i)] = static_cast<char32_t>('A' + 5 * i + rand(5));
  }
  task.exact = rand(2) == 0;
  task.knownRatio = rand(3);
  // Most draws make an exercise; a number whose draws all fail takes a fixed
  // one, so that every number has its exercise.
  for (int attempt = 0; attempt < 1000; ++attempt) {
    if (DrawLengths(task, rand)) {
      DrawWorkedOut(task, rand);
      return task;
    }
  }
  task.exact = true;
  task.knownRatio = 0;
  task.given = {true, false, true, true, true, false};
  task.unknowns = {1, 5};
  task.tenths = {Fraction{42, 1}, {54, 1}, {51, 1}, {70, 1}, {90, 1}, {85, 1}};
  return task;
}

Text SideName(const Task& task, int side) {
  const auto& ends = kEnds[side];
  return {task.letters[static_cast<std::size_t>(ends[0])],
          task.letters[static_cast<std::size_t>(ends[1])]};
}

Text LineName(char32_t a, char32_t b) {
  return Text(U"(") + a + b + U")";
}

CrossProduct CrossProductOf(const Task& task, int unknown) {
  return CrossProductOf(task, unknown, task.knownRatio);
}

CrossProduct CrossProductOf(const Task&, int unknown, int k) {
  const int r = RatioOf(unknown);
  // small_r / large_r = small_k / large_k; the known ratio's factor first,
  // as a copy writes it.
  return IsSmall(unknown) ? CrossProduct{Small(k), Large(r), Large(k)}
                          : CrossProduct{Large(k), Small(r), Small(k)};
}

Text DecimalText(std::int64_t units, int scale) {
  while (scale > 0 && units % 10 == 0) {
    units /= 10;
    --scale;
  }
  Text digits;
  for (const char c : std::to_string(units)) digits += static_cast<char32_t>(c);
  if (scale == 0) return digits;
  while (static_cast<int>(digits.size()) <= scale) digits.insert(0, 1, U'0');
  digits.insert(digits.size() - static_cast<std::size_t>(scale), 1, U',');
  return digits;
}

std::optional<Typed> ReadNumber(std::u32string_view text) {
  while (!text.empty() && text.front() == U' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == U' ') text.remove_suffix(1);
  Typed typed;
  bool comma = false;
  int digits = 0;
  for (const char32_t c : text) {
    if (c == U',' || c == U'.') {
      if (comma || digits == 0) return std::nullopt;
      comma = true;
    } else if (c >= U'0' && c <= U'9') {
      // Enough for any length and product, and small enough to compare
      // exactly; more digits are no length's.
      if (++digits > 9) return std::nullopt;
      typed.units = typed.units * 10 + (c - U'0');
      if (comma) ++typed.scale;
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0 || (comma && typed.scale == 0)) return std::nullopt;
  return typed;
}

bool Equals(const Typed& typed, const Fraction& value) {
  std::int64_t power = 1;
  for (int i = 0; i < typed.scale; ++i) power *= 10;
  // typed.units / power == value.num / value.den, with nine digits at most
  // typed and a value of a few thousand tenths.
  return typed.units * value.den == value.num * power;
}

std::int64_t RoundedTenths(const Fraction& tenths) {
  return (2 * tenths.num + tenths.den) / (2 * tenths.den);
}

}  // namespace paraline::lengths

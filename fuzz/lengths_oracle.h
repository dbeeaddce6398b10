// Whether the lengths kind takes a step's answers, said another way than its
// checks: every right answer written out (the lines, the ratios in each
// order and sense) or compared as text once its number is put in one form,
// with the values worked out from the figure's ratio by the cross product and
// rounded by their digits. The fuzz target holds the checks to it.
#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "kinds/lengths/task.h"

namespace paraline::lengths::oracle {

inline Text L(const Task& t, int point) {
  return Text(1, t.letters[static_cast<std::size_t>(point)]);
}

// Both ways of writing two points.
inline std::set<Text> Names(const Task& t, int a, int b) {
  return {L(t, a) + L(t, b), L(t, b) + L(t, a)};
}

inline std::set<Text> LinesThrough(const Task& t, std::vector<int> points) {
  std::set<Text> lines;
  for (const int a : points) {
    for (const int b : points) {
      if (a == b) continue;
      Text line = U"(";
      line += t.letters[static_cast<std::size_t>(a)];
      line += t.letters[static_cast<std::size_t>(b)];
      line += U')';
      lines.insert(line);
    }
  }
  return lines;
}

inline bool Step1(const Task& t, const std::vector<Text>& a) {
  const auto s0 = LinesThrough(t, {0, 1, 3});
  const auto s1 = LinesThrough(t, {0, 2, 4});
  const auto p0 = LinesThrough(t, {1, 2});
  const auto p1 = LinesThrough(t, {3, 4});
  const auto pair = [&](const Text& x, const Text& y, const auto& u, const auto& v) {
    return (u.contains(x) && v.contains(y)) || (v.contains(x) && u.contains(y));
  };
  return pair(a[0], a[1], s0, s1) && a[2] == L(t, 0) && pair(a[3], a[4], p0, p1);
}

// Sides by their two points: small P0P1, P0P2, P1P2 against P0P3, P0P4, P3P4.
inline constexpr int kPoints[6][2] = {{0, 1}, {0, 2}, {1, 2}, {0, 3}, {0, 4}, {3, 4}};

// Every accepted row of ratios, as the sides written at each place.
inline std::vector<std::array<int, 6>> RatioRows() {
  std::vector<std::array<int, 6>> rows;
  std::array<int, 3> order{0, 1, 2};
  do {
    for (const bool upsideDown : {false, true}) {
      std::array<int, 6> row{};
      for (std::size_t f = 0; f < 3; ++f) {
        row[2 * f] = upsideDown ? order[f] + 3 : order[f];
        row[2 * f + 1] = upsideDown ? order[f] : order[f] + 3;
      }
      rows.push_back(row);
    }
  } while (std::next_permutation(order.begin(), order.end()));
  return rows;
}

inline bool Names(const Task& t, const Text& typed, int side) {
  return Names(t, kPoints[side][0], kPoints[side][1]).contains(typed);
}

// The row of sides the ratios name, or none.
inline std::optional<std::array<int, 6>> RowOf(const Task& t, const std::vector<Text>& a) {
  for (const auto& row : RatioRows()) {
    bool all = true;
    for (std::size_t i = 0; i < 6; ++i) all = all && Names(t, a[i], row[i]);
    if (all) return row;
  }
  return std::nullopt;
}

// A number in one form: digits without useless zeros, a comma before the
// decimals; empty for what is not a number of nine digits at most.
inline std::string OneForm(const Text& typed) {
  std::string s;
  for (const char32_t c : typed) {
    if (c > 127) return {};
    s += static_cast<char>(c == U'.' ? U',' : c);
  }
  while (!s.empty() && s.front() == ' ') s.erase(0, 1);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  const std::size_t comma = s.find(',');
  std::string whole = s.substr(0, comma);
  std::string part = comma == std::string::npos ? "" : s.substr(comma + 1);
  const auto digits = [](const std::string& d) {
    return std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (whole.empty() || !digits(whole) || !digits(part)) return {};
  if (comma != std::string::npos && part.empty()) return {};
  if (whole.size() + part.size() > 9) return {};
  while (whole.size() > 1 && whole.front() == '0') whole.erase(0, 1);
  while (!part.empty() && part.back() == '0') part.pop_back();
  return part.empty() ? whole : whole + ',' + part;
}

// A side's length in cm, in one form, from the figure: the given ones as
// stated, the others from the known ratio.
inline std::string Tenths(std::int64_t tenths) {
  const std::string whole = std::to_string(tenths / 10);
  return tenths % 10 == 0 ? whole : whole + ',' + std::to_string(tenths % 10);
}

inline bool Step3(const Task& t, const std::vector<Text>& a, const std::vector<Text>& ratios) {
  auto row = RowOf(t, ratios);
  if (!row) row = RatioRows().front();
  for (std::size_t i = 0; i < 6; ++i) {
    const int side = (*row)[i];
    const bool unknown = side == t.unknowns[0] || side == t.unknowns[1];
    if (unknown ? !Names(t, a[i], side)
                : OneForm(a[i]) != Tenths(t.tenths[static_cast<std::size_t>(side)].num))
      return false;
  }
  return true;
}

// A length in cm in one form, from its tenths as a fraction, or none when it
// is not a whole number of tenths.
inline std::optional<std::string> Exact(const Fraction& tenths) {
  if (tenths.num % tenths.den != 0) return std::nullopt;
  return Tenths(tenths.num / tenths.den);
}

inline bool Step45(const Task& t, int step, const std::vector<Text>& a) {
  const int unknown = t.unknowns[static_cast<std::size_t>(step - 4)];
  const int r = unknown % 3;
  // The unknown's ratio against one whose sides are both known: the known
  // ratio, and at the second length the first one's ratio when it is exact.
  std::vector<int> through{t.knownRatio};
  if (step == 5 && Exact(t.tenths[static_cast<std::size_t>(t.unknowns[0])]))
    through.push_back(t.unknowns[0] % 3);
  const int given = unknown < 3 ? r + 3 : r;
  const Fraction& gf = t.tenths[static_cast<std::size_t>(given)];
  const Fraction& value = t.tenths[static_cast<std::size_t>(unknown)];
  // Half up by the digits: the hundredths of the value decide.
  const bool whole = value.num % value.den == 0;
  const std::int64_t hundredths = value.num * 10 / value.den;
  const std::int64_t rounded = whole ? value.num / value.den : (hundredths + 5) / 10;
  const auto from = [&](int k) {
    const Fraction& sf = t.tenths[static_cast<std::size_t>(k)];
    const Fraction& lf = t.tenths[static_cast<std::size_t>(k + 3)];
    const Fraction& top = unknown < 3 ? sf : lf;     // the factor of the other ratio
    const Fraction& bottom = unknown < 3 ? lf : sf;  // the divisor
    const auto topText = Exact(top);
    const auto bottomText = Exact(bottom);
    const auto givenText = Exact(gf);
    if (!topText || !bottomText || !givenText) return false;
    const std::int64_t p = (top.num / top.den) * (gf.num / gf.den);  // hundredths
    std::string product = std::to_string(p / 100);
    if (p % 100 != 0) {
      product += ',' + std::to_string(p % 100 / 10);
      if (p % 10 != 0) product += std::to_string(p % 10);
    }
    const std::set<std::string> factors{*topText, *givenText};
    const std::set<std::string> typed{OneForm(a[1]), OneForm(a[2])};
    return typed == factors && OneForm(a[3]) == *bottomText && OneForm(a[4]) == product &&
           OneForm(a[5]) == *bottomText;
  };
  return Names(t, a[0], unknown) && std::any_of(through.begin(), through.end(), from) &&
         a[6] == (whole ? U"=" : U"\u2248") && OneForm(a[7]) == Tenths(rounded) && a[8] == U"cm";
}

inline bool Accepts(const Task& t, int step, const std::vector<Text>& a,
                    const std::vector<Text>& ratios) {
  if (std::any_of(a.begin(), a.end(), [](const Text& x) { return x.empty(); })) return false;
  switch (step) {
    case 1:
      return Step1(t, a);
    case 2:
      return RowOf(t, a).has_value();
    case 3:
      return Step3(t, a, ratios);
    default:
      return Step45(t, step, a);
  }
}

}  // namespace paraline::lengths::oracle

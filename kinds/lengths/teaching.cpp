/*
 * Builds every French text of the lengths kind from a Task: the statement and its wrapping into
 * screen lines, the figure in words, the expected answers of the five steps, three levels of hints
 * and the worked solution. Small helpers turn point indices into letters and side indices into
 * names or values, and Ratios chains them into "small/large" ratios. RightAnswers is the shared
 * source: hints and the solution reuse the same texts the pupil is expected to type. Lengths are
 * tenths of a centimetre written with one decimal, and products of two lengths are hundredths
 * written with two.
 */
#include "teaching.h"

#include <algorithm>

#include "screen.h"

namespace paraline::lengths {
namespace {

// Wrapped cuts only at U' ', so text joined with this non-breaking space never splits across
// screen lines.
constexpr char32_t kNbsp = U'\u00a0';

Text Letter(const Task& task, int point) {
  return Text(1, task.letters[static_cast<std::size_t>(point)]);
}

// A length as the statement and the copy write it: "4,2".
Text Value(const Task& task, int side) {
  // Takes the whole part of the fraction in tenths, so 42/1 is written "4,2". A fraction that is
  // not whole is cut here, not rounded; RightAnswers rounds on its own.
  const Fraction& t = task.tenths[static_cast<std::size_t>(side)];
  return DecimalText(t.num / t.den, 1);
}

// "AM = 4,2 cm", kept on one line.
Text Given(const Text& name, const Text& value) {
  return name + kNbsp + U"=" + kNbsp + value + kNbsp + U"cm";
}

// The other part of a secant line: P1P3 or P2P4, named in the points' order.
Text PartName(const Task& task, int ratio) {
  // Points ratio + 1 and ratio + 3: P1P3 for ratio 0 and P2P4 for ratio 1, the segment between the
  // two points of that line other than P0.
  return Letter(task, ratio + 1) + Letter(task, ratio + 3);
}

// A line named by two of its points, in alphabetical order: (BM), (CN).
Text Line(const Task& task, int a, int b) {
  const char32_t x = task.letters[static_cast<std::size_t>(a)];
  const char32_t y = task.letters[static_cast<std::size_t>(b)];
  // The letters are compared as code points, so points M and B give LineName(B, M) whichever index
  // comes first.
  return LineName(std::min(x, y), std::max(x, y));
}

// The three points of a secant line (ratio 0 or 1) in their order along it.
Text InOrder(const Task& task, int ratio) {
  const int p0 = 0;
  const int near = ratio + 1;
  const int far = ratio + 3;
  const bool end = task.figure == 1;
  // With figure 1, P0 comes first ("A, M et B"); with figure 2, it sits between the near and the
  // far point ("M, A et B").
  return Letter(task, end ? p0 : near) + U", " + Letter(task, end ? near : p0) + U" et " +
         Letter(task, far);
}

bool Unknown(const Task& task, int side) {
  return side == task.unknowns[0] || side == task.unknowns[1];
}

// The value, or the name of an unknown side.
Text ValueOrName(const Task& task, int side) {
  return Unknown(task, side) ? SideName(task, side) : Value(task, side);
}

// Joins the three ratios, small side over large side, for ratios 0 to 2 with " = ". `each` decides
// whether a side shows as its name or its value, as Name and ValueOrName do.
Text Ratios(const Task& task, Text (*each)(const Task&, int)) {
  Text out;
  for (int r = 0; r < kRatios; ++r) {
    if (r > 0) out += U" = ";
    out += each(task, Small(r)) + U"/" + each(task, Large(r));
  }
  return out;
}

Text Name(const Task& task, int side) {
  return SideName(task, side);
}

// "AN = 4,2 × 9 / 7", then the product and the result.
struct Computation {
  Text formula;  // AN = 4,2 × 9 / 7
  Text whole;    // AN = 4,2 × 9 / 7 = 37,8 / 7 = 5,4 cm
};
Computation ComputationOf(const Task& task, int unknown) {
  // Step 4 holds the first unknown's computation and step 5 the second's. The answers are name,
  // two factors, divisor, product, divisor again, sign and result; the text writes " cm" itself.
  const std::vector<Text> a = RightAnswers(task, unknown == task.unknowns[0] ? 4 : 5);
  Computation out;
  out.formula = a[0] + U" = " + a[1] + U" × " + a[2] + U" / " + a[3];
  out.whole = out.formula + U" = " + a[4] + U" / " + a[5] + U" " + a[6] + U" " + a[7] + U" cm";
  return out;
}

// The worked-out length: "AB = AM + MB = 4,2 + 2,8 = 7".
Text WorkedOutLine(const Task& task) {
  const WorkedOut& w = *task.workedOut;
  const int r = RatioOf(w.side);
  const Text part = PartName(task, r);
  const Text partValue = DecimalText(w.part, 1);
  // The side of the same ratio in the other triangle: a worked-out large side is built from its
  // small one, and the reverse.
  const int other = IsSmall(w.side) ? Large(r) : Small(r);
  Text line = SideName(task, w.side) + U" = ";
  // With P0 between the points, P1P3 is the whole segment across P0. The side is then that whole
  // less the opposite side: for points M, A, B in that order, AM = MB − AB.
  if (w.sum) {
    line +=
        SideName(task, other) + U" + " + part + U" = " + Value(task, other) + U" + " + partValue;
  } else if (task.figure == 1) {
    // P0 at an end: the small side is the large one less the part.
    line += SideName(task, other) + U" \u2212 " + part + U" = " + Value(task, other) + U" \u2212 " +
            partValue;
  } else {
    // P0 between: the side is the whole less the other side.
    line += part + U" \u2212 " + SideName(task, other) + U" = " + partValue + U" \u2212 " +
            Value(task, other);
  }
  return line + U" = " + Value(task, w.side);
}

// As a screen reader says it: fractions, products and signs in words.
Text Spoken(const Text& shown) {
  Text out;
  // The shown texts put spaces around ×, ≈ and −, so their words need none. The ratio bar is often
  // tight ("4,2/7") and gets its own spaces.
  for (const char32_t c : shown) {
    switch (c) {
      case U'/':
        out += U" sur ";
        break;
      case U'×':
        out += U"fois";
        break;
      case U'\u2248':
        out += U"environ égal à";
        break;
      case U'\u2212':
        out += U"moins";
        break;
      default:
        out += c;
    }
  }
  // "AM sur AB": the spaces around a fraction's bar are doubled above.
  for (std::size_t at; (at = out.find(U"  ")) != Text::npos;) out.erase(at, 1);
  return out;
}

}  // namespace

Text Hypotheses(const Task& task) {
  // With a worked-out length, the sum or difference depends on where the points lie, so the order
  // along both lines is stated.
  const bool order = task.workedOut.has_value();
  Text text = U"Les points " + InOrder(task, 0) + U" sont alignés";
  text += order ? U" dans cet ordre, ainsi que les points " : U", ainsi que les points ";
  text += InOrder(task, 1) + U". Les droites " + Line(task, 1, 2) + U" et " + Line(task, 3, 4) +
          U" sont parallèles. On donne" + kNbsp + U": ";
  std::vector<Text> given;
  for (int side = 0; side < kSides; ++side) {
    // Unknown sides are left out. The worked-out side is stated through its other part, P1P3 or
    // P2P4, because the pupil must derive its own length.
    if (Unknown(task, side)) continue;
    if (task.workedOut && task.workedOut->side == side) {
      given.push_back(Given(PartName(task, RatioOf(side)), DecimalText(task.workedOut->part, 1)));
    } else {
      given.push_back(Given(SideName(task, side), Value(task, side)));
    }
  }
  for (std::size_t i = 0; i < given.size(); ++i) {
    if (i > 0) text += Text(1, kNbsp) + U"; ";
    text += given[i];
  }
  return text + U".";
}

Text QuestionOf(const Task& task) {
  Text text =
      U"Calculer " + SideName(task, task.unknowns[0]) + U" et " + SideName(task, task.unknowns[1]);
  if (!task.exact) text += U" (arrondir au dixième si nécessaire)";
  return text + U".";
}

std::vector<Text> Wrapped(const Text& text, std::size_t width) {
  std::vector<Text> lines;
  Text line;
  std::size_t start = 0;
  // Greedy wrapping at U' ' only, with the width counted in code points. A word longer than width
  // is never cut and stands alone. For example, a 30-character line and a 4-character word give 30
  // + 1 + 4 = 35 > 34, so the word opens a new line.
  while (start < text.size()) {
    std::size_t end = text.find(U' ', start);
    if (end == Text::npos) end = text.size();
    const Text word = text.substr(start, end - start);
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? Text() : Text(U" ")) + word;
    start = end + 1;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::vector<Text> ScreenLines(const Task& task, int lines) {
  // What fits the design's column in the statement's small type, and a
  // phone's narrowest column in the page's: no line breaks twice.
  constexpr std::size_t kWidth = 34;
  std::vector<Text> out = Wrapped(Hypotheses(task), kWidth);
  for (const Text& line : Wrapped(QuestionOf(task), kWidth)) out.push_back(line);
  // While there are too many lines, the last one is joined to the one before it. The final line
  // may then run past kWidth rather than lose text.
  while (static_cast<int>(out.size()) > lines) {
    out[out.size() - 2] += U" " + out.back();
    out.pop_back();
  }
  return out;
}

Text FigureInWords(const Task& task) {
  Text text = U"Deux droites sécantes en " + Letter(task, 0) + U". Sur l'une, les points " +
              InOrder(task, 0) + U" dans cet ordre ; sur l'autre, les points " + InOrder(task, 1) +
              U" dans cet ordre. Les segments [" + SideName(task, 2) + U"] et [" +
              SideName(task, 5) + U"] sont tracés.";
  return text;
}

std::vector<Text> RightAnswers(const Task& task, int step) {
  switch (step) {
    case 1:
      // The two secant lines (P1P3) and (P2P4), which both pass through P0, then their common
      // point, then the parallels (P1P2) and (P3P4).
      return {Line(task, 1, 3), Line(task, 2, 4), Letter(task, 0), Line(task, 1, 2),
              Line(task, 3, 4)};
    case 2:
    case 3: {
      std::vector<Text> out;
      for (int r = 0; r < kRatios; ++r) {
        for (const int side : {Small(r), Large(r)}) {
          out.push_back(step == 2 ? SideName(task, side) : ValueOrName(task, side));
        }
      }
      return out;
    }
    default: {
      const int unknown = task.unknowns[static_cast<std::size_t>(step - 4)];
      const CrossProduct c = CrossProductOf(task, unknown);
      const Fraction& x = task.tenths[static_cast<std::size_t>(c.factor1)];
      const Fraction& y = task.tenths[static_cast<std::size_t>(c.factor2)];
      const Fraction& value = task.tenths[static_cast<std::size_t>(unknown)];
      const bool exact = value.Whole();
      // Not exact: rounded half up, e.g. 199/10 tenths rounds to 20 tenths. DecimalText writes
      // that as "2", so ",0" is added to give "2,0".
      const std::int64_t tenths = exact ? value.num / value.den : RoundedTenths(value);
      // Rounded to the tenth, the tenth is written: "≈ 2,0".
      Text result = DecimalText(tenths, 1);
      if (!exact && tenths % 10 == 0) result += U",0";
      return {SideName(task, unknown),
              Value(task, c.factor1),
              Value(task, c.factor2),
              Value(task, c.divisor),
              DecimalText((x.num / x.den) * (y.num / y.den), 2),
              Value(task, c.divisor),
              exact ? kSigns[0] : kSigns[1],
              result,
              kUnits[0]};
    }
  }
}

Text HintOf(const Task& task, int step, int level) {
  level = std::clamp(level, 1, kHintLevels);
  const std::vector<Text> a = RightAnswers(task, std::clamp(step, 1, kSteps));
  switch (std::clamp(step, 1, kSteps)) {
    case 1:
      if (level == 1)
        return U"Le théorème de Thalès demande deux droites sécantes, et deux droites "
               U"parallèles qui les coupent.";
      if (level == 2)
        return U"Les droites " + a[0] + U" et " + a[1] + U" se coupent en " + a[2] +
               U" ; l'énoncé dit lesquelles sont parallèles.";
      return U"Écrivez : les droites " + a[0] + U" et " + a[1] + U" sont sécantes en " + a[2] +
             U", et les droites " + a[3] + U" et " + a[4] + U" sont parallèles.";
    case 2:
      if (level == 1)
        return U"Écrivez trois rapports : chaque longueur du petit triangle sur la longueur qui "
               U"lui correspond dans le grand, dans le même ordre.";
      if (level == 2)
        return U"Le petit triangle est " + Letter(task, 0) + Letter(task, 1) + Letter(task, 2) +
               U", le grand " + Letter(task, 0) + Letter(task, 3) + Letter(task, 4) + U" : " +
               Letter(task, 0) + U" correspond à " + Letter(task, 0) + U", " + Letter(task, 1) +
               U" à " + Letter(task, 3) + U", " + Letter(task, 2) + U" à " + Letter(task, 4) + U".";
      return U"Écrivez " + Ratios(task, Name) + U".";
    case 3: {
      Text worked;
      // The derivation of the worked-out side is appended at level 2 only; level 3 lists the
      // ratios with that value already filled in.
      if (task.workedOut) {
        const int r = RatioOf(task.workedOut->side);
        worked = U" " + SideName(task, task.workedOut->side) + U" n'est pas donnée : les points " +
                 InOrder(task, r) + U" sont alignés dans cet ordre, donc " + WorkedOutLine(task) +
                 U".";
      }
      if (level == 1)
        return task.workedOut ? Text(
                                    U"Remplacez chaque longueur par sa valeur ; gardez le nom de "
                                    U"celles qu'on cherche. Une longueur n'est pas donnée : "
                                    U"calculez-la avec l'ordre des points sur la droite.")
                              : Text(
                                    U"Remplacez chaque longueur donnée par sa valeur ; gardez "
                                    U"le nom de celles qu'on cherche.");
      if (level == 2) {
        Text known;
        // Lists every side that is not unknown, the worked-out one with its derived value
        // included.
        for (int side = 0; side < kSides; ++side) {
          if (Unknown(task, side)) continue;
          known += (known.empty() ? Text() : Text(U" ; ")) + SideName(task, side) + U" = " +
                   Value(task, side);
        }
        return known + U"." + worked;
      }
      return U"Écrivez " + Ratios(task, ValueOrName) + U".";
    }
    default: {
      const int unknown = task.unknowns[static_cast<std::size_t>(step - 4)];
      if (level == 1)
        return U"Dans l'égalité de deux rapports, on trouve la longueur inconnue par un produit "
               U"en croix : on multiplie les deux nombres en diagonale, puis on divise par le "
               U"troisième.";
      const Computation c = ComputationOf(task, unknown);
      if (level == 2) {
        const int r = RatioOf(unknown);
        const int k = task.knownRatio;
        // The unknown's ratio is set equal to the known ratio, whose two sides both have values,
        // and the cross-product formula is drawn from that.
        return ValueOrName(task, Small(r)) + U"/" + ValueOrName(task, Large(r)) + U" = " +
               Value(task, Small(k)) + U"/" + Value(task, Large(k)) + U", donc " + c.formula + U".";
      }
      return U"Écrivez " + c.whole + U".";
    }
  }
}

WorkedSolution SolutionOf(const Task& task) {
  WorkedSolution solution{U"Correction de l'exercice", {}};
  const auto add = [&solution](const Text& shown) {
    solution.lines.push_back({shown, Spoken(shown)});
  };
  // The worked-out length comes first because the line of ratios with values below uses it.
  if (task.workedOut) {
    const int r = RatioOf(task.workedOut->side);
    add(U"Les points " + InOrder(task, r) + U" sont alignés dans cet ordre, donc " +
        WorkedOutLine(task) + U" cm.");
  }
  const std::vector<Text> a = RightAnswers(task, 1);
  add(U"Les droites " + a[0] + U" et " + a[1] + U" sont sécantes en " + a[2] +
      U", et les droites " + a[3] + U" et " + a[4] + U" sont parallèles.");
  add(U"D'après le théorème de Thalès : " + Ratios(task, Name) + U".");
  add(U"Donc " + Ratios(task, ValueOrName) + U".");
  for (const int unknown : task.unknowns) add(ComputationOf(task, unknown).whole + U".");
  return solution;
}

}  // namespace paraline::lengths

/*
 * Builds what the tutor teaches from an ExerciseState: the expected answer of each stage, hints at
 * increasing levels, and the worked solution. RightAnswer lists each stage's expected texts under
 * field numbers 1 to 26, and both the last hint level and the solution's alignment line quote
 * those texts. WorkedLengths decides which lengths from the common point P0 the pupil has to
 * derive from a given P1P3 or P2P4. The products hint, the solution and LengthToWorkOut all read
 * its result. Texts are assembled by Cat, and solution lines by Sentence, which writes a shown
 * form and a spoken form side by side.
 */
#include "teaching.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "checks.h"

namespace paraline {
namespace {

// French typography: a no-break space before ":" ";" "!" "?" and inside « ».
// The texts below write it as \u00A0.

// Texts are built by appending: gcc 12 wrongly warns (-Wrestrict) on chains of
// string additions that begin with a literal, in optimised builds.
void Append(Text& text, std::u32string_view part) {
  text.append(part);
}
void Append(Text& text, char32_t letter) {
  text.push_back(letter);
}

// Appends each part in order through the Append overloads, so a part may be a literal, a view, a
// Text or a single char32_t. For example, Cat(U"(", Letter(s, 1), Letter(s, 2), U")") gives "(GM)"
// when P1 is G and P2 is M.
template <typename... Parts>
Text Cat(const Parts&... parts) {
  Text text;
  (Append(text, parts), ...);
  return text;
}

// A Text built from the letter, not a view, so it may outlive the state.
Text Letter(const ExerciseState& state, int point) {
  return Text(1, state.PointLetters[static_cast<std::size_t>(point)]);
}

// A line named by two of its points, as the pupil writes it: (HO).
Text LineName(const ExerciseState& state, int a, int b) {
  return Cat(U"(", Letter(state, a), Letter(state, b), U")");
}

// Wraps the text in guillemets, with no-break spaces inside them.
Text Quoted(const Text& text) {
  return Cat(U"«\u00A0", text, U"\u00A0»");
}

// The name is a reference into the state. A Segment, and with it any LineSegments or WorkedLength,
// must not outlive the state it was made from.
struct Segment {
  const Text& name;
  std::int64_t length;
};

// The segments on the line of P0, P(near) and P(near + 2), near being 1 or 2.
struct LineSegments {
  Segment fromCommonNear;  // P0 P(near)
  Segment fromCommonFar;   // P0 P(near + 2)
  Segment between;         // P(near) P(near + 2)
};

// near 1 gives the line of P1 and P3; any other value gives the line of P2 and P4.
LineSegments OnLine(const ExerciseState& s, int near) {
  if (near == 1) return {{s.SegP0P1, s.LenP0P1}, {s.SegP0P3, s.LenP0P3}, {s.SegP1P3, s.LenP1P3}};
  return {{s.SegP0P2, s.LenP0P2}, {s.SegP0P4, s.LenP0P4}, {s.SegP2P4, s.LenP2P4}};
}

// A length from the common point that the statement does not give, and how the
// figure gives it: result = first + second, or first - second.
struct WorkedLength {
  Segment result;
  Segment first;
  Segment second;
  bool sum;
  // Why it holds: the point that lies on the segment between the two others.
  char32_t middle;
  const Text& span;
};

// Returns zero, one or two entries, in line order. For example, on figure 1 with P0P1 = 6 and P1P3
// = 9, it gives P0P3 = 6 + 9 = 15 because P1 lies on [P0P3]. On figure 2 with P0P1 = 6 and P1P3 =
// 21, it gives P0P3 = 21 − 6 = 15 because P0 lies on [P1P3].
std::vector<WorkedLength> WorkedLengths(const ExerciseState& s) {
  const auto& p = s.PointLetters;
  std::vector<WorkedLength> worked;
  for (const int near : {1, 2}) {
    const LineSegments line = OnLine(s, near);
    const Text& given = near == 1 ? s.Given3Name : s.Given4Name;
    // The given length is either P0P(near + 2) or P(near)P(near + 2). Only the latter leaves a
    // length from the common point to work out.
    if (given == line.fromCommonFar.name) continue;
    const char32_t nearPoint = p[static_cast<std::size_t>(near)];
    if (FigureOf(s) == 1) {
      // P0 at the vertex: P(near) lies between P0 and P(near + 2).
      worked.push_back({line.fromCommonFar, line.fromCommonNear, line.between, true, nearPoint,
                        line.fromCommonFar.name});
    } else {
      // P0 between P(near) and P(near + 2).
      worked.push_back(
          {line.fromCommonFar, line.between, line.fromCommonNear, false, p[0], line.between.name});
    }
  }
  return worked;
}

// The text of a field of a right answer.
const Text& Field(const StageAnswer& answer, int field) {
  // The field must be one that RightAnswer filled for this stage, because the result of the search
  // is dereferenced without checking for the end.
  const auto found = std::find_if(answer.fields.begin(), answer.fields.end(),
                                  [field](const auto& entry) { return entry.first == field; });
  return found->second;
}

// Written with a slash, as in "BG/BR".
Text Ratio(const Text& numerator, const Text& denominator) {
  return Cat(numerator, U"/", denominator);
}

// ---- Hints ----

Text AlignmentHint(const ExerciseState& s, int level) {
  // Level 1 gives general advice that names no point, level 2 names the points, and any higher
  // level gives the exact texts to type.
  if (level == 1) {
    return U"Cherchez le point commun aux deux droites sécantes, puis les deux autres points de "
           U"chaque droite. Écrivez les points de chaque droite dans l'ordre où ils se suivent, "
           U"deux "
           U"points reliés par une droite de la question étant au même rang.";
  }
  // Fields 1 to 3 are one line's points and fields 4 to 6 the other's, in the order they are
  // typed.
  const StageAnswer a = RightAnswer(s, Stage::Alignment);
  const auto three = [&a](int first) {
    return Cat(Field(a, first), U", ", Field(a, first + 1), U" et ", Field(a, first + 2));
  };
  if (level == 2) {
    // On figure 1 the common point is the vertex and nothing more is said about it; on figure 2
    // the text adds that it lies between the other points.
    const std::u32string_view where =
        FigureOf(s) == 1 ? U"." : U", entre les deux autres points de chaque droite.";
    return Cat(U"Le point commun aux deux droites est ", Letter(s, 0), where,
               U" Sur une droite\u00A0: ", three(1), U"\u00A0; sur l'autre\u00A0: ", three(4),
               U". ", Letter(s, 1), U" va avec ", Letter(s, 2), U", et ", Letter(s, 3), U" avec ",
               Letter(s, 4), U".");
  }
  return Cat(U"Écrivez ", three(1), U", puis ", three(4), U".");
}

Text RatiosHint(const ExerciseState& s, int level) {
  if (level == 1) {
    return U"Chaque rapport compare deux longueurs d'une même droite, mesurées depuis le point "
           U"commun\u00A0: la plus petite sur la plus grande, de la même façon pour les deux "
           U"droites.";
  }
  if (level == 2) {
    return Cat(U"Sur la droite ", LineName(s, 0, 3), U"\u00A0: ", s.SegP0P1, U" et ", s.SegP0P3,
               U"\u00A0; sur la droite ", LineName(s, 0, 4), U"\u00A0: ", s.SegP0P2, U" et ",
               s.SegP0P4, U".");
  }
  const StageAnswer a = RightAnswer(s, Stage::Ratios);
  return Cat(U"Écrivez ", Ratio(Field(a, 7), Field(a, 8)), U" et ",
             Ratio(Field(a, 9), Field(a, 10)), U".");
}

// The minus is the typographic sign U+2212, not a hyphen.
std::u32string_view Operator(const WorkedLength& w) {
  return w.sum ? U" + " : U" \u2212 ";
}

// The length by name: "ET = EG + GT".
Text Formula(const WorkedLength& w) {
  return Cat(w.result.name, U" = ", w.first.name, Operator(w), w.second.name);
}

// Why the formula holds: "G ∈ [ET], donc ET = EG + GT".
Text Reasoned(const WorkedLength& w) {
  return Cat(w.middle, U" \u2208 [", w.span, U"], donc ", Formula(w));
}

// The formula with its numbers: "ET = EG + GT = 45 + 135 = 180 cm".
Text Computation(const WorkedLength& w) {
  return Cat(Formula(w), U" = ", DecimalText(w.first.length), Operator(w),
             DecimalText(w.second.length), U" = ", DecimalText(w.result.length), U" cm");
}

Text ProductsHint(const ExerciseState& s, int level) {
  if (level == 1) {
    return U"Multipliez le numérateur de chaque rapport par le dénominateur de l'autre\u00A0; une "
           U"longueur qui n'est pas donnée se calcule d'abord à partir des longueurs données.";
  }
  // Level 2 example on figure 1 with letters B, G, M, R, W and P0P3 not given: "BR n'est pas
  // donnée : G ∈ [BR], donc BR = BG + GR. Calculez-la, puis BG × BW et BR × BM."
  const std::vector<WorkedLength> worked = WorkedLengths(s);
  if (level == 2) {
    // Which length to work out and why, by name: the numbers are the pupil's.
    const Text products = Cat(s.SegP0P1, U" × ", s.SegP0P4, U" et ", s.SegP0P3, U" × ", s.SegP0P2);
    if (worked.empty()) return Cat(U"Calculez ", products, U" avec les longueurs de l'énoncé.");
    if (worked.size() == 1) {
      return Cat(worked[0].result.name, U" n'est pas donnée\u00A0: ", Reasoned(worked[0]),
                 U". Calculez-la, puis ", products, U".");
    }
    return Cat(worked[0].result.name, U" et ", worked[1].result.name,
               U" ne sont pas données\u00A0: ", Reasoned(worked[0]), U"\u00A0; ",
               Reasoned(worked[1]), U". Calculez-les, puis ", products, U".");
  }
  // The row as typed comes last, after any length worked out.
  const StageAnswer a = RightAnswer(s, Stage::Products);
  // row(11) covers fields 11 to 15 and row(16) covers fields 16 to 20, for example "BG × BW = 6 ×
  // 20 = 120".
  const auto row = [&a](int first) {
    return Cat(Field(a, first), U" × ", Field(a, first + 1), U" = ", Field(a, first + 2), U" × ",
               Field(a, first + 3), U" = ", Field(a, first + 4));
  };
  Text text;
  for (std::size_t i = 0; i < worked.size(); ++i) {
    // Every computation after the first is joined on with " et ".
    Append(text, i == 0 ? U"" : U" et ");
    Append(text, Computation(worked[i]));
  }
  if (!worked.empty()) Append(text, U"\u00A0; puis ");
  return Cat(text, row(11), U" et ", row(16), U".");
}

Text ComparisonHint(const ExerciseState& s, int level) {
  if (level == 1) {
    return U"Deux rapports sont égaux si et seulement si leurs produits en croix sont égaux.";
  }
  // Each length is widened to 64 bits before multiplying, so the product is taken in 64-bit
  // arithmetic.
  if (level == 2) {
    return Cat(U"Comparez les deux produits en croix\u00A0: ",
               DecimalText(std::int64_t{s.LenP0P1} * s.LenP0P4), U" et ",
               DecimalText(std::int64_t{s.LenP0P3} * s.LenP0P2), U".");
  }
  const StageAnswer a = RightAnswer(s, Stage::Comparison);
  // RightAnswer picks the first sign exactly when the cross products are equal.
  const bool equal = a.listItem == kComparisonSigns[0];
  // The sign is picked from the list, not written.
  return Cat(equal ? U"Les produits sont égaux" : U"Les produits sont différents",
             U"\u00A0: écrivez ", Ratio(Field(a, 21), Field(a, 22)), U" et ",
             Ratio(Field(a, 23), Field(a, 24)), U", puis choisissez le signe ", a.listItem,
             U" entre les deux rapports.");
}

Text ChoiceHint(const ExerciseState& s, int level) {
  if (level == 1) {
    return U"La réciproque du théorème de Thalès ne sert que si les points sont alignés dans le "
           U"même ordre et que les rapports sont égaux. Si les rapports ne sont pas égaux, c'est "
           U"la contraposée du théorème de Thalès qui conclut.";
  }
  // RightAnswer's choice is 1 when the products are equal and 2 otherwise, and it selects the
  // explanation given below.
  const StageAnswer a = RightAnswer(s, Stage::Choice);
  if (level == 2) {
    const Text first = Ratio(s.SegP0P1, s.SegP0P3);
    const Text second = Ratio(s.SegP0P2, s.SegP0P4);
    if (a.choice == 1) {
      return Cat(
          U"La réciproque demande des points alignés dans le même ordre (c'est le cas) et "
          U"des rapports égaux\u00A0: ici, ",
          first, U" = ", second, U".");
    }
    return Cat(U"La réciproque demande des rapports égaux\u00A0; or ici, ", first, U" \u2260 ",
               second,
               U". C'est la contraposée du théorème de Thalès qui conclut\u00A0: si les droites ",
               LineName(s, 1, 2), U" et ", LineName(s, 3, 4),
               U" étaient parallèles, ces deux rapports seraient égaux.");
  }
  // Choice 1 or 2 selects entry 0 or 1 of kChoiceLabels.
  const Text choose =
      Cat(U"Choisissez ", Quoted(Text(kChoiceLabels[static_cast<std::size_t>(a.choice - 1)])));
  if (a.choice == 1) return Cat(choose, U".");
  return Cat(choose,
             U"\u00A0: les rapports ne sont pas égaux, donc, d'après la contraposée du "
             U"théorème de Thalès, les droites ne sont pas parallèles.");
}

Text ConclusionHint(const ExerciseState& s, int level) {
  if (level == 1) {
    return U"Une droite s'écrit avec deux de ses points entre parenthèses, par exemple (AB)\u00A0; "
           U"la conclusion suit la comparaison des rapports.";
  }
  if (level == 2) {
    if (!ProductsEqual(s)) {
      // Not the converse: the theorem itself, by contraposition.
      return Cat(U"Si les droites ", LineName(s, 1, 2), U" et ", LineName(s, 3, 4),
                 U" étaient parallèles, d'après le théorème de Thalès, les rapports seraient "
                 U"égaux\u00A0; ils ne le sont pas.");
    }
    return Cat(U"La question porte sur les droites ", LineName(s, 1, 2), U" et ", LineName(s, 3, 4),
               U".");
  }
  // Fields 25 and 26 are the two line names, for example "(GM)" and "(RW)".
  const StageAnswer a = RightAnswer(s, Stage::Conclusion);
  return Cat(U"Écrivez ", Field(a, 25), U" et ", Field(a, 26), U", puis choisissez ",
             Quoted(a.listItem), U".");
}

// ---- The worked solution ----

// A line of the solution written once in both its forms.
class Sentence {
 public:
  // Writes the same text to both forms; Say lets the shown form and the spoken form differ.
  Sentence& operator<<(std::u32string_view both) { return Say(both, both); }
  Sentence& Say(std::u32string_view shown, std::u32string_view spoken) {
    line_.shown.append(shown);
    line_.spoken.append(spoken);
    return *this;
  }
  // As typed, never grouped: whatever is copied from here is right.
  Sentence& Number(std::int64_t value) { return *this << DecimalText(value); }
  Sentence& RatioOf(const Text& numerator, const Text& denominator) {
    return Say(Ratio(numerator, denominator), Cat(numerator, U" sur ", denominator));
  }
  Sentence& Equals() { return Say(U" = ", U" égal à "); }
  Sentence& Times() { return Say(U" × ", U" fois "); }
  // The notation must be a two-letter name in parentheses, as LineName builds it. The spoken form
  // drops the parentheses, so "(GM)" is read "GM".
  Sentence& Line(const Text& notation) { return Say(notation, notation.substr(1, 2)); }
  // A reference to the sentence's own line; callers push a copy into the solution.
  const SolutionLine& Done() const { return line_; }

 private:
  SolutionLine line_;
};

}  // namespace

// True when the statement gives P1P3 or P2P4, which PickGivenPair does for figure configurations 3
// to 8.
bool LengthToWorkOut(const ExerciseState& state) {
  return !WorkedLengths(state).empty();
}

// Field numbers by stage: 1 to 6 for the alignment, 7 to 10 for the ratios, 11 to 20 for the
// products, 21 to 24 for the comparison and 25 to 26 for the conclusion. The choice stage fills no
// field, only choice.
StageAnswer RightAnswer(const ExerciseState& s, Stage stage) {
  const bool equal = ProductsEqual(s);
  StageAnswer answer;
  // Numbers the texts one after another from the first field: fill(7, {a, b, c, d}) makes fields
  // 7, 8, 9 and 10.
  const auto fill = [&answer](int field, std::initializer_list<Text> texts) {
    for (const Text& text : texts) answer.fields.emplace_back(field++, text);
  };
  const auto p = [&s](int point) { return Letter(s, point); };
  const auto n = [](std::int64_t value) { return DecimalText(value); };
  switch (stage) {
    case Stage::Alignment:
      // On figure 2 the common point lies between the two others, and is
      // written where it lies.
      if (FigureOf(s) == 1) {
        fill(1, {p(0), p(1), p(3), p(0), p(2), p(4)});
      } else {
        fill(1, {p(1), p(0), p(3), p(2), p(0), p(4)});
      }
      break;
    case Stage::Ratios:
      fill(7, {s.SegP0P1, s.SegP0P3, s.SegP0P2, s.SegP0P4});
      break;
    // For example, P0P1 = 6 and P0P4 = 20 fill fields 11 to 15 with a product of 120, and P0P3 =
    // 15 and P0P2 = 8 fill fields 16 to 20 with 120.
    case Stage::Products:
      // Each numerator by the other ratio's denominator.
      fill(11, {s.SegP0P1, s.SegP0P4, n(s.LenP0P1), n(s.LenP0P4),
                n(std::int64_t{s.LenP0P1} * s.LenP0P4), s.SegP0P3, s.SegP0P2, n(s.LenP0P3),
                n(s.LenP0P2), n(std::int64_t{s.LenP0P3} * s.LenP0P2)});
      break;
    case Stage::Comparison:
      fill(21, {s.SegP0P1, s.SegP0P3, s.SegP0P2, s.SegP0P4});
      // The first sign is expected when the products are equal and the second otherwise; the
      // conclusion list below follows the same rule.
      answer.listItem = kComparisonSigns[equal ? 0 : 1];
      break;
    case Stage::Choice:
      answer.choice = equal ? 1 : 2;
      break;
    case Stage::Conclusion:
      fill(25, {LineName(s, 1, 2), LineName(s, 3, 4)});
      answer.listItem = kConclusionWords[equal ? 0 : 1];
      break;
  }
  return answer;
}

// Levels below 1 or above kHintLevels are clamped into range. A stage outside the six enumerators
// gets an empty text.
Text Hint(const ExerciseState& state, Stage stage, int level) {
  level = std::clamp(level, 1, kHintLevels);
  switch (stage) {
    case Stage::Alignment:
      return AlignmentHint(state, level);
    case Stage::Ratios:
      return RatiosHint(state, level);
    case Stage::Products:
      return ProductsHint(state, level);
    case Stage::Comparison:
      return ComparisonHint(state, level);
    case Stage::Choice:
      return ChoiceHint(state, level);
    case Stage::Conclusion:
      return ConclusionHint(state, level);
  }
  return {};
}

// The solution lines come in this order: the secant lines, the alignment, the worked lengths if
// any (on one line), the ratios, the products and the comparison. Then comes either one converse
// line when the products are equal, or a supposition line and a conclusion line when they differ,
// which makes six to eight lines in all.
WorkedSolution WorkedSolutionOf(const ExerciseState& s) {
  WorkedSolution solution{U"Correction de l'exercice", {}};
  const StageAnswer points = RightAnswer(s, Stage::Alignment);
  const auto three = [&points](int first) {
    return Cat(Field(points, first), U", ", Field(points, first + 1), U", ",
               Field(points, first + 2));
  };
  // On figure 1 the lines are named from the common point, on figure 2 by their
  // outer points, the common point lying between them.
  const bool vertex = FigureOf(s) == 1;
  Sentence secant;
  secant << U"Les droites ";
  // Figure 1 names the lines (P0P3) and (P0P4); figure 2 names them (P1P3) and (P2P4).
  secant.Line(LineName(s, vertex ? 0 : 1, 3)) << U" et ";
  secant.Line(LineName(s, vertex ? 0 : 2, 4)) << U" sont sécantes en " << Letter(s, 0) << U".";
  solution.lines.push_back(secant.Done());

  Sentence alignment;
  alignment << U"Les points " << three(1) << U" d'une part et " << three(4)
            << U" d'autre part sont alignés dans le même ordre.";
  solution.lines.push_back(alignment.Done());

  const std::vector<WorkedLength> worked = WorkedLengths(s);
  if (!worked.empty()) {
    Sentence lengths;
    for (std::size_t i = 0; i < worked.size(); ++i) {
      const WorkedLength& w = worked[i];
      // Writes the formula's operator in both forms. It is called twice for each entry: once
      // between the names and once between the numbers.
      const auto op = [&lengths, &w] {
        if (w.sum) {
          lengths.Say(U" + ", U" plus ");
        } else {
          lengths.Say(U" \u2212 ", U" moins ");
        }
      };
      // When there are two worked lengths, they share one line, separated by " ; ".
      if (i > 0) lengths << U"\u00A0; ";
      lengths << Text(1, w.middle);
      lengths.Say(Cat(U" \u2208 [", w.span, U"]"), Cat(U" appartient au segment ", w.span));
      lengths << U", donc " << w.result.name;
      lengths.Equals() << w.first.name;
      op();
      lengths << w.second.name;
      lengths.Equals().Number(w.first.length);
      op();
      // For example, the shown form "G ∈ [BR], donc BR = BG + GR = 6 + 9 = 15 cm" is spoken as "G
      // appartient au segment BR, donc BR égal à BG plus GR égal à 6 plus 9 égal à 15
      // centimètres".
      lengths.Number(w.second.length).Equals().Number(w.result.length).Say(U" cm", U" centimètres");
    }
    lengths << U".";
    solution.lines.push_back(lengths.Done());
  }

  Sentence ratios;
  ratios << U"On compare les rapports ";
  ratios.RatioOf(s.SegP0P1, s.SegP0P3) << U" et ";
  ratios.RatioOf(s.SegP0P2, s.SegP0P4) << U".";
  solution.lines.push_back(ratios.Done());

  Sentence products;
  const auto product = [&products](const Text& a, const Text& b, std::int64_t x, std::int64_t y) {
    products << a;
    products.Times() << b;
    // The arguments are 64-bit, so x * y is computed in 64 bits, as in RightAnswer's products.
    products.Equals().Number(x).Times().Number(y).Equals().Number(x * y);
  };
  product(s.SegP0P1, s.SegP0P4, s.LenP0P1, s.LenP0P4);
  products << U" et ";
  product(s.SegP0P3, s.SegP0P2, s.LenP0P3, s.LenP0P2);
  products << U".";
  solution.lines.push_back(products.Done());

  // The same test that RightAnswer uses, so the solution reaches the same verdict as the expected
  // sign and conclusion word.
  const bool equal = ProductsEqual(s);
  Sentence comparison;
  comparison << (equal ? U"Les produits en croix sont égaux, donc "
                       : U"Les produits en croix ne sont pas égaux, donc ");
  comparison.RatioOf(s.SegP0P1, s.SegP0P3);
  if (equal) {
    comparison.Say(U" = ", U" est égal à ");
  } else {
    comparison.Say(U" \u2260 ", U" est différent de ");
  }
  comparison.RatioOf(s.SegP0P2, s.SegP0P4) << U".";
  solution.lines.push_back(comparison.Done());

  const Text first = LineName(s, 1, 2);
  const Text second = LineName(s, 3, 4);
  // Equal products lead to the converse in one line; unequal ones lead to the contraposition in
  // two lines.
  if (equal) {
    Sentence converse;
    converse << U"Comme les points sont alignés dans le même ordre, d'après la réciproque du "
                U"théorème de Thalès, les droites ";
    converse.Line(first) << U" et ";
    converse.Line(second) << U" sont parallèles.";
    solution.lines.push_back(converse.Done());
  } else {
    // Not the converse: if the lines were parallel, the theorem itself would
    // make the ratios equal.
    Sentence supposition;
    supposition << U"Si les droites ";
    supposition.Line(first) << U" et ";
    supposition.Line(second)
        << U" étaient parallèles, d'après le théorème de Thalès, ces deux rapports seraient égaux.";
    solution.lines.push_back(supposition.Done());
    Sentence conclusion;
    conclusion << U"Ils ne le sont pas, donc les droites ";
    conclusion.Line(first) << U" et ";
    conclusion.Line(second) << U" ne sont pas parallèles.";
    solution.lines.push_back(conclusion.Done());
  }
  return solution;
}

}  // namespace paraline

/*
 * Judges a step of a lengths exercise one fault at a time, returning the first fault's Code or the
 * step's acceptance; OutcomeOf maps the code to its message and to what it reveals, hides or
 * finishes. Check rejects empty answers, then sends step 1 to the configuration, step 2 to the
 * ratios, step 3 to the values put into step 2's ratios, and steps 4 and 5 to each computed
 * length. Points are indices 0 to 4 into task.letters.
 */
#include "checks.h"

#include <algorithm>
#include <array>

#include "screen.h"

namespace paraline::lengths {
namespace {

// The leading spaces push the praise to the middle of the word-wrapped
// bubble, as the other kind's do.
constexpr std::u32string_view kGoOn = U"                              Bien ,vous pouvez continuer.";
constexpr std::u32string_view kBravo = U"                                   Bravo !";

// Sets only the message. kOutcomes below follows Code's order, because OutcomeOf indexes it by the
// code's number.
constexpr Outcome Wrong(std::u32string_view message) {
  return Outcome{.message = message};
}

// Indexed by code; row 0 is never used.
const std::array<Outcome, static_cast<std::size_t>(kLastCode) + 1> kOutcomes{{
    {},
    Wrong(U"Remplissez toutes les cases de l'étape."),
    {.message = kGoOn, .revealsStep = 2, .hidesValidateOf = 1, .accepts = true},
    Wrong(U"Notez chaque droite avec deux de ses points entre parenthèses, comme (AB)."),
    Wrong(U"Ce ne sont pas les deux droites sécantes : chacune passe par trois points de la "
          U"figure."),
    Wrong(U"Ce n'est pas le point où les deux droites se coupent."),
    Wrong(U"Ce ne sont pas les droites parallèles de l'énoncé."),
    {.message = kGoOn, .revealsStep = 3, .hidesValidateOf = 2, .accepts = true},
    Wrong(U"Chaque rapport s'écrit avec deux côtés des triangles : une des longueurs n'en est "
          U"pas un."),
    Wrong(U"Dans un rapport, les deux longueurs se correspondent : sur la même droite depuis le "
          U"point commun, ou sur les deux parallèles."),
    Wrong(U"Écrivez les trois rapports dans le même sens : le petit triangle en haut, le grand "
          U"en bas."),
    Wrong(U"Il faut trois rapports différents, un pour chaque côté du triangle."),
    {.message = kGoOn, .revealsStep = 4, .hidesValidateOf = 3, .accepts = true},
    Wrong(U"Remplacez chaque longueur connue par sa valeur."),
    Wrong(U"Une valeur n'est pas celle de la longueur écrite au même endroit dans les rapports."),
    Wrong(U"Une longueur n'est pas donnée directement : calculez-la d'abord avec l'ordre des "
          U"points sur la droite."),
    Wrong(U"Les longueurs cherchées ne sont pas connues : gardez leur nom."),
    Wrong(U"Gardez le nom de chaque longueur cherchée, comme dans les rapports."),
    {.message = kGoOn, .revealsStep = 5, .hidesValidateOf = 4, .accepts = true},
    {.message = kBravo, .hidesValidateOf = 5, .finishes = true, .accepts = true},
    Wrong(U"Calculez ici la première longueur que demande l'énoncé."),
    Wrong(U"Calculez ici la seconde longueur que demande l'énoncé."),
    Wrong(U"Ce n'est pas le bon produit en croix : multipliez les deux nombres en diagonale, "
          U"puis divisez par le troisième."),
    Wrong(U"Le produit n'est pas correct."),
    Wrong(U"Divisez le produit par le même nombre."),
    Wrong(U"Le quotient tombe juste : écrivez =, pas \u2248."),
    Wrong(U"Le quotient ne tombe pas juste : écrivez \u2248 et la valeur arrondie au dixième."),
    Wrong(U"Arrondissez au dixième : un seul chiffre après la virgule."),
    Wrong(U"Ce n'est pas le bon arrondi au dixième : regardez le chiffre des centièmes."),
    Wrong(U"La longueur n'est pas correcte : refaites la division."),
    Wrong(U"Une longueur s'exprime en cm, pas en cm\u00b2."),
    Wrong(U"Choisissez = ou \u2248 dans la liste."),
    Wrong(U"Choisissez l'unité dans la liste."),
}};

// Index 0 to 4 in task.letters, or -1 for a letter the figure does not use.
int PointOf(const Task& task, char32_t letter) {
  const auto found = std::find(task.letters.begin(), task.letters.end(), letter);
  return found == task.letters.end() ? -1 : static_cast<int>(found - task.letters.begin());
}

// The lines of the figure: 0 and 1 the secants (through P0, P1, P3 and
// P0, P2, P4), 2 and 3 the parallels (P1P2, P3P4); -1 for two points on
// none; -2 for what is not written as a line.
int LineNamed(const Task& task, std::u32string_view typed) {
  // (AB) goes on; AB, (AA) or (ABC) give -2 before any letter is looked up.
  if (typed.size() != 4 || typed[0] != U'(' || typed[3] != U')' || typed[1] == typed[2]) return -2;
  const int a = PointOf(task, typed[1]);
  const int b = PointOf(task, typed[2]);
  if (a < 0 || b < 0) return -1;
  // Since a and b differ, any two points of a line name it: (P1P3) names secant 0 just as (P0P1)
  // does.
  const auto on = [&](std::initializer_list<int> points) {
    return std::find(points.begin(), points.end(), a) != points.end() &&
           std::find(points.begin(), points.end(), b) != points.end();
  };
  // No pair lies on both a secant and a parallel, so these tests never overlap; P1 with P4 falls
  // through to -1.
  if (on({0, 1, 3})) return 0;
  if (on({0, 2, 4})) return 1;
  if (on({1, 2})) return 2;
  if (on({3, 4})) return 3;
  return -1;
}

bool IsPair(int a, int b, int x, int y) {
  return (a == x && b == y) || (a == y && b == x);
}

// A side's length in centimetres.
Fraction Cm(const Task& task, int side) {
  // Tenths to centimetres: 42/1 tenths gives 42/10, that is 4,2 cm.
  const Fraction& t = task.tenths[static_cast<std::size_t>(side)];
  return {t.num, t.den * 10};
}

bool Is(const std::optional<Typed>& typed, const Fraction& value) {
  return typed && Equals(*typed, value);
}

// Answers 0 and 1 are the secants, 2 the common point P0, and 3 and 4 the parallels; a badly
// written name anywhere is reported before any wrong line.
Code CheckConfiguration(const Task& task, const std::vector<Text>& a) {
  const int lines[] = {LineNamed(task, a[0]), LineNamed(task, a[1]), LineNamed(task, a[3]),
                       LineNamed(task, a[4])};
  if (std::find(std::begin(lines), std::end(lines), -2) != std::end(lines))
    return Code::LinesBadlyWritten;
  if (!IsPair(lines[0], lines[1], 0, 1)) return Code::NotTheSecantLines;
  if (a[2].size() != 1 || PointOf(task, a[2][0]) != 0) return Code::NotTheCommonPoint;
  if (!IsPair(lines[2], lines[3], 2, 3)) return Code::NotTheParallelLines;
  return Code::ConfigurationAccepted;
}

Code CheckRatios(const Task& task, const std::vector<Text>& a) {
  // Three fractions, answer 2f over answer 2f+1; all six must name sides before any pairing is
  // judged.
  std::array<int, 6> sides{};
  for (std::size_t i = 0; i < sides.size(); ++i) {
    sides[i] = SideNamed(task, a[i]);
    if (sides[i] < 0) return Code::NotASide;
  }
  std::array<bool, kRatios> seen{};
  for (std::size_t f = 0; f < 3; ++f) {
    const int top = sides[2 * f];
    const int bottom = sides[2 * f + 1];
    // Same ratio above and below, with one side from each triangle.
    if (RatioOf(top) != RatioOf(bottom) || IsSmall(top) == IsSmall(bottom))
      return Code::NotCorresponding;
  }
  for (std::size_t f = 0; f < 3; ++f) {
    // All three small over large, or, as a teacher takes it, all upside down.
    if (IsSmall(sides[2 * f]) != IsSmall(sides[0])) return Code::MixedOrientation;
    // Each ratio appears once, so the three fractions cover every ratio; orientation is checked
    // first, so a flipped repeat reports mixed orientation.
    bool& ratio = seen[static_cast<std::size_t>(RatioOf(sides[2 * f]))];
    if (ratio) return Code::RatioTwice;
    ratio = true;
  }
  return Code::RatiosAccepted;
}

Code CheckValues(const Task& task, const std::vector<Text>& a, const std::vector<Text>& ratios) {
  for (std::size_t i = 0; i < 6; ++i) {
    const int side = SideNamed(task, ratios[i]);
    const bool unknown = side == task.unknowns[0] || side == task.unknowns[1];
    const auto typed = ReadNumber(a[i]);
    if (unknown) {
      // An unknown stays a name, letters in either order; a number typed for it gets its own
      // message.
      if (SideNamed(task, a[i]) == side) continue;
      return typed ? Code::UnknownGivenValue : Code::UnknownBadlyNamed;
    }
    // A known side passes as its value in cm: 4,2, 4.2 and 4,20 all match 42 tenths.
    if (Is(typed, Cm(task, side))) continue;
    if (SideNamed(task, a[i]) == side) return Code::KnownKeptByName;
    // A side stated only through another part of its line gets its own message when its value is
    // left out.
    if (task.workedOut && task.workedOut->side == side) return Code::WorkedOutMissing;
    return Code::WrongValue;
  }
  return Code::ValuesAccepted;
}

Code CheckLength(const Task& task, int step, const std::vector<Text>& a) {
  // Step 4 is the first unknown and step 5 the second. The answers are the name, two factors, the
  // divisor, the product, the divisor again, the sign, the result and the unit.
  const int which = step - 4;
  const int unknown = task.unknowns[static_cast<std::size_t>(which)];
  if (SideNamed(task, a[0]) != unknown)
    return which == 0 ? Code::NotTheFirstLength : Code::NotTheSecondLength;
  const auto f1 = ReadNumber(a[1]);
  const auto f2 = ReadNumber(a[2]);
  const auto divisor = ReadNumber(a[3]);
  // From the known ratio; the second length also from the first one's ratio,
  // once that length is exact, as a teacher takes it.
  std::vector<int> ratios{task.knownRatio};
  const int first = task.unknowns[0];
  if (which == 1 && task.tenths[static_cast<std::size_t>(first)].Whole())
    ratios.push_back(RatioOf(first));
  // A ratio fits when the factors match its cross product's factors in either order and the
  // divisor matches too, all in cm.
  const auto matches = [&](int ratio) {
    const CrossProduct c = CrossProductOf(task, unknown, ratio);
    const Fraction x = Cm(task, c.factor1);
    const Fraction y = Cm(task, c.factor2);
    return ((Is(f1, x) && Is(f2, y)) || (Is(f1, y) && Is(f2, x))) &&
           Is(divisor, Cm(task, c.divisor));
  };
  // The known ratio is tried first, so when both fit, the later checks use its cross product.
  const auto used = std::find_if(ratios.begin(), ratios.end(), matches);
  if (used == ratios.end()) return Code::WrongCrossProduct;
  const CrossProduct cross = CrossProductOf(task, unknown, *used);
  const Fraction x = Cm(task, cross.factor1);
  const Fraction y = Cm(task, cross.factor2);
  // Equality cross-multiplies, so 4,2 times 5,4, kept as 2268/100, matches a typed 22,68.
  if (!Is(ReadNumber(a[4]), Fraction{x.num * y.num, x.den * y.den})) return Code::WrongProduct;
  if (!Is(ReadNumber(a[5]), Cm(task, cross.divisor))) return Code::DivisorChanged;
  const Fraction value = Cm(task, unknown);
  // A sign outside the list fails before the result is read; an unreadable result counts as a
  // wrong quotient.
  if (a[6] != kSigns[0] && a[6] != kSigns[1]) return Code::NotASign;
  const bool equals = a[6] == kSigns[0];
  const auto result = ReadNumber(a[7]);
  if (!result) return Code::WrongQuotient;
  if (task.tenths[static_cast<std::size_t>(unknown)].Whole()) {
    if (!Is(result, value)) return Code::WrongQuotient;
    if (!equals) return Code::ExactNeedsEquals;
  } else {
    const Fraction& tenths = task.tenths[static_cast<std::size_t>(unknown)];
    // Nearest tenth, halves up: (2n + d) / (2d); for 127/3 tenths that is 257/6 = 42, so 4,2 cm.
    const std::int64_t rounded = RoundedTenths(tenths);
    if (!Is(result, Fraction{rounded, 10})) {
      std::int64_t power = 1;
      for (int i = 0; i < result->scale; ++i) power *= 10;
      const Fraction typed{result->units, power};
      // Near the value but with more than a tenth: not rounded yet. The tenth
      // below or above the value, but not the nearer: rounded the wrong way.
      const Fraction low{value.num * 10 - value.den, value.den * 10};
      const Fraction high{value.num * 10 + value.den, value.den * 10};
      const bool tenth = Fraction{typed.num * 10, typed.den}.Whole();
      if (!tenth && low < typed && typed < high) return Code::NotToTheTenth;
      // For 127/3 tenths, below is 42: 4,2 already passed, so 4,3 here means rounded the wrong
      // way.
      const std::int64_t below = tenths.num / tenths.den;
      if (Is(result, Fraction{below, 10}) || Is(result, Fraction{below + 1, 10}))
        return Code::WrongRounding;
      return Code::WrongQuotient;
    }
    if (a[6] != kSigns[1]) return Code::RoundedNeedsApprox;
  }
  // cm² gets its own message; anything else is not from the list.
  if (a[8] != kUnits[0]) return a[8] == kUnits[1] ? Code::WrongUnit : Code::NotAUnit;
  // Step 4's acceptance reveals step 5; step 5's finishes the exercise.
  return which == 0 ? Code::FirstLengthAccepted : Code::Bravo;
}

}  // namespace

// Every Code is 1 to kLastCode, so each lands on a filled row.
const Outcome& OutcomeOf(Code code) {
  return kOutcomes[static_cast<std::size_t>(code)];
}

int SideNamed(const Task& task, std::u32string_view typed) {
  if (typed.size() != 2) return -1;
  const int a = PointOf(task, typed[0]);
  const int b = PointOf(task, typed[1]);
  for (int side = 0; side < kSides; ++side) {
    if (IsPair(a, b, kEnds[side][0], kEnds[side][1])) return side;
  }
  return -1;
}

Code Check(const Task& task, int step, const std::vector<Text>& answers,
           const std::vector<Text>& ratios) {
  // Any empty field fails as missing, at every step, before its content is judged.
  if (std::any_of(answers.begin(), answers.end(), [](const Text& a) { return a.empty(); }))
    return Code::Missing;
  switch (step) {
    case 1:
      return CheckConfiguration(task, answers);
    case 2:
      return CheckRatios(task, answers);
    case 3:
      // The ratios as they stand, where they still make the accepted row
      // (a pupil may change them after); otherwise in their first order.
      if (ratios.size() != 6 || CheckRatios(task, ratios) != Code::RatiosAccepted) {
        std::vector<Text> first;
        for (int r = 0; r < kRatios; ++r) {
          first.push_back(SideName(task, Small(r)));
          first.push_back(SideName(task, Large(r)));
        }
        return CheckValues(task, answers, first);
      }
      return CheckValues(task, answers, ratios);
    default:
      return CheckLength(task, step, answers);
  }
}

}  // namespace paraline::lengths

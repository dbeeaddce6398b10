/*
 * Draws series of exercise numbers that meet filters, each filter standing for one trait of an
 * exercise. FiltersOf lists the filters a kind's traits allow, ReadFilter parses one into
 * DrawFilters, and FilterFields writes DrawFilters back as pairs. DrawNumbers opens each drawn
 * exercise to test its traits.
 */
#include "draw.h"

#include <algorithm>

namespace paraline {
namespace {

// Draws tried for one place of a series before the whole series is given up; a draw that repeats
// an earlier number uses one up.
constexpr int kDrawsPerNumber = 1000;

bool Knows(const ExerciseKind& kind, std::string_view trait) {
  const auto traits = kind.Traits();
  return std::find(traits.begin(), traits.end(), trait) != traits.end();
}

// Each filter, and the trait it asks of an exercise.
constexpr std::pair<std::string_view, std::string_view> kFilterTraits[] = {
    {kFigureFilter, kFigure1Trait},
    {kNotParallelFilter, kNotParallelTrait},
    {kLengthFilter, kLengthTrait}};

}  // namespace

std::vector<std::string_view> FiltersOf(const ExerciseKind& kind) {
  std::vector<std::string_view> names;
  for (const auto& [filter, trait] : kFilterTraits) {
    if (Knows(kind, trait)) names.push_back(filter);
  }
  return names;
}

std::string ReadFilter(std::string_view name, std::string_view value, const ExerciseKind& kind,
                       DrawFilters& filters) {
  // Empty text means accepted. The value is stored in filters before this check, so a refused
  // filter still has it set.
  const auto refused = [&](std::string_view trait) {
    return Knows(kind, trait)
               ? std::string()
               : "« " + std::string(name) + " » ne s'applique pas à ce type d'exercice.";
  };
  if (name == kFigureFilter) {
    if (value != "1" && value != "2") return "--figure attend 1 ou 2.";
    filters.figure = value == "1" ? 1 : 2;
    return refused(kFigure1Trait);
  }
  if (name == kNotParallelFilter) {
    std::string_view digits = value;
    // One trailing percent sign, then trailing spaces, are taken off: "50 %" and "50%" both read
    // as 50. 0 passes by its own test, whatever ParseExerciseNumber makes of it.
    if (digits.ends_with('%')) digits.remove_suffix(1);
    while (digits.ends_with(' ')) digits.remove_suffix(1);
    const auto percent = ParseExerciseNumber(digits);
    const bool zero = digits == "0";
    if ((!percent && !zero) || (percent && *percent > 100)) {
      return "--non-paralleles attend une part de 0 % à 100 %, par exemple 50%.";
    }
    filters.notParallelPercent = zero ? 0 : static_cast<int>(*percent);
    return refused(kNotParallelTrait);
  }
  if (name == kLengthFilter) {
    if (value != "oui" && value != "non") return "--longueur-a-calculer attend oui ou non.";
    filters.lengthToWorkOut = value == "oui" ? 1 : 0;
    return refused(kLengthTrait);
  }
  return "« " + std::string(name) + " » n'est pas un critère de tirage.";
}

std::vector<std::pair<std::string, std::string>> FilterFields(const DrawFilters& filters) {
  std::vector<std::pair<std::string, std::string>> fields;
  // figure 0 and the other two fields below 0 mean no filter; the values are written as ReadFilter
  // reads them.
  if (filters.figure != 0) {
    fields.emplace_back(std::string(kFigureFilter), std::to_string(filters.figure));
  }
  if (filters.notParallelPercent >= 0) {
    fields.emplace_back(std::string(kNotParallelFilter),
                        std::to_string(filters.notParallelPercent));
  }
  if (filters.lengthToWorkOut >= 0) {
    fields.emplace_back(std::string(kLengthFilter), filters.lengthToWorkOut ? "oui" : "non");
  }
  return fields;
}

int NotParallelCount(int count, int percent) {
  // Rounds to the nearest whole place, halves up: 5 places at 50 % give (250 + 50) / 100 = 3.
  return (count * percent + 50) / 100;
}

DrawnNumbers DrawNumbers(const ExerciseKind& kind, int count, const DrawFilters& filters,
                         const Draw& rand) {
  // Which places of the series are not parallel: exactly the share asked,
  // in places drawn too, so that they do not all come first.
  std::vector<int> notParallel(static_cast<std::size_t>(std::max(count, 0)), -1);
  // Every place starts at -1, no constraint, and a negative count leaves the vector empty; with a
  // share asked, the first wanted places are marked 1 and the rest 0.
  if (filters.notParallelPercent >= 0) {
    const int wanted = NotParallelCount(count, filters.notParallelPercent);
    for (int i = 0; i < count; ++i) notParallel[static_cast<std::size_t>(i)] = i < wanted ? 1 : 0;
    // A Fisher–Yates shuffle, with rand(i + 1) as the pick among places 0 to i, keeps exactly
    // wanted marks while spreading them.
    for (int i = count - 1; i > 0; --i) {
      std::swap(notParallel[static_cast<std::size_t>(i)],
                notParallel[static_cast<std::size_t>(rand(i + 1))]);
    }
  }
  DrawnNumbers drawn;
  for (int place = 0; place < count; ++place) {
    bool found = false;
    for (int tries = 0; tries < kDrawsPerNumber && !found; ++tries) {
      const std::uint32_t number = DrawExerciseNumber(rand);
      if (std::find(drawn.numbers.begin(), drawn.numbers.end(), number) != drawn.numbers.end()) {
        continue;
      }
      const auto problem = kind.Open(number);
      const auto has = [&](std::string_view trait) { return kind.Has(*problem, trait); };
      const int want = notParallel[static_cast<std::size_t>(place)];
      // filters.figure 1 asks for the figure 1 trait and 2 for its absence; each filter left unset
      // passes.
      found = (filters.figure == 0 || has(kFigure1Trait) == (filters.figure == 1)) &&
              (want < 0 || has(kNotParallelTrait) == (want == 1)) &&
              (filters.lengthToWorkOut < 0 || has(kLengthTrait) == (filters.lengthToWorkOut == 1));
      if (found) drawn.numbers.push_back(number);
    }
    if (!found) {
      // One place that finds no number fails the whole series, dropping the numbers found so far.
      return {{},
              "aucun exercice ne répond à ces critères en " + std::to_string(kDrawsPerNumber) +
                  " tirages : demandez-en moins, ou d'autres critères."};
    }
  }
  return drawn;
}

}  // namespace paraline

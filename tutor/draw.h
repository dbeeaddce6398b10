// Exercises drawn at random for a teacher's series (a sheet, a homework),
// shaped by what the teacher asks: the figure, the share of exercises whose
// lines are not parallel, whether a length must first be worked out. Every
// number still names the same exercise: the draw keeps drawing numbers until
// one has what is asked.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kind.h"
#include "numbers.h"

namespace paraline {

// What a teacher asks of a draw; each left unset asks nothing.
struct DrawFilters {
  int figure = 0;               // 1 or 2; 0 for either
  int notParallelPercent = -1;  // 0 to 100; -1 for any share
  int lengthToWorkOut = -1;     // 1 yes, 0 no, -1 either
  bool operator==(const DrawFilters&) const = default;
};

// Each filter by the name a teacher types it with: on the command line with
// "--" before it, in a homework's launch data with "=".
inline constexpr std::string_view kFigureFilter = "figure";
// Not a filter of a kind's exercises but the kind drawn from, by its name.
inline constexpr std::string_view kKindFilter = "type";
inline constexpr std::string_view kNotParallelFilter = "non-paralleles";
inline constexpr std::string_view kLengthFilter = "longueur-a-calculer";

// The traits those filters ask of a kind (see ExerciseKind::Traits).
inline constexpr std::string_view kFigure1Trait = "figure-1";
inline constexpr std::string_view kNotParallelTrait = "non-parallele";
inline constexpr std::string_view kLengthTrait = "longueur-a-calculer";

// Reads one filter's value as typed ("2", "50%", "oui") into filters; what is
// wrong in one French line (UTF-8), or nothing. A filter the kind cannot
// meet is refused too.
std::string ReadFilter(std::string_view name, std::string_view value, const ExerciseKind& kind,
                       DrawFilters& filters);
// The filters as "name=value" pairs, in a fixed order, for launch data.
std::vector<std::pair<std::string, std::string>> FilterFields(const DrawFilters& filters);

// The filters that apply to a kind's exercises, by name: those of the traits
// it has.
std::vector<std::string_view> FiltersOf(const ExerciseKind& kind);

// How many of count must have lines that are not parallel: the share of
// count, rounded half up (5 at 50 % is 3).
int NotParallelCount(int count, int percent);

// count different numbers drawn with rand that meet the filters, or what
// stopped the draw (no number found in 1,000 draws for one of them).
struct DrawnNumbers {
  std::vector<std::uint32_t> numbers;
  std::string error;
};
DrawnNumbers DrawNumbers(const ExerciseKind& kind, int count, const DrawFilters& filters,
                         const Draw& rand);

}  // namespace paraline

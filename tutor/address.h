// How an exercise is named, in one grammar for every face: a page's address
// ("#48213", "#paralleles-48213-sans-aide"), the desktop's argument, a
// series' launch data and a sheet's links.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "kind.h"

namespace paraline {

// An exercise named with its kind, "paralleles-48213"; a bare number names
// one of the first kind.
struct ExerciseId {
  std::string kind;
  std::uint32_t number = 0;
  bool operator==(const ExerciseId&) const = default;
};
std::string NameOf(const ExerciseId& id);
// What is said of a name that is no kind's, in French (UTF-8), in one line:
// "« x » n'est pas un type d'exercice : paralleles ou longueurs."
std::string KindError(std::string_view given, std::span<const ExerciseKind* const> kinds);
// The kind of a name, or nullptr.
const ExerciseKind* KindNamed(std::span<const ExerciseKind* const> kinds, std::string_view name);
std::optional<ExerciseId> ReadExerciseId(std::string_view text,
                                         std::span<const ExerciseKind* const> kinds);

// What an address asks for: [KIND-][NUMBER][-sans-aide]. No number is a
// random exercise of the kind; "sans-aide" a test without hints or
// correction ("#sans-aide" alone: random exercises without help).
inline constexpr std::string_view kWithoutHelp = "sans-aide";
struct ExerciseAddress {
  std::string kind;
  std::uint32_t number = 0;  // 0 for a random one
  bool withoutHelp = false;
  bool operator==(const ExerciseAddress&) const = default;
};
std::optional<ExerciseAddress> ReadExerciseAddress(std::string_view text,
                                                   std::span<const ExerciseKind* const> kinds);
// The address of an exercise, as short as it can be: the first kind's
// number bare ("48213", "48213-sans-aide").
std::string AddressOf(const ExerciseAddress& address, std::span<const ExerciseKind* const> kinds);

}  // namespace paraline

/*
 * Reads and writes exercise names and addresses against a list of kinds, whose first kind is the
 * one a bare number means. ReadExerciseAddress strips a trailing "-sans-aide", then reads the rest
 * as a kind alone or through ReadExerciseId, which checks the kind with KindNamed. AddressOf
 * writes the short form back.
 */
#include "address.h"

#include <algorithm>

namespace paraline {
namespace {

bool Known(std::span<const ExerciseKind* const> kinds, std::string_view name) {
  return KindNamed(kinds, name) != nullptr;
}

}  // namespace

std::string KindError(std::string_view given, std::span<const ExerciseKind* const> kinds) {
  std::string names;
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    // Names are joined as "a, b ou c": a comma before each but the last, which gets " ou "; a
    // single kind stands alone.
    if (i > 0) names += i + 1 == kinds.size() ? " ou " : ", ";
    names += kinds[i]->Name();
  }
  // A pasted page of text is not echoed whole, nor cut inside a character.
  std::size_t cut = std::min<std::size_t>(given.size(), 40);
  // UTF-8 continuation bytes have the form 10xxxxxx, so stepping back over them puts the cut at
  // the start of a character; when the text is 40 bytes or less, cut equals its size and the loop
  // does not run.
  while (cut > 0 && cut < given.size() && (static_cast<unsigned char>(given[cut]) & 0xC0) == 0x80)
    --cut;
  return "« " + std::string(given.substr(0, cut)) + " » n'est pas un type d'exercice : " + names +
         ".";
}

const ExerciseKind* KindNamed(std::span<const ExerciseKind* const> kinds, std::string_view name) {
  for (const ExerciseKind* kind : kinds) {
    if (kind->Name() == name) return kind;
  }
  return nullptr;
}

std::string NameOf(const ExerciseId& id) {
  std::string name = id.kind;
  name.push_back('-');
  name.append(std::to_string(id.number));
  return name;
}

std::optional<ExerciseId> ReadExerciseId(std::string_view text,
                                         std::span<const ExerciseKind* const> kinds) {
  if (kinds.empty()) return {};
  // The last dash splits, so a kind name with dashes of its own still parses: "a-b-12" gives kind
  // "a-b" and number text "12". Without a dash, the first kind is meant.
  const std::size_t dash = text.rfind('-');
  std::string_view kind = kinds.front()->Name();
  if (dash != std::string_view::npos) {
    kind = text.substr(0, dash);
    text = text.substr(dash + 1);
    if (!Known(kinds, kind)) return {};
  }
  const auto number = ParseExerciseNumber(text);
  if (!number) return {};
  return ExerciseId{std::string(kind), *number};
}

std::optional<ExerciseAddress> ReadExerciseAddress(std::string_view text,
                                                   std::span<const ExerciseKind* const> kinds) {
  if (kinds.empty() || text.empty()) return {};
  ExerciseAddress address{std::string(kinds.front()->Name()), 0, false};
  std::string suffix = "-";
  suffix.append(kWithoutHelp);
  if (text == kWithoutHelp) {
    address.withoutHelp = true;
    return address;
  }
  if (text.ends_with(suffix)) {
    address.withoutHelp = true;
    text.remove_suffix(suffix.size());
  }
  // A kind alone: one of its exercises at random.
  if (Known(kinds, text)) {
    address.kind = std::string(text);
    return address;
  }
  const auto id = ReadExerciseId(text, kinds);
  if (!id) return {};
  address.kind = id->kind;
  address.number = id->number;
  return address;
}

std::string AddressOf(const ExerciseAddress& address, std::span<const ExerciseKind* const> kinds) {
  const bool first = !kinds.empty() && kinds.front()->Name() == address.kind;
  std::string text = first ? std::string() : address.kind;
  const auto add = [&text](std::string_view part) {
    if (!text.empty()) text.push_back('-');
    text.append(part);
  };
  // A dash goes in only after a first part, so the first kind's random exercise without help gives
  // "sans-aide", which the bare kWithoutHelp case reads back.
  if (address.number != 0) add(std::to_string(address.number));
  if (address.withoutHelp) add(kWithoutHelp);
  return text;
}

}  // namespace paraline

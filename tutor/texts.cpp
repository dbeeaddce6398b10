#include "texts.h"

#include <algorithm>
#include <string>

#include "session.h"

namespace paraline {

std::string BadExerciseNumberMessage(std::string_view given) {
  // A pasted page of text is not echoed whole.
  constexpr std::size_t kShown = 40;
  std::size_t cut = std::min(given.size(), kShown);
  while (cut < given.size() && cut > 0 && (static_cast<unsigned char>(given[cut]) & 0xC0) == 0x80) {
    --cut;  // not inside a UTF-8 sequence
  }
  std::string shown;
  for (const char c : given.substr(0, cut)) {
    // A NUL is shown, not taken for the end of the text.
    if (c == '\0') {
      shown += "␀";
    } else {
      shown += c;
    }
  }
  if (cut < given.size()) shown += "…";
  return "« " + shown + " » n'est pas un numéro d'exercice : donnez un nombre entier " +
         ExerciseNumberRange() + ".";
}

std::string ExerciseNumberRange() {
  return "de " + std::to_string(kFirstExerciseNumber) + " à " + std::to_string(kLastExerciseNumber);
}

Text TitleOf(const Screen& screen) {
  Text title = U"PARALINE";
  if (screen.kind && !screen.kind->Title().empty())
    title.append(U" – ").append(screen.kind->Title());
  if (screen.problem) title.append(U" – exercice n\u00b0\u00a0").append(DecimalText(screen.number));
  return title;
}

}  // namespace paraline

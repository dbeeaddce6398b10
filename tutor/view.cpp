#include "view.h"

#include <algorithm>
#include <iterator>

namespace paraline {
namespace {

// Which point-letter label (Noms1 to Noms7) stands beside each point P0 to P4,
// by figure.
constexpr int kLetterLabels[2][5] = {{1, 2, 3, 4, 5}, {7, 1, 6, 4, 5}};

// The point whose letter stands on a letter label of the figure, or -1.
int PointOnLabel(int figure, int label) {
  const auto& labels = kLetterLabels[figure - 1];
  const auto* found = std::find(std::begin(labels), std::end(labels), label);
  return found == std::end(labels) ? -1 : static_cast<int>(found - std::begin(labels));
}

std::u32string_view Letter(const ExerciseState& state, int point) {
  return {&state.PointLetters[static_cast<std::size_t>(point)], 1};
}

bool Shown(const Screen& screen, const ControlRow& row) {
  const int figure = screen.exercise ? FigureOf(screen.exercise->state) : 0;
  switch (row.shows) {
    case Shows::Always:
      return true;
    case Shows::WithExercise:
      return screen.exercise.has_value();
    case Shows::Figure1:
      return figure == 1;
    case Shows::Figure2:
      return figure == 2;
    case Shows::Letter:
      return figure == 0 || PointOnLabel(figure, row.number) >= 0;
    case Shows::Mascot:
      return screen.mascotShown;
    case Shows::StepRow:
      return screen.rowShown[At(row.step)];
    case Shows::StepButton:
      return screen.buttonShown[At(row.step)];
    case Shows::Choice:
      return screen.choiceShown;
  }
  return false;
}

std::u32string_view TextOf(const Screen& screen, const ControlRow& row) {
  switch (row.kind) {
    case Kind::Field:
      return screen.answers[At(row.number)];
    case Kind::Combo:
      return screen.lists[At(row.number)];
    default:
      break;
  }
  if (row.name == "speech") return screen.message;
  if (row.name == "Label21") return screen.leadIn;
  if (!screen.exercise) return row.text;
  const Exercise& exercise = *screen.exercise;
  if (row.shows == Shows::Letter) {
    const int point = PointOnLabel(FigureOf(exercise.state), row.number);
    if (point < 0) return row.text;
    return Letter(exercise.state, point);
  }
  if (row.name == "consigne2") return exercise.statement.consigne2;
  if (row.name == "consigne3") return exercise.statement.consigne3;
  if (row.name == "consigne4") return exercise.statement.consigne4;
  return row.text;
}

}  // namespace

ControlView View(const Screen& screen, const ControlRow& row) {
  ControlView view;
  view.shown = Shown(screen, row);
  view.text = TextOf(screen, row);
  view.checked = row.kind == Kind::Radio && screen.choice == row.number;
  // The choices are gone by the time anything is locked.
  const bool answer = row.kind == Kind::Field || row.kind == Kind::Combo;
  const bool sign = row.kind == Kind::Combo && row.number == 1;
  view.enabled = !(answer && (screen.finished || (sign && screen.signLocked)));
  return view;
}

Text FigureDescription(const Screen& screen) {
  if (!screen.exercise) return {};
  const ExerciseState& state = screen.exercise->state;
  const auto p = [&state](int point) { return Text(Letter(state, point)); };
  // Figure 1: P0, P1, P3 and P0, P2, P4; figure 2: P1, P0, P3 and P2, P0, P4.
  const bool vertex = FigureOf(state) == 1;
  const Text first = vertex ? p(0) + U", " + p(1) : p(1) + U", " + p(0);
  const Text second = vertex ? p(0) + U", " + p(2) : p(2) + U", " + p(0);
  Text text = U"Deux droites sécantes en ";
  text.append(p(0)).append(U". Sur l'une, les points ").append(first).append(U" et ");
  text.append(p(3)).append(U" dans cet ordre ; sur l'autre, les points ").append(second);
  text.append(U" et ").append(p(4)).append(U" dans cet ordre. Les segments [");
  text.append(p(1)).append(p(2)).append(U"] et [").append(p(3)).append(p(4));
  text.append(U"] sont tracés.");
  return text;
}

Text StatementDescription(const Screen& screen) {
  if (!screen.exercise) return {};
  const Statement& statement = screen.exercise->statement;
  Text text = statement.consigne4;
  text.append(U" On donne : ").append(statement.consigne2).append(U" ; ");
  text.append(statement.consigne3).append(U". ").append(FigureDescription(screen));
  return text;
}

std::string BadExerciseNumberMessage(std::string_view given) {
  // A pasted page of text is not echoed whole.
  constexpr std::size_t kShown = 40;
  std::size_t cut = std::min(given.size(), kShown);
  while (cut < given.size() && cut > 0 && (static_cast<unsigned char>(given[cut]) & 0xC0) == 0x80) {
    --cut;  // not inside a UTF-8 sequence
  }
  std::string shown(given.substr(0, cut));
  if (cut < given.size()) shown += "…";
  return "« " + shown + " » n'est pas un numéro d'exercice : donnez un nombre entier " +
         ExerciseNumberRange() + ".";
}

std::string ExerciseNumberRange() {
  return "de " + std::to_string(kFirstExerciseNumber) + " à " + std::to_string(kLastExerciseNumber);
}

Text TitleOf(const Screen& screen) {
  Text title = U"PARALINE";
  if (screen.exercise)
    title.append(U" – exercice n\u00b0\u00a0").append(DecimalText(screen.number));
  return title;
}

}  // namespace paraline

#include "session.h"

#include <algorithm>

#include "controls.h"

namespace paraline {
namespace {

// The answer fields of each step, as runs of field numbers. Step 3 has two
// rows of fields; the other steps one.
struct FieldRun {
  int first = 0, last = -1;
};
constexpr std::array<std::array<FieldRun, 2>, 6> kStepFields{{
    {},
    {{{1, 6}, {}}},
    {{{7, 10}, {}}},
    {{{11, 15}, {16, 20}}},
    {{{21, 24}, {}}},
    {{{25, 26}, {}}},
}};

bool IsStep(int step) {
  return step >= 1 && step <= 5;
}

// The design name of a control of a kind and number, as kept in the table.
std::string_view NameOf(Kind kind, int number) {
  for (const ControlRow& row : kControls) {
    if (row.kind == kind && row.number == number) return row.name;
  }
  return {};
}

void Announce(Screen& screen, Text announcement) {
  screen.announcement = std::move(announcement);
  ++screen.announcements;
}

void ShowStep(Screen& screen, int step, bool shown) {
  screen.rowShown[At(step)] = shown;
  screen.buttonShown[At(step)] = shown;
}

// The message belonged to the last press of a button: any change of an
// answer takes it away.
void TakeMessageAway(Screen& screen) {
  screen.mascotShown = false;
  screen.message.clear();
  screen.lastCode = 0;
}

// Carries out a feedback code: the mascot speaks, and an accepted answer moves
// the exercise on and takes the keyboard to what it revealed.
void ShowFeedback(Screen& screen, FeedbackCode code) {
  const Feedback& feedback = FeedbackFor(code);
  screen.mascotShown = true;
  if (!feedback.leadIn.empty()) screen.leadIn = feedback.leadIn;
  if (feedback.shownStep != 0) ShowStep(screen, feedback.shownStep, true);
  if (feedback.showsChoice) screen.choiceShown = true;
  if (feedback.hiddenButton != 0) screen.buttonShown[At(feedback.hiddenButton)] = false;
  if (feedback.hidesChoice) screen.choiceShown = false;
  screen.message = feedback.message;
  screen.lastCode = code;
  // Said without the spaces that centre it in the bubble.
  const auto start = screen.message.find_first_not_of(U' ');
  Announce(screen, start == Text::npos ? Text() : screen.message.substr(start));
  // The comparison the pupil has had accepted is the one the rest stands on.
  if (feedback.showsChoice) screen.signLocked = true;

  if (feedback.shownStep != 0) {
    screen.focus = NameOf(Kind::Field, FieldsOf(feedback.shownStep).front());
  } else if (feedback.showsChoice) {
    screen.focus = NameOf(Kind::Radio, 1);
  } else if (feedback.hiddenButton == 5) {
    // The last step is accepted: what comes next is a new exercise, and no
    // accepted answer is left under the keyboard.
    screen.focus = "demarrer";
    screen.finished = true;
  }
}

// Blanks the answers and hides every step before a new exercise. Emptying a
// field that held text is an edit, which takes the message away; when every
// field was already empty the last message stays.
void ResetExercise(Screen& screen) {
  if (std::any_of(screen.answers.begin(), screen.answers.end(),
                  [](const Text& answer) { return !answer.empty(); })) {
    TakeMessageAway(screen);
  }
  screen.answers = {};
  screen.lists = {};
  screen.signLocked = false;
  screen.finished = false;
  for (int step = 1; step <= 5; ++step) ShowStep(screen, step, false);
  screen.choiceShown = false;
  screen.choice = 0;
}

// The lists' items are ASCII words and signs: their capitals are ASCII's.
bool SameButForCapitals(const Text& a, const Text& b) {
  const auto lower = [](char32_t c) { return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [&lower](char32_t x, char32_t y) { return lower(x) == lower(y); });
}

FeedbackCode Verdict(const Screen& screen, int step) {
  const ExerciseState& state = screen.exercise->state;
  switch (step) {
    case 1:
      return Step1Verdict(screen.answers, state);
    case 2:
      return Step2Verdict(screen.answers, state);
    case 3:
      return Step3Verdict(screen.answers, state);
    case 4:
      return Step4Verdict(screen.answers, screen.lists[1], state);
    default:
      return Step5Verdict(screen.answers, SelectedItem(screen, 2), state);
  }
}

struct Apply {
  Screen& screen;

  void operator()(const NewExercise& action) const {
    ResetExercise(screen);
    screen.number = action.number;
    screen.exercise = NumberedExercise(action.number);
    ShowStep(screen, 1, true);
    screen.focus = NameOf(Kind::Field, 1);
    Announce(screen, screen.exercise->statement.consigne4);
  }

  void operator()(const Validate& action) const {
    // Only a button on screen can be pressed.
    if (!IsStep(action.step) || !screen.buttonShown[At(action.step)]) return;
    ShowFeedback(screen, Verdict(screen, action.step));
  }

  void operator()(const Choose& action) const {
    // A choice speaks when it becomes selected, not when picked again.
    if (screen.finished || !screen.choiceShown || (action.choice != 1 && action.choice != 2) ||
        screen.choice == action.choice) {
      return;
    }
    screen.choice = action.choice;
    const ExerciseState& state = screen.exercise->state;
    ShowFeedback(screen, action.choice == 1 ? CanUseConverseVerdict(state)
                                            : CannotUseConverseVerdict(state));
  }

  void operator()(const EditField& action) const {
    if (screen.finished || action.field < 1 || action.field > 26) return;
    Change(screen.answers[At(action.field)], action.text);
  }

  void operator()(const ClickField& action) const {
    if (!screen.finished && action.field >= 1 && action.field <= 26) TakeMessageAway(screen);
  }

  // A list takes what is typed as it stands: no item is completed from a
  // beginning, since "n" is not yet an answer. Only an item typed in other
  // capitals ("Ne sont pas", as a phone's keyboard writes it) is that item.
  void operator()(const EditList& action) const {
    if (!ListTakesAnswers(action.list)) return;
    Text& answer = screen.lists[At(action.list)];
    Change(answer, action.text);
    for (const Text& item : ItemsOf(action.list)) {
      if (SameButForCapitals(answer, item)) answer = item;
    }
  }

  // Down and Up go through the items and stop at the ends; from text that is
  // no item, Down gives the first and Up the last.
  void operator()(const MoveInList& action) const {
    if (!ListTakesAnswers(action.list) || (action.by != 1 && action.by != -1)) return;
    const int count = static_cast<int>(ItemsOf(action.list).size());
    const int item = SelectedItem(screen, action.list);
    const int next =
        item < 0 ? (action.by > 0 ? 0 : count - 1) : std::clamp(item + action.by, 0, count - 1);
    Change(screen.lists[At(action.list)], ItemsOf(action.list)[At(next)]);
  }

  bool ListTakesAnswers(int list) const {
    if (screen.finished || (list != 1 && list != 2)) return false;
    return !(list == 1 && screen.signLocked);
  }

  // An answer changed takes the message away. An answer is one line: line
  // breaks in what was typed or pasted are left out, as a browser's field
  // does; then it is cut to its bound.
  void Change(Text& answer, const Text& typed) const {
    Text line;
    for (const char32_t c : typed) {
      if (c != U'\n' && c != U'\r') line += c;
      if (line.size() == kMaxAnswerLength) break;
    }
    const std::u32string_view kept = line;
    if (answer == kept) return;
    answer = kept;
    TakeMessageAway(screen);
  }
};

}  // namespace

bool HoldsUnfinishedWork(const Screen& screen) {
  const auto written = [](const Text& text) { return !text.empty(); };
  return !screen.finished && (std::any_of(screen.answers.begin(), screen.answers.end(), written) ||
                              std::any_of(screen.lists.begin(), screen.lists.end(), written));
}

std::vector<int> FieldsOf(int step) {
  std::vector<int> fields;
  if (!IsStep(step)) return fields;
  for (const FieldRun& run : kStepFields[At(step)]) {
    for (int field = run.first; field <= run.last; ++field) fields.push_back(field);
  }
  return fields;
}

int ListOf(int step) {
  return step == 4 ? 1 : step == 5 ? 2 : 0;
}

const std::array<Text, 2>& ItemsOf(int list) {
  return list == 1 ? kComparisonSigns : kConclusionWords;
}

std::optional<Action> ActionOfKey(std::string_view control, Key key) {
  const ControlRow* row = FindControl(control);
  if (row == nullptr) return std::nullopt;
  if (row->kind == Kind::Field && key == Key::Return) return Validate{row->step};
  if (row->kind != Kind::Combo) return std::nullopt;
  switch (key) {
    case Key::Return:
      return Validate{row->step};
    case Key::Down:
      return MoveInList{row->number, 1};
    case Key::Up:
      return MoveInList{row->number, -1};
  }
  return std::nullopt;
}

int SelectedItem(const Screen& screen, int list) {
  const auto& items = ItemsOf(list);
  const Text& text = screen.lists[At(list)];
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i] == text) return static_cast<int>(i);
  }
  return -1;
}

Screen Update(Screen screen, const Action& action) {
  screen.focus = {};
  // Nothing can be answered before the first exercise.
  if (!screen.exercise && !std::holds_alternative<NewExercise>(action)) return screen;
  std::visit(Apply{screen}, action);
  return screen;
}

}  // namespace paraline

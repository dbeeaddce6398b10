#include "session.h"

#include <algorithm>

#include "texts.h"

namespace paraline {
namespace {

std::size_t At(int index) {
  return static_cast<std::size_t>(index);
}

const ControlRow& RowOf(const Screen& screen, int control) {
  return screen.kind->Controls()[At(control)];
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
  screen.messageIsHint = false;
  screen.mascotShown = false;
  screen.message.clear();
  screen.lastCode = 0;
}

// Carries out a verdict: the mascot speaks, and an accepted answer moves the
// exercise on and takes the keyboard to what it revealed.
void ShowFeedback(Screen& screen, const Verdict& verdict) {
  const Outcome& outcome = *verdict.outcome;
  const ControlTable table = screen.kind->Controls();
  screen.mascotShown = true;
  if (!outcome.leadIn.empty()) screen.leadIn = outcome.leadIn;
  if (outcome.revealsStep != 0) ShowStep(screen, outcome.revealsStep, true);
  if (outcome.revealsChoice) screen.choiceShown = true;
  if (outcome.hidesValidateOf != 0) screen.buttonShown[At(outcome.hidesValidateOf)] = false;
  if (outcome.hidesChoice) screen.choiceShown = false;
  if (outcome.locksListOf != 0) screen.listLocked[At(outcome.locksListOf)] = true;
  screen.message = outcome.message;
  screen.messageIsHint = false;
  screen.lastCode = verdict.code;
  // The hints start again from the method at the next stage.
  if (outcome.accepts) {
    ++screen.stagesAccepted;
    screen.hintStage = -1;
    screen.hintLevel = 0;
  }
  if (outcome.finishes) screen.correctionOffered = true;
  // Said without the spaces that centre it in the bubble.
  const auto start = screen.message.find_first_not_of(U' ');
  Announce(screen, start == Text::npos ? Text() : screen.message.substr(start));

  if (outcome.revealsStep != 0) {
    screen.focus = FindRole(table, Role::Answer, outcome.revealsStep);
  } else if (outcome.revealsChoice) {
    screen.focus = FindRole(table, Role::Choice);
  } else if (outcome.finishes) {
    // What comes next is a new exercise, and no accepted answer is left
    // under the keyboard.
    screen.focus = FindRole(table, Role::NewExercise);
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
  const int steps = screen.kind->Steps();
  screen.answers.assign(screen.kind->Controls().size(), Text());
  screen.listLocked.assign(At(steps + 1), false);
  screen.rowShown.assign(At(steps + 1), false);
  screen.buttonShown.assign(At(steps + 1), false);
  screen.finished = false;
  screen.choiceShown = false;
  screen.choice = 0;
  screen.hintStage = -1;
  screen.hintLevel = 0;
  screen.correctionOffered = false;
  screen.correctionShown = false;
  screen.hintsAsked.assign(At(steps + 1), 0);
  screen.correctionBeforeEnd = false;
  screen.stagesAccepted = 0;
  screen.acceptedAnswers.assign(screen.kind->Controls().size(), Text());
  screen.typingNotes.assign(screen.kind->Controls().size(), Text());
}

// The lists' items are ASCII words and signs: their capitals are ASCII's.
bool SameButForCapitals(const Text& a, const Text& b) {
  const auto lower = [](char32_t c) { return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [&lower](char32_t x, char32_t y) { return lower(x) == lower(y); });
}

bool IsAnswer(const ControlRow& row) {
  return row.role == Role::Answer && (row.widget == Widget::Field || row.widget == Widget::List);
}

// Whether an answer may change now.
bool TakesAnswers(const Screen& screen, const ControlRow& row) {
  return !screen.finished && IsAnswer(row) &&
         !(row.widget == Widget::List && screen.listLocked[At(row.step)]);
}

// The stage the pupil is at: the step whose "valider" shows, or 0 for the
// choices; -1 when there is none.
int CurrentStage(const Screen& screen) {
  if (!screen.problem || screen.finished) return -1;
  if (screen.choiceShown) return 0;
  for (int step = 1; step <= screen.kind->Steps(); ++step) {
    if (screen.buttonShown[At(step)]) return step;
  }
  return -1;
}

// An answer changed takes a verdict away; a hint is what the pupil types
// from, so it stays, and comes back in place of a verdict that replaced it.
// An answer is one line: line breaks in what was typed or pasted are left
// out, as a browser's field does; then it is cut to its bound.
void Change(Screen& screen, int control, const Text& typed) {
  Text& answer = screen.answers[At(control)];
  Text line;
  for (const char32_t c : typed) {
    if (c != U'\n' && c != U'\r') line += c;
    if (line.size() == kMaxAnswerLength) break;
  }
  if (answer == line) return;
  answer = std::move(line);
  screen.typingNotes[At(control)].clear();
  const int stage = CurrentStage(screen);
  if (screen.helpOffered && stage >= 0 && stage == screen.hintStage && screen.hintLevel > 0) {
    screen.mascotShown = true;
    screen.message = screen.kind->Hint(*screen.problem, stage, screen.hintLevel);
    screen.messageIsHint = true;
    screen.lastCode = 0;
  } else {
    TakeMessageAway(screen);
  }
}

// An answer as it would be typed with its letters in capitals and no space
// between its digits: what a pupil who typed "b, g, r" or "541 856" meant.
Text Tidied(const Text& typed) {
  Text out;
  const auto digit = [](char32_t c) { return c >= U'0' && c <= U'9'; };
  for (std::size_t i = 0; i < typed.size(); ++i) {
    const char32_t c = typed[i];
    if (c == U' ' && !out.empty() && digit(out.back()) && i + 1 < typed.size() &&
        digit(typed[i + 1])) {
      continue;
    }
    out += c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c;
  }
  return out;
}

// A number typed with its unit after it ("6,2 cm"): the number alone, the
// unit having its own place; anything else as it is.
Text WithoutUnit(const Text& typed) {
  const auto unit = [](char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || c == U'\u00b2' || c == U' ';
  };
  std::size_t end = typed.size();
  while (end > 0 && unit(typed[end - 1])) --end;
  if (end == typed.size() || end == 0 || typed[end - 1] < U'0' || typed[end - 1] > U'9') {
    return typed;
  }
  return typed.substr(0, end);
}

// A step refused whose answers, tidied, would be taken: each answer refused
// only for its typing gets its note. The verdict stays the rules' own.
void NoteTyping(Screen& screen, int step) {
  const ControlTable table = screen.kind->Controls();
  Answers tidied = screen.answers;
  bool changed = false;
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i].step != step || table[i].widget != Widget::Field ||
        table[i].role != Role::Answer) {
      continue;
    }
    tidied[i] = table[i].takes == Takes::Decimal ? WithoutUnit(Tidied(screen.answers[i]))
                                                 : Tidied(screen.answers[i]);
    changed = changed || tidied[i] != screen.answers[i];
  }
  if (!changed || !screen.kind->Judge(*screen.problem, step, tidied).outcome->accepts) return;
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (tidied[i] == screen.answers[i]) continue;
    Text letters = screen.answers[i];
    for (char32_t& c : letters) c = c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c;
    const std::u32string_view note = tidied[i] != Tidied(screen.answers[i]) ? kWithoutUnit
                                     : letters != screen.answers[i]         ? kInCapitals
                                                                            : kWithoutSpaces;
    screen.typingNotes[i] = Text(note) + tidied[i];
    // Said with the verdict, for a pupil who does not see the note.
    screen.announcement += U" " + screen.typingNotes[i] + U".";
  }
}

// Where Return in an answer goes: the step's next empty answer in reading
// order (the table's), or its first empty one when none comes after; -1 when
// the step has none, and Return validates it.
int EmptyAnswerAfter(const Screen& screen, int control) {
  const ControlTable table = screen.kind->Controls();
  const int step = table[At(control)].step;
  int first = -1;
  for (const ControlRow& row : table) {
    const int index = static_cast<int>(IndexOf(table, row));
    if (!IsAnswer(row) || row.step != step || !screen.answers[At(index)].empty()) continue;
    if (index > control) return index;
    if (first < 0) first = index;
  }
  return first;
}

void Validate(Screen& screen, int step) {
  // Only a button on screen can be pressed.
  if (step < 1 || step > screen.kind->Steps() || !screen.buttonShown[At(step)]) return;
  const Verdict verdict = screen.kind->Judge(*screen.problem, step, screen.answers);
  ShowFeedback(screen, verdict);
  if (!verdict.outcome->accepts) {
    NoteTyping(screen, step);
    return;
  }
  const ControlTable table = screen.kind->Controls();
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (IsAnswer(table[i]) && table[i].step == step) screen.acceptedAnswers[i] = screen.answers[i];
  }
}

void Choose(Screen& screen, const ControlRow& row) {
  // A choice speaks when it becomes selected, not when picked again.
  if (screen.finished || !screen.choiceShown || screen.choice == row.number) return;
  screen.choice = row.number;
  ShowFeedback(screen, screen.kind->JudgeChoice(*screen.problem, row.number));
}

// A list takes what is typed as it stands: no item is completed from a
// beginning, since "n" is not yet an answer. Only an item typed in other
// capitals ("Ne sont pas", as a phone's keyboard writes it) is that item.
void EditList(Screen& screen, int control, const Text& typed) {
  const ControlRow& row = RowOf(screen, control);
  Change(screen, control, typed);
  Text& answer = screen.answers[At(control)];
  for (const Text& item : screen.kind->ItemsOf(row)) {
    if (SameButForCapitals(answer, item)) answer = item;
  }
}

// Down and Up go through the items and stop at the ends; from text that is
// no item, Down gives the first and Up the last.
void MoveInList(Screen& screen, int control, int by) {
  const ControlRow& row = RowOf(screen, control);
  const auto items = screen.kind->ItemsOf(row);
  const int count = static_cast<int>(items.size());
  const int item = SelectedItem(screen, row);
  const int next = item < 0 ? (by > 0 ? 0 : count - 1) : std::clamp(item + by, 0, count - 1);
  Change(screen, control, items[At(next)]);
}

// The next hint for the stage at hand, up to the last level, which repeats;
// said where the mascot speaks.
void GiveHint(Screen& screen) {
  const int stage = CurrentStage(screen);
  if (stage < 0 || !screen.helpOffered) return;
  if (stage != screen.hintStage) screen.hintLevel = 0;
  screen.hintStage = stage;
  screen.hintLevel = std::min(screen.hintLevel + 1, screen.kind->HintLevels());
  ++screen.hintsAsked[At(stage)];
  screen.mascotShown = true;
  screen.message = screen.kind->Hint(*screen.problem, stage, screen.hintLevel);
  screen.messageIsHint = true;
  screen.lastCode = 0;
  Announce(screen, screen.message);
  if (screen.hintLevel == screen.kind->HintLevels()) screen.correctionOffered = true;
}

void OpenCorrection(Screen& screen) {
  if (!screen.finished) screen.correctionBeforeEnd = true;
  screen.correctionShown = true;
  // The keyboard, and a screen reader with it, goes to the solution's heading.
  screen.focus = FindRole(screen.kind->Controls(), Role::Solution);
}

// Where a homework counts the exercise, opening its correction early costs
// it: the pupil is asked first.
void ShowCorrection(Screen& screen, int control) {
  if (!screen.correctionOffered || !screen.helpOffered) return;
  if (screen.correctionShown) {
    // The control that opened it closes it, and keeps the keyboard.
    screen.correctionShown = false;
    return;
  }
  if (screen.series.correctionWithdraws && !screen.finished && !screen.correctionBeforeEnd) {
    screen.askedBy = control;
  } else {
    OpenCorrection(screen);
  }
}

void Quit(Screen& screen) {
  // Back to the start, the screen reader's count going on.
  Screen start = StartScreen(*screen.kind);
  start.announcements = screen.announcements;
  start.helpOffered = screen.helpOffered;
  start.series = screen.series;
  start.quitting = true;
  start.focus = FindRole(start.kind->Controls(), Role::NewExercise);
  screen = std::move(start);
}

// Typed answers are not thrown away without asking, whether the pupil
// leaves or asks for another exercise; with nothing typed, or in a homework
// that keeps them, it happens at once.
bool AsksFirst(Screen& screen, int control) {
  if (!HoldsUnfinishedWork(screen) || screen.series.workKept) return false;
  screen.askedBy = control;
  return true;
}

// Where an arrow key on a choice takes the keyboard: the next choice, or the
// one before, round. Moving never chooses: a choice is judged the moment it is
// made, and a key pressed to move must not bring a verdict.
int ChoiceAfter(const Screen& screen, const ControlRow& row, int by) {
  const ControlTable table = screen.kind->Controls();
  std::vector<int> choices;
  for (const ControlRow& other : table) {
    if (other.role == Role::Choice) choices.push_back(static_cast<int>(IndexOf(table, other)));
  }
  const auto here =
      std::find(choices.begin(), choices.end(), static_cast<int>(IndexOf(table, row)));
  const int count = static_cast<int>(choices.size());
  const int at = static_cast<int>(here - choices.begin());
  return choices[At((at + by + count) % count)];
}

void Press(Screen& screen, const ControlRow& row, const Draw& numbers) {
  const int control = static_cast<int>(IndexOf(screen.kind->Controls(), row));
  switch (row.role) {
    case Role::NewExercise:
      if (screen.series.exercisesOffered && !AsksFirst(screen, control)) {
        screen = Open(std::move(screen), DrawExerciseNumber(numbers));
      }
      break;
    case Role::Quit:
      if (!AsksFirst(screen, control)) Quit(screen);
      break;
    case Role::Validate:
      if (screen.problem) Validate(screen, row.step);
      break;
    case Role::Hint:
      GiveHint(screen);
      break;
    case Role::Correction:
      ShowCorrection(screen, control);
      break;
    default:
      break;
  }
}

}  // namespace

Screen StartScreen(const ExerciseKind& kind) {
  Screen screen;
  screen.kind = &kind;
  ResetExercise(screen);
  return screen;
}

Screen WithKind(Screen screen, const ExerciseKind& kind) {
  Screen turned = StartScreen(kind);
  turned.helpOffered = screen.helpOffered;
  turned.series = screen.series;
  turned.announcements = screen.announcements;
  return turned;
}

Screen Open(Screen screen, std::uint32_t number) {
  ResetExercise(screen);
  screen.focus = -1;
  screen.keyTaken = false;
  screen.askedBy = -1;
  screen.quitting = false;
  screen.number = number;
  // Nothing of the last exercise is said over this one.
  TakeMessageAway(screen);
  screen.problem = screen.kind->Open(number);
  ShowStep(screen, 1, true);
  screen.focus = FindRole(screen.kind->Controls(), Role::Answer, 1);
  Announce(screen, screen.kind->Question(*screen.problem));
  return screen;
}

Screen Update(Screen screen, const Event& event, const Draw& numbers) {
  screen.focus = -1;
  screen.keyTaken = false;
  screen.quitting = false;
  // A question is answered by the next event, or goes with it.
  const int askedBy = screen.askedBy;
  screen.askedBy = -1;
  const ControlTable table = screen.kind->Controls();
  if (event.control < 0 || At(event.control) >= table.size()) return screen;
  const ControlRow& row = table[At(event.control)];
  const bool isList = row.widget == Widget::List;
  // Nothing can be answered before the first exercise.
  const bool answering = screen.problem && TakesAnswers(screen, row);
  switch (event.what) {
    case What::Press:
      if (row.widget == Widget::Button) Press(screen, row, numbers);
      break;
    case What::Choose:
      if (screen.problem && row.role == Role::Choice) Choose(screen, row);
      break;
    case What::Edit:
      if (!answering) break;
      if (isList) {
        EditList(screen, event.control, event.text);
      } else {
        Change(screen, event.control, event.text);
      }
      break;
    case What::Click:
      // A hint stays while the pupil goes to the field it speaks of; it goes
      // once they write.
      if (answering && !isList && !screen.messageIsHint) TakeMessageAway(screen);
      break;
    case What::Return:
      // Return presses a button, and in an answer validates its step in one
      // press.
      if (row.widget == Widget::Button) {
        screen.keyTaken = true;
        Press(screen, row, numbers);
      } else if (IsAnswer(row)) {
        // Never a verdict on a half-filled row: Return moves on to what is
        // still empty, and validates once nothing is.
        screen.keyTaken = true;
        if (!screen.problem || screen.finished) break;
        const int next = EmptyAnswerAfter(screen, event.control);
        if (next >= 0) {
          screen.focus = next;
        } else {
          Validate(screen, row.step);
        }
      }
      break;
    case What::Down:
    case What::Up:
    case What::PageDown:
    case What::PageUp:
    case What::Left:
    case What::Right: {
      const bool forward =
          event.what == What::Down || event.what == What::PageDown || event.what == What::Right;
      const bool sideways = event.what == What::Left || event.what == What::Right;
      if (row.widget == Widget::Choice) {
        // On the choices every arrow moves the keyboard, and only that.
        if (event.what == What::PageDown || event.what == What::PageUp) break;
        screen.keyTaken = true;
        screen.focus = ChoiceAfter(screen, row, forward ? 1 : -1);
      } else if (isList && IsAnswer(row) && !sideways) {
        // In a list that is not open, Down and Up, PageDown and PageUp give
        // its next or previous item, stopping at the ends; Left and Right
        // move in its text.
        screen.keyTaken = true;
        if (answering) MoveInList(screen, event.control, forward ? 1 : -1);
      }
      break;
    }
    case What::Confirm:
      if (askedBy != event.control) break;
      if (row.role == Role::Quit) Quit(screen);
      if (row.role == Role::NewExercise)
        screen = Open(std::move(screen), DrawExerciseNumber(numbers));
      if (row.role == Role::Correction) OpenCorrection(screen);
      break;
    case What::Dismiss:
      // The keyboard goes back to what asked.
      if (askedBy == event.control) screen.focus = event.control;
      break;
  }
  return screen;
}

Standing StandingOf(const Screen& screen) {
  Standing standing;
  if (!screen.problem) return standing;
  standing.number = screen.number;
  standing.stagesAccepted = screen.stagesAccepted;
  standing.choice = screen.choice;
  standing.acceptedAnswers = screen.acceptedAnswers;
  standing.answers = screen.answers;
  standing.hintsAsked = screen.hintsAsked;
  standing.correctionBeforeEnd = screen.correctionBeforeEnd;
  return standing;
}

Screen Resume(Screen screen, const Standing& standing) {
  if (standing.number < kFirstExerciseNumber || standing.number > kLastExerciseNumber) {
    return screen;
  }
  screen = Open(std::move(screen), standing.number);
  const ControlTable table = screen.kind->Controls();
  const auto given = [](const Answers& answers, std::size_t i) {
    return i < answers.size() ? answers[i] : Text();
  };
  // Each accepted stage again, as the pupil did it: the step's answers as
  // accepted, then its "valider", or the choice made.
  while (screen.stagesAccepted < standing.stagesAccepted) {
    const int before = screen.stagesAccepted;
    const int stage = CurrentStage(screen);
    if (stage < 0) break;
    if (stage == 0) {
      const int choice =
          standing.choice < 1 ? -1 : FindRole(table, Role::Choice, -1, standing.choice);
      if (choice < 0) break;
      Choose(screen, table[At(choice)]);
    } else {
      for (std::size_t i = 0; i < table.size(); ++i) {
        if (!IsAnswer(table[i]) || table[i].step != stage) continue;
        if (table[i].widget == Widget::List) {
          EditList(screen, static_cast<int>(i), given(standing.acceptedAnswers, i));
        } else {
          Change(screen, static_cast<int>(i), given(standing.acceptedAnswers, i));
        }
      }
      Validate(screen, stage);
    }
    if (screen.stagesAccepted == before) break;
  }
  // Then what was typed since, wherever it may still change.
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (!TakesAnswers(screen, table[i])) continue;
    if (table[i].widget == Widget::List) {
      EditList(screen, static_cast<int>(i), given(standing.answers, i));
    } else {
      Change(screen, static_cast<int>(i), given(standing.answers, i));
    }
  }
  if (standing.hintsAsked.size() == screen.hintsAsked.size()) {
    for (std::size_t i = 0; i < screen.hintsAsked.size(); ++i) {
      screen.hintsAsked[i] = std::max(0, standing.hintsAsked[i]);
    }
  }
  screen.correctionBeforeEnd = standing.correctionBeforeEnd;
  // The keyboard goes where the pupil was working: the step's first empty
  // answer, or its first.
  const int stage = CurrentStage(screen);
  if (stage > 0) {
    screen.focus = FindRole(table, Role::Answer, stage);
    for (std::size_t i = 0; i < table.size(); ++i) {
      if (IsAnswer(table[i]) && table[i].step == stage && screen.answers[i].empty()) {
        screen.focus = static_cast<int>(i);
        break;
      }
    }
  } else if (stage == 0) {
    screen.focus = FindRole(table, Role::Choice);
  }
  return screen;
}

bool ReturnValidates(const Screen& screen, const ControlRow& row) {
  return IsAnswer(row) &&
         EmptyAnswerAfter(screen, static_cast<int>(IndexOf(screen.kind->Controls(), row))) < 0;
}

std::optional<Question> QuestionOf(const Screen& screen) {
  if (screen.askedBy < 0) return std::nullopt;
  if (RowOf(screen, screen.askedBy).role == Role::Correction) {
    return Question{Text(platform::kEarlyCorrectionQuestion), Text(platform::kEarlyCorrectionOpen),
                    Text(platform::kEarlyCorrectionKeep), screen.askedBy};
  }
  return Question{Text(kQuitQuestion), Text(kQuitAbandon), Text(kQuitContinue), screen.askedBy};
}

bool HoldsUnfinishedWork(const Screen& screen) {
  return !screen.finished && std::any_of(screen.answers.begin(), screen.answers.end(),
                                         [](const Text& text) { return !text.empty(); });
}

int SelectedItem(const Screen& screen, const ControlRow& list) {
  const auto items = screen.kind->ItemsOf(list);
  const Text& text = screen.answers[IndexOf(screen.kind->Controls(), list)];
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i] == text) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace paraline

// A tutoring session: one pupil working through exercises, one action at a
// time. It is what every face of the program shows and nothing else: a face
// forwards what the pupil does as an Action, Update gives the new Screen, and
// the face renders that Screen (see View). Every rule about what shows when,
// what the mascot says and where the keyboard goes lives here.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "kinds/parallel_lines/checks.h"
#include "kinds/parallel_lines/exercise.h"

namespace paraline {

// No answer is longer than seven characters; an answer keeps at most this
// many, so that a huge paste costs nothing, and anything this long is wrong
// whether cut or not.
inline constexpr std::size_t kMaxAnswerLength = 100;

// What the pupil can do.
struct NewExercise {  // "Nouvelle consigne", or a number asked for
  std::uint32_t number;
};
struct Validate {  // a step's "valider", or Return in its row
  int step;        // 1 to 5
};
struct Choose {  // one of the two choices about the converse
  int choice;    // 1: the converse can be used; 2: it cannot
};
struct EditField {  // an answer field's text changed
  int field;        // 1 to 26
  Text text;
};
struct ClickField {  // a click into an answer field
  int field;
};
struct EditList {  // the text of a list changed, typed or picked
  int list;        // 1: the sign of step 4; 2: the conclusion of step 5
  Text text;
};
struct MoveInList {  // Down or Up in a list, its popup closed
  int list;
  int by;  // +1: the next item; -1: the one before
};
using Action =
    std::variant<NewExercise, Validate, Choose, EditField, ClickField, EditList, MoveInList>;

// The keys that do the same in every face, whatever its toolkit would do.
enum class Key { Return, Down, Up };

// What a key does in a control, by design name; nothing when the key is left
// to the face (typing, Tab, opening a list's popup and moving in it). Return
// in an answer field or a list validates its step in one press; Down and Up in
// a list give its next or previous item, as a list that is not open does.
std::optional<Action> ActionOfKey(std::string_view control, Key key);

// Everything the screen shows, and the pupil's answers as they stand.
struct Screen {
  std::optional<Exercise> exercise;  // none before the first
  std::uint32_t number = 0;          // the exercise's number, 0 before the first
  AnswerTexts answers;               // indexed 1 to 26
  std::array<Text, 3> lists;         // indexed 1 (sign) and 2 (conclusion)
  // Once step 4 is accepted, its sign is the one the later steps stand on.
  bool signLocked = false;
  // Once step 5 is accepted, the exercise stands as it was judged: no answer
  // changes until a new exercise.
  bool finished = false;
  std::array<bool, 6> rowShown{};     // indexed by step, 1 to 5
  std::array<bool, 6> buttonShown{};  // indexed by step, 1 to 5
  bool choiceShown = false;
  int choice = 0;  // the choice selected: 0 for none, 1 or 2
  Text leadIn;     // the words before the conclusion
  bool mascotShown = false;
  Text message;
  FeedbackCode lastCode = 0;  // the feedback of the last press; 0 once edited
  // The control that takes the keyboard after this action, by design name;
  // empty leaves it where it is.
  std::string_view focus;
  // What a screen reader says of its own accord: the question of a new
  // exercise, then each message of the mascot, even the same one again. The
  // count goes up at each, so that a face knows when to say it.
  Text announcement;
  std::uint32_t announcements = 0;
};

// An index into the screen's arrays (answers, lists, rows, buttons), which
// count from 1 as the controls' numbers do.
constexpr std::size_t At(int index) {
  return static_cast<std::size_t>(index);
}

// The screen after one action of the pupil.
Screen Update(Screen screen, const Action& action);

// Whether the pupil has written anything in an exercise not yet finished:
// what a new one would throw away.
bool HoldsUnfinishedWork(const Screen& screen);

// The answer fields of a step, in order.
std::vector<int> FieldsOf(int step);

// The list of a step's row (1 for step 4, 2 for step 5), or 0 for none.
int ListOf(int step);

// The items of a list (1: the signs; 2: the conclusion's words), in order.
const std::array<Text, 2>& ItemsOf(int list);

// The item of a list that its text names, to the letter; -1 for none. Typed
// text that names an item but for its capitals is that item already (see
// EditList).
int SelectedItem(const Screen& screen, int list);

// A session that draws its own exercise numbers for "Nouvelle consigne".
class Tutor {
 public:
  explicit Tutor(Draw numbers) : numbers_(std::move(numbers)) {}
  const Screen& screen() const { return screen_; }
  void Do(const Action& action) { screen_ = Update(std::move(screen_), action); }
  // A new exercise of a random number.
  void DoNewExercise() { Do(NewExercise{DrawExerciseNumber(numbers_)}); }

 private:
  Draw numbers_;
  Screen screen_;
};

}  // namespace paraline

// A tutoring session: one pupil working through exercises of one kind, one
// event at a time. It is what every face of the program shows and nothing
// else: a face reports what the pupil did to which control as an Event,
// Update gives the new Screen, and the face renders that Screen (see View).
// Every rule about what a control does, what shows when, what the mascot says
// and where the keyboard goes lives here.
#pragma once

#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "kind.h"

namespace paraline {

// No answer is longer than seven characters; an answer keeps at most this
// many, so that a huge paste costs nothing, and anything this long is wrong
// whether cut or not.
inline constexpr std::size_t kMaxAnswerLength = 100;

// What the pupil did to a control.
enum class What {
  Press,   // a button pressed
  Choose,  // a choice that became selected
  Edit,    // an answer's text changed, typed or picked; text is the new text
  Click,   // a click or tap into an answer
  // The keys that do the same in every face, whatever its toolkit would do;
  // a key the session does not take is left to the toolkit.
  Return,
  Down,
  Up,
  PageDown,
  PageUp,
  Left,
  Right,
  // The pupil's answer to the question the screen asks (see askedBy): yes,
  // or no (the default, and Escape).
  Confirm,
  Dismiss,
};

// What a face calls each of them, in the order above: the page's names, its
// keys' as the browser names them.
inline constexpr std::u32string_view kWhatNames[] = {
    U"press",    U"choose", U"edit",      U"click",      U"Enter",   U"ArrowDown", U"ArrowUp",
    U"PageDown", U"PageUp", U"ArrowLeft", U"ArrowRight", U"confirm", U"dismiss"};
static_assert(std::size(kWhatNames) == static_cast<std::size_t>(What::Dismiss) + 1);

struct Event {
  int control;  // the index of the control in the kind's table
  What what;
  Text text = {};
};

// Everything the screen shows, and the pupil's answers as they stand.
struct Screen {
  const ExerciseKind* kind = nullptr;
  std::shared_ptr<const Problem> problem;  // none before the first exercise
  std::uint32_t number = 0;                // the exercise's number, 0 before the first
  Answers answers;                         // by control; empty for what takes none
  // A list locked once its step's answer stands: the accepted comparison is
  // the one the later steps stand on. By step.
  std::vector<bool> listLocked;
  // Once the last step is accepted, the exercise stands as it was judged: no
  // answer changes until a new exercise.
  bool finished = false;
  std::vector<bool> rowShown;     // by step, from 1
  std::vector<bool> buttonShown;  // by step, from 1
  bool choiceShown = false;
  int choice = 0;  // the choice selected: 0 for none
  Text leadIn;     // the words an accepted answer wrote
  bool mascotShown = false;
  Text message;
  int lastCode = 0;  // the verdict of the last press; 0 once an answer changed
  // The control that takes the keyboard after this event, as its index in
  // the table; -1 leaves it where it is.
  int focus = -1;
  // What a screen reader says of its own accord: the question of a new
  // exercise, then each message of the mascot, even the same one again. The
  // count goes up at each, so that a face knows when to say it.
  Text announcement;
  std::uint32_t announcements = 0;
  // Help asked for: the stage the hints are about (a step, 0 for the
  // choices, -1 for none yet), the last level given, and whether the
  // message is a hint.
  int hintStage = -1;
  int hintLevel = 0;
  bool messageIsHint = false;
  // The worked solution: offered once the exercise is finished or the last
  // hint of a stage given, and shown once asked for.
  bool correctionOffered = false;
  bool correctionShown = false;
  // What a teacher's platform may be told, and nothing else: the hints asked
  // at each stage (0 for the choices, then the steps), and whether the
  // worked solution was opened before the exercise was finished.
  std::vector<int> hintsAsked;
  bool correctionBeforeEnd = false;
  // Whether hints and the worked solution are offered at all: a teacher may
  // set a series without them. Kept from one exercise to the next.
  bool helpOffered = true;
  // The stages accepted so far, in the exercise's order (the choices count as
  // one), and each accepted step's answers as they stood when accepted: what
  // brings the screen back (see Resume).
  int stagesAccepted = 0;
  Answers acceptedAnswers;
  // The last event was a key the session acted on: the face does nothing
  // more with it.
  bool keyTaken = false;
  // A press that would lose something asks first (see QuestionOf): the
  // control pressed, whose question is on screen, or -1. "Quitter" or
  // "Nouvelle consigne" over unfinished work asks whether to abandon the
  // exercise; in a homework, the correction before the end whether to open
  // it. The face reports the answer as Confirm or Dismiss to that control.
  int askedBy = -1;
  // The pupil asked to leave: a face closes, or goes back to its start.
  bool quitting = false;
  // A note beside an answer refused only for the way it was typed ("En
  // majuscules : B"), by control; empty for none. It goes once that answer
  // changes.
  std::vector<Text> typingNotes;
  // What a homework series changes while it runs (see homework.h); kept from
  // one exercise to the next, and when the pupil leaves.
  struct SeriesRules {
    bool exercisesOffered = true;      // "Nouvelle consigne" shown
    bool workKept = false;             // leaving loses nothing: no question
    bool correctionWithdraws = false;  // the early correction costs the exercise
    bool operator==(const SeriesRules&) const = default;
  };
  SeriesRules series;
};

// A session of a kind with nothing on screen, as at start.
Screen StartScreen(const ExerciseKind& kind);

// The screen after one event; numbers draws the number of a new exercise.
Screen Update(Screen screen, const Event& event, const Draw& numbers);

// The screen with the exercise of a number, as if the pupil had asked for it.
Screen Open(Screen screen, std::uint32_t number);

// The same session turned to another kind, with nothing on screen: what the
// session keeps from one exercise to the next (help offered, a series'
// rules, what was said) stays.
Screen WithKind(Screen screen, const ExerciseKind& kind);

// Where a pupil stands in an exercise: enough to bring its screen back
// another day, as a learning platform keeps it between two visits.
struct Standing {
  std::uint32_t number = 0;
  int stagesAccepted = 0;
  int choice = 0;           // the choice made, 0 for none
  Answers acceptedAnswers;  // by control; what each accepted step was accepted with
  Answers answers;          // by control; as they stand
  std::vector<int> hintsAsked;
  bool correctionBeforeEnd = false;
};

Standing StandingOf(const Screen& screen);

// The screen of a standing, as the pupil left it: the exercise opened, its
// accepted stages replayed as events, then the answers typed since put
// back. What does not fit the exercise (a stage that is not accepted again,
// an answer to no control, a number of no exercise) is left out.
Screen Resume(Screen screen, const Standing& standing);

// The question a screen asks, with its two answers: yes, and no (the
// default); none when it asks nothing.
struct Question {
  Text text;
  Text yes;
  Text no;
  int control = -1;  // the control to tell the answer to
};
std::optional<Question> QuestionOf(const Screen& screen);

// Whether Return in an answer validates its step (nothing of the step is
// empty) rather than moving on, so that a phone's key can say which.
bool ReturnValidates(const Screen& screen, const ControlRow& row);

// Whether the pupil has written anything in an exercise not yet finished:
// what a new one, or leaving, would throw away.
bool HoldsUnfinishedWork(const Screen& screen);

// The item of a list that its text names, to the letter; -1 for none. Typed
// text that names an item but for its capitals is that item already.
int SelectedItem(const Screen& screen, const ControlRow& list);

// A session that draws its own exercise numbers for a new exercise.
class Tutor {
 public:
  Tutor(const ExerciseKind& kind, Draw numbers)
      : numbers_(std::move(numbers)), screen_(StartScreen(kind)) {}
  const ExerciseKind& kind() const { return *screen_.kind; }
  const Screen& screen() const { return screen_; }
  void Do(const Event& event) { screen_ = Update(std::move(screen_), event, numbers_); }
  void Open(std::uint32_t number) { screen_ = paraline::Open(std::move(screen_), number); }
  // An exercise of another kind (or of the same).
  void Open(const ExerciseKind& kind, std::uint32_t number) {
    if (&kind != screen_.kind) screen_ = WithKind(std::move(screen_), kind);
    Open(number);
  }
  void UseKind(const ExerciseKind& kind) {
    if (&kind != screen_.kind) screen_ = WithKind(std::move(screen_), kind);
  }
  void Resume(const Standing& standing) {
    screen_ = paraline::Resume(std::move(screen_), standing);
  }
  void OfferHelp(bool offered) { screen_.helpOffered = offered; }
  // An exercise drawn at random, as "Nouvelle consigne" opens one.
  void OpenAny() { screen_ = paraline::Open(std::move(screen_), DrawExerciseNumber(numbers_)); }
  void FollowSeries(const Screen::SeriesRules& rules) { screen_.series = rules; }

 private:
  Draw numbers_;
  Screen screen_;
};

}  // namespace paraline

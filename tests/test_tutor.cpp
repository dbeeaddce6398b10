// The tutoring session without any display: scripts of the pupil's actions
// with what the screen must show after each one, a long random walk that keeps
// the screen consistent, and the numbered exercises that every face shares.
//
// Long form: PARALINE_WALK_ACTIONS, PARALINE_WALK_SEED (to replay a walk).
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>
#include <map>
#include <random>
#include <set>

#include "fixtures.h"
#include "key_table.h"
#include "kinds/kinds.h"
#include "kinds/parallel_lines/kind.h"
#include "kinds/parallel_lines/teaching.h"
#include "tutor/address.h"
#include "tutor/session.h"
#include "tutor/view.h"

using namespace paraline;

namespace {

// The pupil's actions of the scripts below, each told to the session as what
// was done to which control, the controls known by their design names.
struct NewExercise {  // a number asked for
  // Handed to Open unchanged; the scripts take it from NumberOf and the random walk from
  // DrawExerciseNumber.
  std::uint32_t number;
};
struct Validate {  // a step's "valider"
  // Counted from 1, while Update names the control Button(step-1), so step 1 presses Button0 and
  // step 5 presses Button4; the conclusion (step 6) sits in row 5 and is judged by that same
  // Button4.
  int step;
};
struct Choose {  // RadioButton1 or 2
  // Turned into RadioButton1 or RadioButton2 by Update; any other value names a control Control
  // cannot find.
  int choice;
};
struct EditField {  // Edit1 to Edit26
  // The number in the control's name, so 13 is Edit13; the text goes to the session as typed, and
  // the session may strip line breaks or cut it (see anAnswerIsOneLine).
  int field;
  Text text;
};
// Only reported as a click on Edit<field>; the scripts show it silences the mascot like an edit
// does, except on a finished exercise.
struct ClickField {
  int field;
};
struct EditList {  // Box1 (the sign) or Box2 (the conclusion)
  // 1 is the sign list (Box1), 2 the conclusion list (Box2); the walk and the scripts use no other
  // value.
  int list;
  Text text;
};
struct MoveInList {  // Down (+1) or Up (-1) in a list
  int list;
  // Only its sign counts: any positive value is Down, zero or less is Up.
  int by;
};
using Action =
    std::variant<NewExercise, Validate, Choose, EditField, ClickField, EditList, MoveInList>;

// Built once when the program starts; every control index in this test, from Control, the answers
// vector or a screen's focus, is a position in this table.
const ControlTable kTable = ParallelLines().Controls();

// Ends the whole test run with qFatal on an unknown name, so a misspelt name in a script stops at
// once instead of driving some other control.
int Control(const QString& name) {
  const ControlRow* row = FindNamed(kTable, name.toStdString());
  if (row == nullptr) qFatal("no control %s", qPrintable(name));
  // The row's position in kTable, which is also the index of the control in the Screen's
  // per-control vectors such as answers.
  return static_cast<int>(IndexOf(kTable, *row));
}

// The reverse of Control; the index is not checked, so callers pass only a focus they have already
// checked is 0 or more.
QString NameOf(int control) {
  const std::string_view name = kTable[static_cast<std::size_t>(control)].name;
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// The screen before any exercise: it has no problem, so scripts first play "new" and the random
// walk opens an exercise whenever none is open.
Screen Blank() {
  return StartScreen(ParallelLines());
}

// Turns one scripted action into what a face would report: an Event on a named control, passed to
// the session's own Update. Opening an exercise is the exception and goes through Open directly.
Screen Update(Screen screen, const Action& action) {
  // No script draws a number of its own.
  static const Draw kNoDraw = [](int) { return 0; };
  // Moves the captured screen into the session, so it is called at most once for each action.
  const auto event = [&screen](const QString& name, What what, Text text = {}) {
    return paraline::Update(std::move(screen), Event{Control(name), what, std::move(text)},
                            kNoDraw);
  };
  // Going through Open and not the "demarrer" button skips the question asked over typed work,
  // which quitterAsksBeforeDroppingTypedWork tests on its own.
  if (const auto* open = std::get_if<NewExercise>(&action)) return Open(screen, open->number);
  if (const auto* press = std::get_if<Validate>(&action)) {
    // Step K's button is Button(K-1): Validate{1} presses Button0 and Validate{5} presses Button4.
    return event(QString("Button%1").arg(press->step - 1), What::Press);
  }
  if (const auto* choose = std::get_if<Choose>(&action)) {
    return event(QString("RadioButton%1").arg(choose->choice), What::Choose);
  }
  if (const auto* edit = std::get_if<EditField>(&action)) {
    return event(QString("Edit%1").arg(edit->field), What::Edit, edit->text);
  }
  if (const auto* click = std::get_if<ClickField>(&action)) {
    return event(QString("Edit%1").arg(click->field), What::Click);
  }
  if (const auto* edit = std::get_if<EditList>(&action)) {
    return event(QString("Box%1").arg(edit->list), What::Edit, edit->text);
  }
  const auto& move = std::get<MoveInList>(action);
  // Reached only when every other alternative failed to match, so std::get cannot throw here.
  return event(QString("Box%1").arg(move.list), move.by > 0 ? What::Down : What::Up);
}

// Dereferences the open problem, so it is called only after an exercise has been opened.
const ExerciseState& StateOf(const Screen& screen) {
  return ExerciseOf(*screen.problem).state;
}
// The answers are indexed by control, the same index as kTable, so the design name Edit<field> is
// looked up first.
const Text& FieldText(const Screen& screen, int field) {
  return screen.answers[static_cast<std::size_t>(Control(QString("Edit%1").arg(field)))];
}
const Text& ListText(const Screen& screen, int list) {
  return screen.answers[static_cast<std::size_t>(Control(QString("Box%1").arg(list)))];
}
// Reads the lock flag at index 4 of listLocked; the summaries and the invariants take this flag as
// the lock on the sign.
bool SignLocked(const Screen& screen) {
  return screen.listLocked[4];
}

// Converts UTF-32 session text to a QString so it can be compared with QCOMPARE and printed on
// failure; T goes the other way.
QString Q(std::u32string_view text) {
  return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}
Text T(const QString& text) {
  return text.toStdU32String();
}

// Cross-multiplies so no division is needed: lengths 2, 3, 4, 6 in field order give 2×6 = 3×4,
// parallel; 2, 3, 4, 7 give 14 against 12, not parallel.
bool Parallel(const ExerciseState& s) {
  return s.LenP0P1 * s.LenP0P4 == s.LenP0P2 * s.LenP0P3;
}

// The first exercise number of the wanted kind.
std::uint32_t NumberOf(bool parallel) {
  // Has no upper bound and returns at the first number whose exercise has the wanted answer.
  for (std::uint32_t n = kFirstExerciseNumber;; ++n) {
    if (Parallel(NumberedExercise(n).state) == parallel) return n;
  }
}

// The right answer of one step, as the pupil's actions: 1 to 4 are the answer
// rows, pressed; 5 is the choice about the converse; 6 the conclusion, pressed.
// The answers are the exercise's own, which its hints give.
std::vector<Action> RightAnswer(const ExerciseState& s, int step, bool press = true) {
  // Steps 1 to 4 are cast straight to Stage, so the first four stages carry the values 1 to 4;
  // step 5 is the choice about the converse and anything above it the conclusion.
  const Stage stage = step <= 4   ? static_cast<Stage>(step)
                      : step == 5 ? Stage::Choice
                                  : Stage::Conclusion;
  // The session's own right answer for the stage, so the test follows the exercise's own rules
  // rather than a second copy of them.
  const StageAnswer answer = paraline::RightAnswer(s, stage);
  std::vector<Action> actions;
  // Fields are filled before any list item, choice or press, so the press is judged on a complete
  // row.
  for (const auto& [field, text] : answer.fields) actions.push_back(EditField{field, text});
  // Step 4's list item is the comparison sign in Box1; any other step's item goes to the
  // conclusion in Box2.
  if (!answer.listItem.empty()) actions.push_back(EditList{step == 4 ? 1 : 2, answer.listItem});
  // A stage answered by a radio button needs no press, because the choice is itself the answer;
  // only stages without a choice end with a press, and only when press is set (the "fill" verb
  // turns it off).
  if (answer.choice != 0) {
    actions.push_back(Choose{answer.choice});
  } else if (press) {
    // The conclusion (step 6) is sent through step 5's button, since the conclusion is part of row
    // 5.
    actions.push_back(Validate{step == 6 ? 5 : step});
  }
  return actions;
}

// The screen in a few words, for tables: shown rows and buttons, the choices,
// what the mascot says (its feedback code), the sign when locked, and where
// the keyboard goes.
QString Summary(const Screen& screen) {
  // Rows and buttons are read from index 1 to 5, one per step, and written as digits: rows 1 to 4
  // shown with only button 4 give "rows:1234 buttons:4".
  QString rows, buttons;
  for (int step = 1; step <= 5; ++step) {
    if (screen.rowShown[static_cast<std::size_t>(step)]) rows += QString::number(step);
    if (screen.buttonShown[static_cast<std::size_t>(step)]) buttons += QString::number(step);
  }
  // The word order is fixed because the scripts compare the whole string, for example "rows:12
  // buttons:2 says:1 focus:Edit7".
  QString summary = QString("rows:%1 buttons:%2").arg(rows, buttons);
  if (screen.choiceShown) summary += " choices";
  if (screen.choice != 0) summary += QString(" chosen:%1").arg(screen.choice);
  // A silent mascot is written as "silent" rather than left out, so a script can check that a
  // message went away.
  summary += screen.mascotShown ? QString(" says:%1").arg(screen.lastCode) : QString(" silent");
  // The sign appears only once it is locked, so scripts written before step 4 is accepted ignore
  // whatever is typed in Box1.
  if (SignLocked(screen)) summary += " locked:" + Q(ListText(screen, 1));
  if (screen.finished) summary += " finished";
  // A negative focus means the keyboard does not move, and it is left out of the summary.
  if (screen.focus >= 0) {
    const std::string_view name = kTable[static_cast<std::size_t>(screen.focus)].name;
    summary += " focus:" + QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
  }
  return summary;
}

// One line of a script: what the pupil does, and the screen afterwards.
//   new P | new N       a new exercise, parallel or not
//   right K | fill K    the right answer of step K (see RightAnswer), pressed or not
//   right K-L           the right answers of steps K to L
//   press K             step K's "valider"
//   edit F TEXT | click F
//   choose C | sign TEXT | conclusion TEXT
//   down L | up L       Down or Up in list L
struct Line {
  // One line in the grammar above; Play splits it on single spaces.
  QString action;
  // The expected Summary after the action, or "*" to skip the check for that line.
  QString screen;
};
using Script = QList<Line>;

// Whether an answer is of the kind a field takes.
bool Fits(Takes takes, const QString& answer) {
  // Every pattern is anchored at both ends, so "AB" is not a point letter and "012" is not a whole
  // number; a Takes with no entry in the map fits nothing.
  static const std::map<Takes, QRegularExpression> kPatterns{
      {Takes::PointLetter, QRegularExpression(QStringLiteral("^[A-Z]$"))},
      {Takes::SegmentName, QRegularExpression(QStringLiteral("^[A-Z]{2}$"))},
      {Takes::LineName, QRegularExpression(QStringLiteral("^\\([A-Z]{2}\\)$"))},
      {Takes::WholeNumber, QRegularExpression(QStringLiteral("^[1-9][0-9]*$"))},
  };
  const auto pattern = kPatterns.find(takes);
  // Fails both when the kind has no pattern and when the answer does not match it.
  return pattern != kPatterns.end() && pattern->second.match(answer).hasMatch();
}

// Changes screen in place: every action from the line is built first, then applied in order.
void Play(Screen& screen, const QString& line) {
  const QStringList words = line.split(' ');
  const QString& verb = words[0];
  // Everything after the first space, kept as it is, so "conclusion ne sont pas" keeps its inner
  // spaces and "sign " gives an empty text.
  const QString rest = line.section(' ', 1);
  // QStringList::value gives an empty string for a missing word, so a missing number reads as 0.
  const auto number = [&words](int i) { return words.value(i).toInt(); };
  std::vector<Action> actions;
  if (verb == "new") {
    // "new P" opens the first parallel exercise and "new N" the first one that is not parallel, so
    // scripts stay the same from run to run.
    actions.push_back(NewExercise{NumberOf(words[1] == "P")});
  } else if (verb == "right" && words[1].contains('-')) {
    // "right 1-3" expands to steps 1, 2 and 3 in turn. All the answers come from the state before
    // any is applied, which holds because the same exercise stays open.
    for (int step = words[1].section('-', 0, 0).toInt(); step <= words[1].section('-', 1).toInt();
         ++step) {
      for (const Action& action : RightAnswer(StateOf(screen), step)) {
        actions.push_back(action);
      }
    }
  } else if (verb == "right" || verb == "fill") {
    // "fill K" types the same answers as "right K" but does not press, which lets a script change
    // one answer before judging it.
    actions = RightAnswer(StateOf(screen), number(1), verb == "right");
  } else if (verb == "press") {
    actions.push_back(Validate{number(1)});
  } else if (verb == "edit") {
    // The text starts at the third word, so "edit 13 " empties field 13 and "edit 25 (AB)" types
    // "(AB)".
    actions.push_back(EditField{number(1), T(line.section(' ', 2))});
  } else if (verb == "click") {
    actions.push_back(ClickField{number(1)});
  } else if (verb == "choose") {
    actions.push_back(Choose{number(1)});
  } else if (verb == "sign" || verb == "conclusion") {
    actions.push_back(EditList{verb == "sign" ? 1 : 2, T(rest)});
  } else if (verb == "down" || verb == "up") {
    actions.push_back(MoveInList{number(1), verb == "down" ? 1 : -1});
  } else {
    qFatal("unknown action %s", qPrintable(line));
  }
  // Each action is applied with its own Update, so a range of steps is judged step by step, as the
  // pupil would press.
  for (const Action& action : actions) screen = Update(std::move(screen), action);
}

// What must hold after every action; the empty text when all does.
QString BrokenInvariant(const Screen& screen, bool answerJustChanged) {
  // lastRow ends up as the highest row shown. Rows must run from 1 with no gap: rows 1, 2 and 4
  // shown give "row 4 shows without the one before".
  int lastRow = 0;
  for (int step = 1; step <= 5; ++step) {
    const bool shown = screen.rowShown[static_cast<std::size_t>(step)];
    if (shown && lastRow != step - 1)
      return QString("row %1 shows without the one before").arg(step);
    if (shown) lastRow = step;
  }
  int buttons = 0;
  for (int step = 1; step <= 5; ++step) {
    if (!screen.buttonShown[static_cast<std::size_t>(step)]) continue;
    ++buttons;
    // A validate button may only sit under the last row shown; a button 2 shown under rows 1 to 3
    // is reported.
    if (step != lastRow) return QString("button %1 shows under row %2").arg(step).arg(lastRow);
  }
  if (buttons > 1) return "more than one validate button shows";
  // The choices belong to the moment just after step 4 is accepted: row 4 is the last row shown
  // and its button is gone.
  if (screen.choiceShown && !(lastRow == 4 && !screen.buttonShown[4])) {
    return "the choices show outside an accepted step 4";
  }
  // A shown mascot must have text and a hidden one none, whichever of the two flags changed.
  if (screen.mascotShown == screen.message.empty()) return "the mascot and the message disagree";
  // The walk never asks for hints, so here every message is a verdict, and each verdict goes away
  // when an answer changes.
  if (answerJustChanged && screen.mascotShown) return "a message stayed after an answer changed";
  // The sign is locked exactly when step 4 has been accepted: the choices are up or row 5 shows.
  // Code 16, the "Bravo !" of the scripts, must also stand beside the sign that fits the lengths,
  // kComparisonSigns[0] ("=") when parallel and [1] ("≠") otherwise.
  if (SignLocked(screen) != (lastRow == 5 || screen.choiceShown)) {
    return "the sign is locked outside an accepted step 4";
  }
  if (screen.lastCode == 16 &&
      ListText(screen, 1) != kComparisonSigns[Parallel(StateOf(screen)) ? 0 : 1]) {
    return "Bravo beside a sign that contradicts the comparison";
  }
  return {};
}

}  // namespace

// Registers Script with the meta-type system so that QTest can hold it in a data column.
Q_DECLARE_METATYPE(Script)

class TutorTest : public QObject {
  Q_OBJECT

 private slots:
  // Each *_data slot fills the table of rows that QtTest runs its namesake slot over, one row at a
  // time.
  void scripts_data();
  void scripts();
  void everyKindOfExerciseEndsInBravo();
  void newExerciseLeavesNothingOfTheLastOne();
  void unfinishedWorkIsWhatANewExerciseWouldLose();
  void everyControlHasADesignPlace();
  void anAnswerIsOneLine_data();
  void aListTakesWhatIsTypedAndStepsThroughItsItems_data();
  void aListTakesWhatIsTypedAndStepsThroughItsItems();
  void keysDoTheSameInEveryFace_data();
  void keysDoTheSameInEveryFace();
  void theKeyTable_data();
  void theKeyTable();
  void quitterAsksBeforeDroppingTypedWork_data();
  void quitterAsksBeforeDroppingTypedWork();
  void anAnswerIsOneLine();
  void randomUseKeepsTheScreenConsistent();
  void aMegabyteInEveryAnswerIsCutAndJudgedQuickly();
  void numbersNameTheSameExerciseEverywhere_data();
  void numbersNameTheSameExerciseEverywhere();
  void numbersCoverEveryKindOfExercise();
  void hintsClimbToTheAnswerAndStartAgainAtEachStage();
  void theCorrectionIsOfferedOnceTheAnswerIsGivenOrTheExerciseDone();
  void exerciseNumbers_data();
  void exerciseNumbers();
  void aStandingBringsTheScreenBack_data();
  void aStandingBringsTheScreenBack();
  void aStandingThatFitsNoExerciseIsLeftOut_data();
  void aStandingThatFitsNoExerciseIsLeftOut();
  void helpSwitchedOffIsNeitherShownNorGiven();
  void aHintStaysWhileItIsTyped();
  void anAnswerRightButForItsTypingIsSaidSo_data();
  void anAnswerRightButForItsTypingIsSaidSo();
  void theCorrectionClosesByItsButton();
  void addressesNameAnExercise_data();
  void addressesNameAnExercise();
};

// Each row is a whole script played from a blank screen; the expected summaries also pin the
// feedback codes and where the keyboard goes.
void TutorTest::scripts_data() {
  QTest::addColumn<Script>("script");
  // The parallel path: each accepted step shows the next row and moves the button, and accepting
  // step 4 removes the buttons, shows the choices and locks "=".
  QTest::addRow("the main path to Bravo, parallel") << Script{
      {"new P", "rows:1 buttons:1 silent focus:Edit1"},
      {"right 1", "rows:12 buttons:2 says:1 focus:Edit7"},
      {"right 2", "rows:123 buttons:3 says:4 focus:Edit11"},
      {"right 3", "rows:1234 buttons:4 says:6 focus:Edit21"},
      {"right 4", "rows:1234 buttons: choices says:10 locked:= focus:RadioButton1"},
      {"right 5", "rows:12345 buttons:5 chosen:1 says:12 locked:= focus:Edit25"},
      {"right 6", "rows:12345 buttons: chosen:1 says:16 locked:= finished focus:demarrer"}};
  // In the non-parallel case, choice 1 is wrong and gets 13 every time it is chosen, and choice 2
  // opens row 5. A conclusion field without its list item then gets 19 when pressed.
  QTest::addRow("the choice and conclusion, not parallel") << Script{
      {"new N", "rows:1 buttons:1 silent focus:Edit1"},
      {"right 1", "rows:12 buttons:2 says:1 focus:Edit7"},
      {"right 2", "rows:123 buttons:3 says:4 focus:Edit11"},
      {"right 3", "rows:1234 buttons:4 says:6 focus:Edit21"},
      {"right 4", "rows:1234 buttons: choices says:10 locked:≠ focus:RadioButton1"},
      {"choose 1", "rows:1234 buttons: choices chosen:1 says:13 locked:≠"},
      {"choose 1", "rows:1234 buttons: choices chosen:1 says:13 locked:≠"},
      {"choose 2", "rows:12345 buttons:5 chosen:2 says:14 locked:≠ focus:Edit25"},
      {"edit 25 (AB)", "rows:12345 buttons:5 chosen:2 silent locked:≠"},
      {"press 5", "rows:12345 buttons:5 chosen:2 says:19 locked:≠"},
      {"right 6", "rows:12345 buttons: chosen:2 says:16 locked:≠ finished focus:demarrer"}};
  // Pressing an empty row gets 3 again and again; a press on a hidden button (1 after step 1 is
  // accepted, or 3 not yet shown) changes nothing, so the last message, 1, stays.
  QTest::addRow("wrong answers change nothing but the message")
      << Script{{"new P", "rows:1 buttons:1 silent focus:Edit1"},
                {"press 1", "rows:1 buttons:1 says:3"},
                {"press 1", "rows:1 buttons:1 says:3"},
                {"right 1", "rows:12 buttons:2 says:1 focus:Edit7"},
                {"press 1", "rows:12 buttons:2 says:1"},  // hidden: no press
                {"press 3", "rows:12 buttons:2 says:1"},  // not on screen yet
                {"press 2", "rows:12 buttons:2 says:5"}};
  // Each kind of change to an answer (edit, click, sign typed, Up in a list) silences the mascot,
  // and a wrong sign pressed gets 5.
  QTest::addRow("an edit, a click or a list change takes the message away")
      << Script{{"new P", "rows:1 buttons:1 silent focus:Edit1"},
                {"press 1", "rows:1 buttons:1 says:3"},
                {"edit 3 A", "rows:1 buttons:1 silent"},
                {"press 1", "rows:1 buttons:1 says:3"},
                {"click 5", "rows:1 buttons:1 silent"},
                {"right 1-3", "rows:1234 buttons:4 says:6 focus:Edit21"},
                {"sign =", "rows:1234 buttons:4 silent"},
                {"press 4", "rows:1234 buttons:4 says:5"},
                {"sign ≠", "rows:1234 buttons:4 silent"},
                {"press 4", "rows:1234 buttons:4 says:5"},
                {"up 1", "rows:1234 buttons:4 silent"}};
  // Once accepted, the sign no longer takes typing or Up, and once the exercise is finished
  // nothing but a new exercise changes the screen.
  QTest::addRow("the accepted sign is locked, then the finished exercise") << Script{
      {"new N", "rows:1 buttons:1 silent focus:Edit1"},
      {"right 1-4", "rows:1234 buttons: choices says:10 locked:≠ focus:RadioButton1"},
      {"sign =", "rows:1234 buttons: choices says:10 locked:≠"},
      {"sign ", "rows:1234 buttons: choices says:10 locked:≠"},
      {"up 1", "rows:1234 buttons: choices says:10 locked:≠"},
      {"right 5", "rows:12345 buttons:5 chosen:2 says:14 locked:≠ focus:Edit25"},
      {"right 6", "rows:12345 buttons: chosen:2 says:16 locked:≠ finished focus:demarrer"},
      {"conclusion sont", "rows:12345 buttons: chosen:2 says:16 locked:≠ finished"},
      {"up 2", "rows:12345 buttons: chosen:2 says:16 locked:≠ finished"},
      {"edit 25 (AB)", "rows:12345 buttons: chosen:2 says:16 locked:≠ finished"},
      {"click 26", "rows:12345 buttons: chosen:2 says:16 locked:≠ finished"},
      {"new P", "rows:1 buttons:1 silent focus:Edit1"}};
  // The conclusion must be an item of the list exactly: "sont " with a trailing space and the
  // wrong item both get 17.
  QTest::addRow("a conclusion needs an item of the list")
      << Script{{"new P", "rows:1 buttons:1 silent focus:Edit1"},
                {"right 1-5", "rows:12345 buttons:5 chosen:1 says:12 locked:= focus:Edit25"},
                {"fill 6", "rows:12345 buttons:5 chosen:1 silent locked:="},
                {"conclusion sont ", "rows:12345 buttons:5 chosen:1 silent locked:="},
                {"press 5", "rows:12345 buttons:5 chosen:1 says:17 locked:="},
                {"conclusion ne sont pas", "rows:12345 buttons:5 chosen:1 silent locked:="},
                {"press 5", "rows:12345 buttons:5 chosen:1 says:17 locked:="}};
  // A new exercise in the middle of each step and of the choice starts again
  // from step 1, with the message gone since answers were emptied.
  for (int step = 1; step <= 6; ++step) {
    // Steps done before the new exercise are marked "*": only the screen after "new N" is checked,
    // once after each number of steps accepted, 0 to 5.
    Script script{{"new P", "rows:1 buttons:1 silent focus:Edit1"}};
    for (int done = 1; done < step; ++done) script.append(Line{QString("right %1").arg(done), "*"});
    script.append(Line{"new N", "rows:1 buttons:1 silent focus:Edit1"});
    QTest::addRow("a new exercise at step %d", step) << script;
  }
  QTest::addRow("a new exercise says nothing of the last one")
      << Script{{"new P", "rows:1 buttons:1 silent focus:Edit1"},
                {"press 1", "rows:1 buttons:1 says:3"},
                {"new P", "rows:1 buttons:1 silent focus:Edit1"}};
}

// Every action is played and, unless the line says "*", compared with its expected summary.
void TutorTest::scripts() {
  QFETCH(Script, script);
  Screen screen = Blank();
  for (const Line& line : script) {
    Play(screen, line.action);
    // Both sides end with the action, so a failing comparison shows which line of the script went
    // wrong.
    if (line.screen != "*")
      QCOMPARE(Summary(screen) + "  after " + line.action, line.screen + "  after " + line.action);
  }
}

// Counts configuration and answer pairs until 16 have been seen (the 8 configurations that
// numbersCoverEveryKindOfExercise finds, each parallel and not), then stops; n has no upper bound.
void TutorTest::everyKindOfExerciseEndsInBravo() {
  // Every configuration (figure and given pair), parallel or not.
  std::set<std::pair<int, bool>> done;
  for (std::uint32_t n = kFirstExerciseNumber; done.size() < 16; ++n) {
    Screen screen = Blank();
    screen = Update(std::move(screen), NewExercise{n});
    const ExerciseState& s = StateOf(screen);
    // insert gives false for a pair already played, and that exercise is skipped.
    if (!done.insert({s.FigureConfig, Parallel(s)}).second) continue;
    for (int step = 1; step <= 6; ++step) {
      for (const Action& action : RightAnswer(StateOf(screen), step)) {
        // Each right answer is of the kind its field says it takes, so that
        // a phone offers the keyboard that can type it.
        if (const auto* edit = std::get_if<EditField>(&action)) {
          const QString name = QStringLiteral("Edit%1").arg(edit->field);
          // Looks up the field's Takes in kTable and checks the answer with Fits; the message
          // names the field and the text that failed.
          QVERIFY2(Fits(kTable[static_cast<std::size_t>(Control(name))].takes, Q(edit->text)),
                   qPrintable(name + " takes " + Q(edit->text)));
        }
        screen = Update(std::move(screen), action);
      }
    }
    // 16 is the code the scripts show beside "finished".
    QCOMPARE(screen.lastCode, 16);
    // The mascot's text is the greeting padded with 35 spaces in front, which theKeyTable trims
    // away.
    QCOMPARE(Q(screen.message), QString(35, ' ') + "Bravo !");
  }
}

// The design layout must list the controls in kTable's order and under the same names, so a face
// can read both tables with one index.
void TutorTest::everyControlHasADesignPlace() {
  // In the table's order, so that a face may take them side by side.
  const DesignLayout design = ParallelLines().Design();
  QCOMPARE(design.places.size(), kTable.size());
  for (std::size_t i = 0; i < kTable.size(); ++i) {
    QCOMPARE(
        QString::fromLatin1(design.places[i].name.data(),
                            static_cast<qsizetype>(design.places[i].name.size())),
        QString::fromLatin1(kTable[i].name.data(), static_cast<qsizetype>(kTable[i].name.size())));
  }
}

// Exercise 48213 is opened by number, so the result does not depend on the order in which
// exercises are drawn.
void TutorTest::unfinishedWorkIsWhatANewExerciseWouldLose() {
  Screen screen = Update(Blank(), NewExercise{48213});
  QVERIFY(!HoldsUnfinishedWork(screen));
  // Typing a sign counts as work to lose; emptying it again means there is none.
  screen = Update(std::move(screen), EditList{1, U"="});
  QVERIFY(HoldsUnfinishedWork(screen));
  screen = Update(std::move(screen), EditList{1, U""});
  QVERIFY(!HoldsUnfinishedWork(screen));
  for (int step = 1; step <= 6; ++step) {
    for (const Action& action : RightAnswer(StateOf(screen), step)) {
      screen = Update(std::move(screen), action);
    }
    // Checked after each step before the last, so accepted steps still count as work while the
    // exercise is unfinished.
    if (step < 6) QVERIFY(HoldsUnfinishedWork(screen));
  }
  QCOMPARE(screen.lastCode, 16);
  // A finished exercise holds no unfinished work even though its answers are still typed in.
  QVERIFY(!HoldsUnfinishedWork(screen));  // judged and done
}

// An answer keeps one line: line breaks are dropped, not turned into spaces, and then the answer
// is cut. 150 breaks followed by 150 sevens keep 100 sevens, so the breaks go before the cut;
// cutting first would have kept nothing but breaks.
void TutorTest::anAnswerIsOneLine_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("kept");
  QTest::addRow("a pasted line break") << "D\nH"
                                       << "DH";
  QTest::addRow("Windows line ends") << "(AB)\r\n"
                                     << "(AB)";
  QTest::addRow("only breaks") << "\n\r\n"
                               << "";
  QTest::addRow("breaks before the bound")
      << QString("\n").repeated(150) + QString("7").repeated(150) << QString("7").repeated(100);
}

// The same text goes into a field (Edit13) and a list (Box2), so both kinds of answer are checked.
void TutorTest::anAnswerIsOneLine() {
  QFETCH(QString, typed);
  QFETCH(QString, kept);
  Screen screen = Update(Blank(), NewExercise{48213});
  screen = Update(std::move(screen), EditField{13, typed.toStdU32String()});
  QCOMPARE(Q(FieldText(screen, 13)), kept);
  screen = Update(std::move(screen), EditList{2, typed.toStdU32String()});
  QCOMPARE(Q(ListText(screen, 2)), kept);
}

// A typed text that matches an item apart from capitals becomes that item, anything else stays as
// typed, and Down and Up step through the items: the sign list holds "=" then "≠", the conclusion
// list "sont" then "ne sont pas".
void TutorTest::aListTakesWhatIsTypedAndStepsThroughItsItems_data() {
  QTest::addColumn<QString>("actions");  // script verbs, one per line
  QTest::addColumn<int>("list");
  QTest::addColumn<QString>("text");
  QTest::addRow("an item in other capitals is the item")
      << "conclusion NE SONT PAS" << 2 << "ne sont pas";
  QTest::addRow("as a phone's keyboard capitalises it") << "conclusion Sont" << 2 << "sont";
  QTest::addRow("a beginning is not completed") << "conclusion n" << 2 << "n";
  QTest::addRow("a space after an item keeps it apart") << "sign = " << 1 << "= ";
  QTest::addRow("Down from nothing: the first item") << "down 1" << 1 << "=";
  QTest::addRow("Down at the last item stays") << "down 1\ndown 1\ndown 1" << 1 << "≠";
  QTest::addRow("Up from nothing: the last item") << "up 2" << 2 << "ne sont pas";
  QTest::addRow("Up at the first item stays") << "down 2\nup 2" << 2 << "sont";
  QTest::addRow("Down from typed text: the first item") << "conclusion xyz\ndown 2" << 2 << "sont";
  QTest::addRow("Down from capitals: the item after")
      << "conclusion SONT\ndown 2" << 2 << "ne sont pas";
}

// Accepting steps 1 to 3 leaves a message (6) and an unlocked sign, so the final check shows that
// the actions removed the message.
void TutorTest::aListTakesWhatIsTypedAndStepsThroughItsItems() {
  QFETCH(QString, actions);
  QFETCH(int, list);
  QFETCH(QString, text);
  Screen screen = Blank();
  Play(screen, "new P");
  Play(screen, "right 1-3");
  QVERIFY(screen.mascotShown);
  for (const QString& action : actions.split('\n')) Play(screen, action);
  QCOMPARE(Q(ListText(screen, list)), text);
  QVERIFY(!screen.mascotShown);  // every change was an edit of an answer
}

// Each row plays the setup, reports a key on a control, and expects the same screen as the script
// verb in action, or a focus move for "to X"; an empty action means the key does nothing.
void TutorTest::keysDoTheSameInEveryFace_data() {
  QTest::addColumn<QString>("setup");    // script verbs, one per line
  QTest::addColumn<QString>("control");  // where the key is pressed
  QTest::addColumn<int>("key");
  QTest::addColumn<QString>("action");  // what the key does, as a script verb; empty: nothing
  const int kReturn = static_cast<int>(What::Return), kDown = static_cast<int>(What::Down),
            kUp = static_cast<int>(What::Up);
  // Return in a complete row presses that row's button, just as "press" does.
  QTest::addRow("Return in a step-1 field") << "fill 1"
                                            << "Edit1" << kReturn << "press 1";
  QTest::addRow("Return in a field") << "right 1\nfill 2"
                                     << "Edit9" << kReturn << "press 2";
  QTest::addRow("Return in the sign") << "right 1-3\nfill 4"
                                      << "Box1" << kReturn << "press 4";
  QTest::addRow("Return in the conclusion") << "right 1-5\nfill 6"
                                            << "Box2" << kReturn << "press 5";
  QTest::addRow("Return on a button presses it") << "fill 1"
                                                 << "Button0" << kReturn << "press 1";
  QTest::addRow("Down in the sign") << "right 1-3"
                                    << "Box1" << kDown << "down 1";
  QTest::addRow("Up in the conclusion") << "right 1-5"
                                        << "Box2" << kUp << "up 2";
  QTest::addRow("Down in a field") << "right 1-3"
                                   << "Edit21" << kDown << "";
  QTest::addRow("Return on a choice") << "right 1-4"
                                      << "RadioButton1" << kReturn << "";
  // In a half-filled row Return goes on to what is still empty, in reading
  // order, back to the row's first gap when none comes after; never a verdict.
  QTest::addRow("Return in an empty row") << ""
                                          << "Edit1" << kReturn << "to Edit2";
  // Fields 1, 2, 4 and 5 are typed, so Return on Edit3 goes to the first empty field after it,
  // Edit6.
  QTest::addRow("Return before a gap") << "edit 1 D\nedit 2 H\nedit 3 Q\nedit 4 D\nedit 5 O"
                                       << "Edit3" << kReturn << "to Edit6";
  // Step 3 is filled and Edit13 is emptied; from Edit20, with no gap after it, Return goes back to
  // the row's first gap, Edit13.
  QTest::addRow("Return after the last gap") << "right 1-2\nfill 3\nedit 13 "
                                             << "Edit20" << kReturn << "to Edit13";
  QTest::addRow("Return before an empty list") << "right 1-3\nfill 4\nsign "
                                               << "Edit22" << kReturn << "to Box1";
}

void TutorTest::keysDoTheSameInEveryFace() {
  QFETCH(QString, setup);
  QFETCH(QString, control);
  QFETCH(int, key);
  QFETCH(QString, action);
  Screen before = Blank();
  Play(before, "new P");
  if (!setup.isEmpty()) {
    for (const QString& line : setup.split('\n')) Play(before, line);
  }
  // The key goes straight to the session as an Event of the given What, with the same no-draw
  // function as the scripts.
  const Screen keyed = paraline::Update(before, Event{Control(control), static_cast<What>(key)},
                                        [](int) { return 0; });
  // The expected screen starts as a copy of the screen before the key, so both are compared
  // against the same state.
  Screen expected = before;
  expected.focus = -1;  // a key that does nothing leaves the keyboard where it is
  if (action.startsWith("to ")) {
    // "to X" expects only the keyboard to move to X; answers and messages stay as they were.
    expected.focus = Control(action.mid(3));
  } else if (!action.isEmpty()) {
    Play(expected, action);
  }
  // keyTaken says whether the session did something with the key; here it must be true exactly
  // when the row expects an action.
  QCOMPARE(keyed.keyTaken, !action.isEmpty());
  QCOMPARE(Summary(keyed), Summary(expected));
  // Compared on their own because the summary shows only the sign among the answers.
  QVERIFY(keyed.answers == expected.answers);
}

// The session's part of the table every face is held to: the keys it hears of,
// as the events a face reports.
const std::map<QString, std::vector<What>> kSessionKeys{
    {"Enter", {What::Return}},      {"ArrowDown", {What::Down}},    {"ArrowUp", {What::Up}},
    {"PageDown", {What::PageDown}}, {"PageUp", {What::PageUp}},     {"ArrowLeft", {What::Left}},
    {"ArrowRight", {What::Right}},  {"DoubleClick", {What::Press}},  // the second, let go by every
                                                                     // face
};

// Keeps only the shared key rows whose key the session hears; the rest are handled in each face
// alone and are tested there.
void TutorTest::theKeyTable_data() {
  QTest::addColumn<testing::KeyRow>("row");
  for (const testing::KeyRow& row : testing::KeyRows()) {
    if (kSessionKeys.count(row.key) != 0) QTest::addRow("%s", qPrintable(row.row)) << row;
  }
}

// Replays one row of the table every face is held to. focus follows the last control the session
// sent the keyboard to, because a focus of -1 leaves the keyboard where it was.
void TutorTest::theKeyTable() {
  QFETCH(testing::KeyRow, row);
  static const Draw kNoDraw = [](int) { return 0; };
  Screen screen = Open(Blank(), row.exercise);
  int focus = screen.focus;
  const auto apply = [&screen, &focus](int control, What what, Text text = {}) {
    screen = paraline::Update(std::move(screen), Event{control, what, std::move(text)}, kNoDraw);
    if (screen.focus >= 0) focus = screen.focus;
  };
  // Setup lines name a control by its design name: "edit NAME TEXT" types, "press NAME" presses,
  // and any other verb chooses.
  for (const QString& line : row.setup) {
    const QString verb = line.section(' ', 0, 0);
    const int control = Control(line.section(' ', 1, 1));
    if (verb == "edit") {
      apply(control, What::Edit, T(line.section(' ', 2)));
    } else {
      apply(control, verb == "press" ? What::Press : What::Choose);
    }
  }
  // Sets the keyboard to the row's control, as a face would, before the key arrives.
  focus = Control(row.at);  // the keyboard is there
  // One key may stand for several events; each is applied in order to the control that has the
  // keyboard.
  for (const What what : kSessionKeys.at(row.key)) apply(Control(row.at), what);

  // Only what the row lists is checked: focus, some answers by control name, the speech, the
  // choice.
  const QJsonObject& then = row.then;
  if (then.contains("focus")) {
    QCOMPARE(NameOf(focus), then["focus"].toString());
  }
  const QJsonObject answers = then["answers"].toObject();
  for (auto answer = answers.begin(); answer != answers.end(); ++answer) {
    QCOMPARE(Q(screen.answers[static_cast<std::size_t>(Control(answer.key()))]),
             answer.value().toString());
  }
  if (then.contains("speech")) {
    // Trimmed, because messages such as "Bravo !" carry leading spaces.
    QCOMPARE(screen.mascotShown ? Q(screen.message).trimmed() : QString(),
             then["speech"].toString());
  }
  if (then.contains("chosen")) {
    // No choice is written as an empty string, and choice N as RadioButtonN.
    QCOMPARE(screen.choice == 0 ? QString() : QString("RadioButton%1").arg(screen.choice),
             then["chosen"].toString());
  }
}

// "Quitter" over typed answers asks first; the answers stand until the pupil
// says to abandon them. Lines: a verb (type, press, quit, yes, no, edit) and
// what follows: asking, quitting, kept (the answers) or empty, and where the
// keyboard goes.
void TutorTest::quitterAsksBeforeDroppingTypedWork_data() {
  // Each row is a list of named actions and the state expected afterwards, written as the slot
  // below builds it.
  QTest::addColumn<QStringList>("actions");
  QTest::addColumn<QString>("after");
  // With nothing typed, Quitter drops the exercise at once and the keyboard goes to "demarrer".
  QTest::addRow("nothing typed: at once") << QStringList{"quit"} << "quitting empty focus:demarrer";
  QTest::addRow("typed: asks") << QStringList{"type", "quit"} << "asking kept";
  QTest::addRow("typed, then kept") << QStringList{"type", "quit", "no"} << "kept focus:quitter";
  QTest::addRow("typed, then abandoned")
      << QStringList{"type", "quit", "yes"} << "quitting empty focus:demarrer";
  QTest::addRow("kept, asked again") << QStringList{"type", "quit", "no", "quit"} << "asking kept";
  // A yes with no question asked changes nothing.
  QTest::addRow("a yes nobody asked for") << QStringList{"type", "yes"} << "kept";
  QTest::addRow("the question goes with the next action")
      << QStringList{"type", "quit", "edit", "yes"} << "kept";
  QTest::addRow("an answer typed back to nothing")
      << QStringList{"type", "erase", "quit"} << "quitting empty focus:demarrer";
  QTest::addRow("a finished exercise: at once")
      << QStringList{"finish", "quit"} << "quitting empty focus:demarrer";
  // "Nouvelle consigne" would lose the same work.
  QTest::addRow("new exercise, nothing typed: at once") << QStringList{"new"} << "focus:Edit1";
  QTest::addRow("new exercise over typed work: asks")
      << QStringList{"type", "new"} << "asking kept";
  QTest::addRow("new exercise, kept") << QStringList{"type", "new", "no"} << "kept focus:demarrer";
  QTest::addRow("new exercise, abandoned") << QStringList{"type", "new", "yes"} << "focus:Edit1";
  QTest::addRow("new exercise after two steps: asks")
      << QStringList{"two steps", "new"} << "asking kept";
  QTest::addRow("a yes to another control answers nothing")
      << QStringList{"type", "new", "yes to quit"} << "kept";
}

// Plays the named actions, then writes the state as "asking", "quitting", "kept", "empty" and
// "focus:NAME" in that order, only those that hold.
void TutorTest::quitterAsksBeforeDroppingTypedWork() {
  QFETCH(QStringList, actions);
  QFETCH(QString, after);
  Screen screen = Blank();
  Play(screen, "new P");
  // Quitter is the default control for answers when no question is open.
  const int quit = Control("quitter");
  const auto event = [&screen](int control, What what) {
    screen = paraline::Update(std::move(screen), Event{control, what}, [](int) { return 0; });
  };
  for (const QString& action : actions) {
    // Pupil actions go through Play, so they behave exactly as in the scripts; Edit3 and Edit4 are
    // step 1 fields.
    if (action == "type") Play(screen, "edit 3 A");
    if (action == "erase") Play(screen, "edit 3 ");
    if (action == "edit") Play(screen, "edit 4 B");
    if (action == "finish") Play(screen, "right 1-6");
    if (action == "two steps") Play(screen, "right 1-2");
    if (action == "quit") event(quit, What::Press);
    if (action == "new") event(Control("demarrer"), What::Press);
    // Told to the control that asked.
    const int asker = screen.askedBy >= 0 ? screen.askedBy : quit;
    // asker is worked out after this action's earlier checks and before the answer is sent, so yes
    // and no go to the control whose question is open, or to quitter when none is.
    if (action == "yes") event(asker, What::Confirm);
    if (action == "no") event(asker, What::Dismiss);
    if (action == "yes to quit") event(quit, What::Confirm);
  }
  QStringList state;
  if (screen.askedBy >= 0) state << "asking";
  if (screen.quitting) state << "quitting";
  const bool typed = std::any_of(screen.answers.begin(), screen.answers.end(),
                                 [](const Text& text) { return !text.empty(); });
  // Answers left on a finished exercise are not counted as kept work, matching
  // HoldsUnfinishedWork.
  if (typed && !screen.finished) state << "kept";
  // A screen with no problem is what quitting leaves, as on a blank screen.
  if (!screen.problem) state << "empty";
  if (screen.focus >= 0) {
    state << "focus:" + NameOf(screen.focus);
  }
  QCOMPARE(state.join(' '), after);
}

// After a non-parallel exercise has been worked up to its conclusion, a parallel one is opened and
// compared with the same number opened on a blank screen.
void TutorTest::newExerciseLeavesNothingOfTheLastOne() {
  Screen screen = Blank();
  Play(screen, "new N");
  for (int step = 1; step <= 5; ++step) Play(screen, QString("right %1").arg(step));
  Play(screen, "edit 25 (AB)");
  Play(screen, "conclusion sont");
  Play(screen, "new P");
  // screen.number is the number the session gives the exercise just opened, so fresh is the same
  // exercise with nothing carried over.
  const Screen fresh = Update(Blank(), NewExercise{screen.number});
  QVERIFY(screen.answers == fresh.answers);
  QCOMPARE(screen.choice, 0);
  QVERIFY(!screen.choiceShown && !SignLocked(screen));
  QCOMPARE(Summary(screen), Summary(fresh));
}

// A seeded walk of random actions that checks BrokenInvariant after each single action and records
// which feedback codes were heard.
void TutorTest::randomUseKeepsTheScreenConsistent() {
  const int actions = testing::FromEnvironment("PARALINE_WALK_ACTIONS", 200000);
  const auto seed = static_cast<std::uint32_t>(testing::FromEnvironment(
      "PARALINE_WALK_SEED", static_cast<int>(std::random_device{}() >> 1)));
  qInfo("random walk of %d actions, seed %u (replay with PARALINE_WALK_SEED=%u)", actions, seed,
        seed);
  std::mt19937 random(seed);
  // Uniform over 0 to n-1, so n must be at least 1.
  const auto below = [&random](int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(random);
  };
  // Texts chosen to stress the answers: empty, a letter, an accented letter, a character outside
  // the BMP, both signs, both conclusions, digits, spaces only, a single NUL and a segment name.
  const std::vector<Text> texts{U"",   U"A",      U"(é)",         U"\U0001F600",
                                U"=",  U"\u2260", U"sont",        U"ne sont pas",
                                U"12", U"  ",     Text(1, U'\0'), U"AB"};
  Screen screen = Blank();
  std::set<int> heard;
  QElapsedTimer timer;
  timer.start();
  for (int i = 0; i < actions; ++i) {
    std::vector<Action> next;
    // Out of 100 draws: 2 open an exercise (also forced when none is open), 33 give right answers,
    // 25 edit a field, 5 click, 5 move in a list, 5 type in a list, 15 press and 10 choose.
    const int kind = below(100);
    if (kind < 2 || !screen.problem) {
      // DrawExerciseNumber gets below as its source of random numbers, so the seed also fixes
      // which exercises are opened.
      next.push_back(NewExercise{DrawExerciseNumber([&below](int n) { return below(n); })});
    } else if (kind < 35) {
      // A right answer of the step on screen, or of any step.
      int step = 1;
      while (step < 5 && screen.rowShown[static_cast<std::size_t>(step + 1)]) ++step;
      // With the choices up the next answer is the choice (5); with row 5 shown and no choices it
      // is the conclusion (6). Rows 1 to 4 shown without choices stay at step 4.
      if (screen.choiceShown)
        step = 5;
      else if (step == 5)
        step = 6;
      // One draw in four answers a random step from 1 to 6 instead, so right answers also arrive
      // at steps that are not on screen.
      next = RightAnswer(StateOf(screen), below(4) == 0 ? 1 + below(6) : step);
    } else if (kind < 60) {
      // Fields 1 to 26, the Edit controls listed above Action.
      next.push_back(EditField{
          1 + below(26), texts[static_cast<std::size_t>(below(static_cast<int>(texts.size())))]});
    } else if (kind < 65) {
      next.push_back(ClickField{1 + below(26)});
    } else if (kind < 70) {
      next.push_back(MoveInList{1 + below(2), below(2) == 0 ? 1 : -1});
    } else if (kind < 75) {
      next.push_back(EditList{
          1 + below(2), texts[static_cast<std::size_t>(below(static_cast<int>(texts.size())))]});
    } else if (kind < 90) {
      // Presses Validate 1 to 5, which covers every button including ones that are hidden.
      next.push_back(Validate{1 + below(5)});
    } else {
      next.push_back(Choose{1 + below(2)});
    }
    for (const Action& action : next) {
      // Copied before each action so that a change to the answers can be told from an edit that
      // writes the same text again.
      const Screen before = screen;
      screen = Update(std::move(screen), action);
      // An edit counts as a change only if the stored answers differ afterwards. A click always
      // counts, since it silences the mascot, but not on a finished exercise, whose screen no
      // longer changes.
      const bool changed =
          (std::holds_alternative<EditField>(action) && screen.answers != before.answers) ||
          ((std::holds_alternative<EditList>(action) ||
            std::holds_alternative<MoveInList>(action)) &&
           screen.answers != before.answers) ||
          (std::holds_alternative<ClickField>(action) && !before.finished);
      const QString broken = BrokenInvariant(screen, changed);
      if (!broken.isEmpty()) {
        // The message repeats the seed so that the same walk can be replayed through
        // PARALINE_WALK_SEED.
        QFAIL(qPrintable(QString("after action %1: %2 (replay with PARALINE_WALK_SEED=%3)")
                             .arg(i)
                             .arg(broken)
                             .arg(seed)));
      }
      // Only codes actually shown are recorded.
      if (screen.mascotShown) heard.insert(screen.lastCode);
    }
  }
  qInfo("%d actions in %lld ms; %zu of the 19 feedback codes heard", actions,
        static_cast<long long>(timer.elapsed()), heard.size());
  // Every step was answered, both choices included.
  if (actions >= 100000) {
    // The codes that accept steps 1 to 4 (1, 4, 6, 10), both right choices (12 parallel, 14 not)
    // and Bravo (16); checked only for long walks, since a short one may miss some.
    for (const int accepting : {1, 4, 6, 10, 12, 14, 16}) {
      QVERIFY(heard.count(accepting));
    }
  }
}

// Each answer gets about a megabyte of mixed text, and each of the five buttons is pressed with
// every answer that long.
void TutorTest::aMegabyteInEveryAnswerIsCutAndJudgedQuickly() {
  // The pattern mixes ASCII, a composed and a decomposed accent, a right-to-left word and an
  // emoji, repeated while it fits in 1<<20 = 1048576 UTF-32 characters.
  Text megabyte;
  const Text pattern = U"(é)AB = x 12 e\u0301 \u05E9\u05DC\u05D5\u05DD \U0001F600 ";
  while (megabyte.size() + pattern.size() <= (1 << 20)) megabyte += pattern;
  Screen screen = Blank();
  Play(screen, "new P");
  for (int field = 1; field <= 26; ++field)
    screen = Update(std::move(screen), EditField{field, megabyte});
  screen = Update(std::move(screen), EditList{1, megabyte});
  screen = Update(std::move(screen), EditList{2, megabyte});
  for (int step = 1; step <= 5; ++step) {
    Screen shown = screen;
    // The button is shown on a copy so that every step's press is judged, even when the pupil has
    // not reached that row.
    shown.buttonShown[static_cast<std::size_t>(step)] = true;
    QElapsedTimer timer;
    timer.start();
    shown = Update(std::move(shown), Validate{step});
    const qint64 elapsed = timer.elapsed();
    // The 100 ms bound is checked only when testing::kTimed is set; the rest is checked every
    // time.
    if (testing::kTimed)
      QVERIFY2(elapsed < 100, qPrintable(QString("step %1: %2 ms").arg(step).arg(elapsed)));
    // Every press gets a verdict, even on answers this long.
    QVERIFY(shown.mascotShown);
    // Kept up to the bound: still wrong, and no cost afterwards.
    QVERIFY(FieldText(shown, 26) == megabyte.substr(0, kMaxAnswerLength));
  }
}

// The table of numbered exercises that the browser's tests read too.
void TutorTest::numbersNameTheSameExerciseEverywhere_data() {
  // The file is read from the source tree, one row for each numbered exercise, each named after
  // its number.
  QTest::addColumn<QJsonObject>("expected");
  QFile file(QStringLiteral(PARALINE_SOURCE_DIR "/tests/numbered_exercises.json"));
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QJsonArray table = QJsonDocument::fromJson(file.readAll()).array();
  QVERIFY(!table.isEmpty());
  for (const QJsonValue& row : table) {
    QTest::addRow("%d", row["number"].toInt()) << row.toObject();
  }
}

void TutorTest::numbersNameTheSameExerciseEverywhere() {
  QFETCH(QJsonObject, expected);
  // Opens the row's number and compares everything that fixes the exercise: letters, figure,
  // configuration, answer, the six lengths, statement and title.
  const Screen screen =
      Update(Blank(), NewExercise{static_cast<std::uint32_t>(expected["number"].toInt())});
  const ExerciseState& s = StateOf(screen);
  // The first five point letters, read from the start of PointLetters, make one string.
  QCOMPARE(Q(std::u32string_view(s.PointLetters.data(), 5)), expected["letters"].toString());
  QCOMPARE(FigureOf(s), expected["figure"].toInt());
  QCOMPARE(int{s.FigureConfig}, expected["configuration"].toInt());
  QCOMPARE(Parallel(s), expected["parallel"].toBool());
  const QJsonArray lengths = expected["lengths"].toArray();
  // The order must match the "lengths" array in the file.
  const std::int32_t actual[] = {s.LenP0P1, s.LenP0P2, s.LenP0P3, s.LenP0P4, s.LenP1P3, s.LenP2P4};
  for (int i = 0; i < 6; ++i) QCOMPARE(actual[i], lengths[i].toInt());
  const QJsonArray statement = expected["statement"].toArray();
  QCOMPARE(Q(ExerciseOf(*screen.problem).statement.consigne2), statement[0].toString());
  QCOMPARE(Q(ExerciseOf(*screen.problem).statement.consigne3), statement[1].toString());
  QCOMPARE(Q(ExerciseOf(*screen.problem).statement.consigne4), statement[2].toString());
  QCOMPARE(Q(TitleOf(screen)), expected["title"].toString());
}

// The numbers from kFirstExerciseNumber to 3000 must reach every configuration, both answers and
// every opening fact.
void TutorTest::numbersCoverEveryKindOfExercise() {
  std::set<int> configurations, orders;
  std::set<bool> answers;
  for (std::uint32_t n = kFirstExerciseNumber; n <= 3000; ++n) {
    const Exercise exercise = NumberedExercise(n);
    configurations.insert(exercise.state.FigureConfig);
    answers.insert(Parallel(exercise.state));
    // Which fact opens the statement: P0P1, P0P2, the third or the fourth.
    const Text opening = exercise.statement.consigne2.substr(0, 2);
    const Text facts[] = {exercise.state.SegP0P1, exercise.state.SegP0P2, exercise.state.Given3Name,
                          exercise.state.Given4Name};
    for (int r = 0; r < 4; ++r) {
      if (facts[r] == opening) orders.insert(r);
    }
  }
  QCOMPARE(configurations.size(), std::size_t{8});
  QCOMPARE(answers.size(), std::size_t{2});
  QCOMPARE(orders.size(), std::size_t{4});
}

// A number is a strict decimal from 1 to 999999: no sign, no space, no leading zero, ASCII digits
// only.
void TutorTest::exerciseNumbers_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("number");  // 0: not a number of an exercise
  QTest::addRow("first") << "1" << 1;
  QTest::addRow("typical") << "48213" << 48213;
  QTest::addRow("last") << "999999" << 999999;
  QTest::addRow("zero") << "0" << 0;
  QTest::addRow("past the last") << "1000000" << 0;
  QTest::addRow("leading zero") << "048213" << 0;
  QTest::addRow("sign") << "+12" << 0;
  QTest::addRow("negative") << "-12" << 0;
  QTest::addRow("space") << " 12" << 0;
  QTest::addRow("letters") << "douze" << 0;
  QTest::addRow("digits then letters") << "12a" << 0;
  QTest::addRow("empty") << "" << 0;
  QTest::addRow("overflowing") << "99999999999999999999" << 0;
  QTest::addRow("arabic-indic digits") << "\u0661\u0662" << 0;
  // A NUL does not end the text: what follows it counts, and is said.
  QTest::addRow("a NUL inside") << QString("48213") + QChar(0) + "junk" << 0;
}

void TutorTest::exerciseNumbers() {
  QFETCH(QString, text);
  QFETCH(int, number);
  // Converted to UTF-8 with its length, so a NUL inside stays in the std::string and reaches the
  // parser.
  const std::string utf8 = text.toStdString();
  QCOMPARE(int(ParseExerciseNumber(utf8).value_or(0)), number);
  if (number == 0) {
    // Every refused text gets the same message, which names the range.
    const QString message = QString::fromStdString(BadExerciseNumberMessage(utf8));
    QVERIFY(message.contains("n'est pas un numéro d'exercice"));
    QVERIFY(message.contains("1 à 999999"));
    QVERIFY(!message.contains(QChar(0)));
    // The NUL is written as the visible symbol ␀ so that what follows it still shows in the
    // message.
    if (text.contains(QChar(0))) QVERIFY(message.contains("48213␀junk"));
  }
}

// Presses a command button of the screen, by its design name.
Screen PressCommand(Screen screen, const QString& name) {
  // Reports a press on a control named by its design name, with a draw function that always
  // returns 0.
  return paraline::Update(std::move(screen), Event{Control(name), What::Press},
                          [](int) { return 0; });
}

// Exercise 48213 is opened by number, and the same state s is used for every stage because the
// exercise does not change.
void TutorTest::hintsClimbToTheAnswerAndStartAgainAtEachStage() {
  Screen screen = Open(Blank(), 48213);
  const ExerciseState& s = StateOf(screen);
  const QString hint = QStringLiteral("indice");
  // Stage by stage (the choices between steps 4 and 5), each level in turn,
  // the last one repeated, each heard once, and gone as soon as the pupil writes.
  const Stage stages[] = {Stage::Alignment,  Stage::Ratios, Stage::Products,
                          Stage::Comparison, Stage::Choice, Stage::Conclusion};
  for (const Stage stage : stages) {
    // Levels 1, 2 and 3, then 3 again, so four presses per stage; the last press repeats the top
    // hint and is announced again.
    for (const int level : {1, 2, 3, 3}) {
      // The announcement count before the press, so each press can be seen to add exactly one.
      const std::uint32_t heard = screen.announcements;
      screen = PressCommand(std::move(screen), hint);
      QVERIFY(screen.mascotShown && screen.messageIsHint);
      // Going to a field keeps it; writing takes it away.
      if (stage == Stage::Alignment) {
        // A click goes to a field without writing, and the hint stays.
        screen = Update(std::move(screen), ClickField{1});
        QVERIFY(screen.messageIsHint);
      }
      QCOMPARE(Q(screen.message), Q(Hint(s, stage, level)));
      QCOMPARE(screen.announcements, heard + 1);
      QCOMPARE(Q(screen.announcement), Q(screen.message));
    }
    // Works out RightAnswer's step from the stage: the first four map to 1 to 4 and the choice to
    // 5; the conclusion comes after the choice, so 1 is taken off and the 5 that results becomes
    // step 6.
    const int step = static_cast<int>(stage) - (stage > Stage::Choice ? 1 : 0);
    for (const Action& action : RightAnswer(s, stage == Stage::Choice ? 5 : step == 5 ? 6 : step)) {
      screen = Update(std::move(screen), action);
      // The hint stays while the pupil types what it says.
      if (std::holds_alternative<EditField>(action)) QVERIFY(screen.messageIsHint);
    }
  }
  // Every stage was answered after its hints, so the exercise ends in Bravo.
  QCOMPARE(screen.lastCode, 16);
  // One count per stage, four presses each.
  QCOMPARE(screen.hintsAsked, (std::vector<int>{4, 4, 4, 4, 4, 4}));
  // Once finished, there is no stage left to help with.
  screen = PressCommand(std::move(screen), hint);
  // Pressing for a hint on a finished exercise gives no hint.
  QVERIFY(!screen.messageIsHint);
  // A new exercise starts from the method, with nothing asked.
  screen = PressCommand(std::move(screen), QStringLiteral("demarrer"));
  // A new exercise starts with every hint count at zero, so the next hint is again the first level
  // of the first stage.
  QCOMPARE(screen.hintsAsked, (std::vector<int>(6, 0)));
  screen = PressCommand(std::move(screen), hint);
  QCOMPARE(Q(screen.message), Q(Hint(StateOf(screen), Stage::Alignment, 1)));
}

// Exercise 4 is used for the help path and 48213 for the unaided path.
void TutorTest::theCorrectionIsOfferedOnceTheAnswerIsGivenOrTheExerciseDone() {
  const QString correction = QStringLiteral("correction");
  const auto offered = [](const Screen& screen) {
    // Whether a control shows is asked of View, the same answer a face gets.
    return View(screen, kTable[static_cast<std::size_t>(Control("correction"))]).shown;
  };
  const auto shown = [](const Screen& screen) {
    return View(screen, kTable[static_cast<std::size_t>(Control("corrige"))]).shown;
  };
  Screen screen = Open(Blank(), 4);
  screen = PressCommand(std::move(screen), QStringLiteral("indice"));
  screen = PressCommand(std::move(screen), QStringLiteral("indice"));
  // Two hints are not enough for the correction to be offered.
  QVERIFY(!offered(screen));
  screen = PressCommand(std::move(screen), correction);  // not on screen: nothing
  QVERIFY(!shown(screen));
  screen = PressCommand(std::move(screen), QStringLiteral("indice"));
  // The third hint is the one that brings the correction to the screen.
  QVERIFY(offered(screen));
  screen = PressCommand(std::move(screen), correction);
  // Opened before the end, so it is marked as help taken.
  QVERIFY(shown(screen) && screen.correctionBeforeEnd);
  // The keyboard goes to the control whose role is the worked solution.
  QCOMPARE(kTable[static_cast<std::size_t>(screen.focus)].role, Role::Solution);
  const WorkedSolution solution = SolutionOf(screen);
  // The heading has a non-breaking space between "n°" and the number.
  QCOMPARE(Q(solution.heading), QString("Correction de l'exercice n°\u00a04"));
  QVERIFY(!solution.lines.empty());
  // Worked to the end without help, it is offered at "Bravo !", and opening
  // it then is no help taken.
  screen = Open(std::move(screen), 48213);
  // Opening another exercise removes the offer, the shown correction and the mark.
  QVERIFY(!offered(screen) && !shown(screen) && !screen.correctionBeforeEnd);
  for (int step = 1; step <= 6; ++step) {
    for (const Action& action : RightAnswer(StateOf(screen), step)) {
      screen = Update(std::move(screen), action);
    }
  }
  QVERIFY(offered(screen));
  screen = PressCommand(std::move(screen), correction);
  // Opened after Bravo, so it is not marked as help taken.
  QVERIFY(shown(screen) && !screen.correctionBeforeEnd);
}

// Builds main without a QApplication; the moc include that follows is needed because TutorTest is
// declared with Q_OBJECT in this .cpp file.
QTEST_APPLESS_MAIN(TutorTest)
#include "test_tutor.moc"

// What shows, without what was said or where the keyboard is.
QString Shape(const Screen& screen) {
  // Drops the words about the message, the choice and the focus: "rows:12 buttons:2 says:1
  // focus:Edit7" becomes "rows:12 buttons:2", and the rows, buttons, choices, lock and "finished"
  // remain.
  return Summary(screen).remove(
      QRegularExpression(QStringLiteral(" (says|chosen|focus):\\S+| silent")));
}

// A pupil's work left, then brought back another day: the same rows, buttons,
// choices, lock, answers, and help asked.
void TutorTest::aStandingBringsTheScreenBack_data() {
  // Each row leaves a pupil's screen in a different state, from answers typed before anything is
  // accepted to a finished exercise.
  QTest::addColumn<QStringList>("script");
  QTest::addRow("nothing accepted, answers typed") << QStringList{"new P", "edit 1 A", "edit 3 Z"};
  QTest::addRow("at step 3, half typed")
      << QStringList{"new P", "right 1-2", "edit 11 XY", "edit 13 12"};
  QTest::addRow("a wrong answer pressed at step 2")
      << QStringList{"new N", "right 1", "edit 7 QQ", "press 2"};
  QTest::addRow("an accepted row changed afterwards")
      << QStringList{"new P", "right 1-2", "edit 1 W", "edit 7 KK"};
  QTest::addRow("the wrong choice, then the right one")
      << QStringList{"new N", "right 1-4", "choose 1", "right 5", "edit 25 (AB)"};
  QTest::addRow("finished") << QStringList{"new P", "right 1-6"};
}

// Plays the script, asks for one hint so that the help count is not zero, saves the standing, and
// resumes it on a blank screen.
void TutorTest::aStandingBringsTheScreenBack() {
  QFETCH(QStringList, script);
  Screen left = Blank();
  for (const QString& line : script) Play(left, line);
  left = PressCommand(std::move(left), QStringLiteral("indice"));
  const Standing standing = StandingOf(left);
  const Screen back = Resume(Blank(), standing);
  // Compared by Shape because the message and the focus are not part of what is saved.
  QCOMPARE(Shape(back), Shape(left));
  QVERIFY(back.answers == left.answers);
  QCOMPARE(back.number, left.number);
  QCOMPARE(back.stagesAccepted, left.stagesAccepted);
  QVERIFY(back.hintsAsked == left.hintsAsked);
  QCOMPARE(back.leadIn, left.leadIn);
  // The keyboard goes to something on screen.
  QVERIFY(back.focus >= 0 && View(back, kTable[static_cast<std::size_t>(back.focus)]).shown);
}

// Each row spoils a standing saved from exercise 48213 worked to the end; the expected Shape shows
// how far the replay goes, and "-" means no exercise is opened.
void TutorTest::aStandingThatFitsNoExerciseIsLeftOut_data() {
  QTest::addColumn<int>("number");
  QTest::addColumn<int>("stages");
  QTest::addColumn<int>("choice");
  QTest::addColumn<bool>("rightAnswers");  // the accepted answers are the exercise's own
  QTest::addColumn<int>("answerCount");    // how many answers the standing holds
  QTest::addColumn<QString>("expected");   // "-" for the screen left as it was
  QTest::addRow("no number") << 0 << 3 << 0 << true << -1 << "-";
  QTest::addRow("past the last number") << 1000000 << 3 << 0 << true << -1 << "-";
  QTest::addRow("more stages than there are")
      << 48213 << 99 << 2 << true << -1 << "rows:12345 buttons: locked:≠ finished";
  // Negative stages replay nothing and leave the first row.
  QTest::addRow("negative stages") << 48213 << -4 << 0 << true << -1 << "rows:1 buttons:1";
  QTest::addRow("answers that are not accepted stop the replay")
      << 48213 << 3 << 0 << false << -1 << "rows:1 buttons:1";
  QTest::addRow("a choice of no control")
      << 48213 << 6 << -1 << true << -1 << "rows:1234 buttons: choices locked:≠";
  // Three accepted answers are too few for even two stages, so the replay stops at row 1.
  QTest::addRow("too few answers") << 48213 << 2 << 0 << true << 3 << "rows:1 buttons:1";
}

void TutorTest::aStandingThatFitsNoExerciseIsLeftOut() {
  QFETCH(int, number);
  QFETCH(int, stages);
  QFETCH(int, choice);
  QFETCH(bool, rightAnswers);
  QFETCH(int, answerCount);
  QFETCH(QString, expected);
  // The accepted answers of exercise 48213 (not parallel), worked to the end.
  Screen done = Open(Blank(), 48213);
  Play(done, "right 1-6");
  Standing standing = StandingOf(done);
  standing.number = static_cast<std::uint32_t>(number);
  standing.stagesAccepted = stages;
  standing.choice = choice;
  if (!rightAnswers) {
    for (Text& answer : standing.acceptedAnswers) {
      // Only answers that were given are spoiled; empty slots stay empty.
      if (!answer.empty()) answer = U"?";
    }
  }
  if (answerCount >= 0) standing.acceptedAnswers.resize(static_cast<std::size_t>(answerCount));
  // The typed answers are cleared, so only the accepted answers drive the replay.
  standing.answers.clear();
  // A help count of the wrong length is dropped and every stage starts at zero, as the last check
  // requires.
  standing.hintsAsked = {1, 2};  // not one by stage: left out
  const Screen back = Resume(Blank(), standing);
  if (expected == "-") {
    // A refused number leaves the blank screen with no exercise.
    QVERIFY(!back.problem);
    return;
  }
  QCOMPARE(Shape(back), expected);
  QVERIFY(
      std::all_of(back.hintsAsked.begin(), back.hintsAsked.end(), [](int n) { return n == 0; }));
}

// The help switch is set on the blank screen before the exercise opens and survives Quitter and
// the next Open.
void TutorTest::helpSwitchedOffIsNeitherShownNorGiven() {
  const auto shown = [](const Screen& screen, const char* name) {
    return View(screen, kTable[static_cast<std::size_t>(Control(QString::fromLatin1(name)))]).shown;
  };
  Screen screen = Blank();
  screen.helpOffered = false;
  screen = Open(std::move(screen), 48213);
  QVERIFY(!shown(screen, "indice"));
  // Four presses on a hidden hint button bring no message and no count, and do not offer the
  // correction.
  for (int i = 0; i < 4; ++i) screen = PressCommand(std::move(screen), QStringLiteral("indice"));
  QVERIFY(!screen.mascotShown && screen.hintsAsked[1] == 0 && !screen.correctionOffered);
  Play(screen, "right 1-6");
  // Even a finished exercise does not offer the correction when help is off.
  QVERIFY(screen.finished && !shown(screen, "correction"));
  screen = PressCommand(std::move(screen), QStringLiteral("correction"));
  QVERIFY(!screen.correctionShown && !shown(screen, "corrige"));
  // Kept through "Quitter" and the next exercise.
  screen = PressCommand(std::move(screen), QStringLiteral("quitter"));
  screen = Open(std::move(screen), 4);
  QVERIFY(!screen.helpOffered && !shown(screen, "indice"));
}

// A hint is what the pupil types from: it stays through typing, comes back
// after a verdict at the next keystroke (not counted again), and goes once
// its step is accepted or another exercise opens.
void TutorTest::aHintStaysWhileItIsTyped() {
  Screen screen = Blank();
  Play(screen, "new P");
  // Copied, because the screen it comes from is moved on each press.
  const ExerciseState s = StateOf(screen);
  const auto press = [&screen](const QString& name) {
    screen = PressCommand(std::move(screen), name);
  };
  press("indice");
  press("indice");
  const Text hint = screen.message;
  QCOMPARE(Q(hint), Q(Hint(s, Stage::Alignment, 2)));
  // Writing in a field keeps the hint.
  Play(screen, "edit 1 Z");
  QVERIFY(screen.messageIsHint && screen.message == hint);
  screen = Update(std::move(screen), Validate{1});  // refused: the verdict stands in its place
  QVERIFY(!screen.messageIsHint && screen.lastCode != 0);
  // The next keystroke brings the same hint back without counting it again, so two hints are still
  // counted.
  Play(screen, "edit 1 ");
  QVERIFY(screen.messageIsHint && screen.message == hint);
  QCOMPARE(screen.hintsAsked[1], 2);
  Play(screen, "right 1");
  // Accepting the step removes the hint, and typing at step 2 brings nothing back.
  QVERIFY(!screen.messageIsHint);
  Play(screen, "edit 7 D");
  QVERIFY(!screen.mascotShown);
  press("indice");
  Play(screen, "new N");
  // A hint asked and then left behind by a new exercise goes with the exercise.
  QVERIFY(!screen.mascotShown && screen.message.empty());
}

// The checks stay the rules' own; a note says how the answer is typed when
// only its capitals or the spaces in a number kept it from being taken.
void TutorTest::anAnswerRightButForItsTypingIsSaidSo_data() {
  // Each row types the step's right answers with a typing fault and expects the first note to
  // start with the given words, or no note at all.
  QTest::addColumn<int>("step");
  QTest::addColumn<QString>("typed");  // lower, spaced, wrong
  QTest::addColumn<QString>("note");   // the first field's note's start, or nothing
  QTest::addRow("points in small letters") << 1 << "lower"
                                           << "En majuscules : ";
  QTest::addRow("segments in small letters") << 2 << "lower"
                                             << "En majuscules : ";
  QTest::addRow("a product with a space") << 3 << "spaced"
                                          << "Sans espace : ";
  QTest::addRow("a wrong answer gets no note") << 1 << "wrong"
                                               << "";
}

// Reaches the step, types each right field answer with the fault applied, then presses the step's
// button.
void TutorTest::anAnswerRightButForItsTypingIsSaidSo() {
  QFETCH(int, step);
  QFETCH(QString, typed);
  QFETCH(QString, note);
  Screen screen = Blank();
  Play(screen, "new P");
  if (step > 1) Play(screen, QString("right 1-%1").arg(step - 1));
  const ExerciseState s = StateOf(screen);
  for (const Action& action : RightAnswer(s, step, false)) {
    const auto* edit = std::get_if<EditField>(&action);
    if (edit == nullptr) continue;
    QString text = Q(edit->text);
    if (typed == "lower") text = text.toLower();
    // A space goes before the last three characters of an answer longer than three, so "4500"
    // becomes "4 500".
    if (typed == "spaced" && text.size() > 3) text.insert(text.size() - 3, ' ');
    // "Z" is wrong whatever the field, so no typing fault could explain it.
    if (typed == "wrong") text = "Z";
    screen = Update(std::move(screen), EditField{edit->field, T(text)});
  }
  const auto heard = screen.announcements;
  screen = Update(std::move(screen), Validate{step});
  // The note does not soften the rules: the step is still refused.
  QCOMPARE(screen.stagesAccepted, step - 1);  // refused all the same
  const auto noted = std::find_if(screen.typingNotes.begin(), screen.typingNotes.end(),
                                  [](const Text& t) { return !t.empty(); });
  if (note.isEmpty()) {
    QVERIFY(noted == screen.typingNotes.end());
    return;
  }
  QVERIFY(noted != screen.typingNotes.end());
  // typingNotes is indexed by control, so the position of the first note is the control it belongs
  // to.
  const auto control = static_cast<std::size_t>(noted - screen.typingNotes.begin());
  const QString shown = Q(screen.typingNotes[control]);
  QVERIFY2(shown.startsWith(note), qPrintable(shown));
  // The note is also announced, within the one new announcement.
  QCOMPARE(screen.announcements, heard + 1);
  QVERIFY(Q(screen.announcement).contains(shown));
  // The note goes once the answer changes.
  screen = paraline::Update(std::move(screen),
                            Event{static_cast<int>(control), What::Edit, T(shown.mid(note.size()))},
                            [](int) { return 0; });
  // The control is rewritten with the note's text after its prefix; any edit of the answer clears
  // the note.
  QVERIFY(screen.typingNotes[control].empty());
}

// The correction button toggles: pressed once it shows the correction and reads "Masquer la
// correction", pressed again it hides it and reads "Voir la correction".
void TutorTest::theCorrectionClosesByItsButton() {
  Screen screen = Blank();
  Play(screen, "new P");
  Play(screen, "right 1-6");
  const auto& row = kTable[static_cast<std::size_t>(Control("correction"))];
  screen = PressCommand(std::move(screen), "correction");
  QVERIFY(screen.correctionShown);
  QCOMPARE(Q(View(screen, row).text), "Masquer la correction");
  screen = PressCommand(std::move(screen), "correction");
  QVERIFY(!screen.correctionShown);
  QCOMPARE(Q(View(screen, row).text), "Voir la correction");
}

// One grammar names an exercise everywhere: the page's address, the
// desktop's argument, a sheet's links. Written back as short as it can be.
void TutorTest::addressesNameAnExercise_data() {
  // Each row gives an address, the number it must name (0 for a random exercise, -1 when refused),
  // whether help is off, and the shortest address written back.
  QTest::addColumn<QString>("given");
  QTest::addColumn<int>("number");  // -1 for refused
  QTest::addColumn<bool>("withoutHelp");
  QTest::addColumn<QString>("written");
  QTest::addRow("a number") << "48213" << 48213 << false << "48213";
  // The kind prefix is accepted but not written back.
  QTest::addRow("with its kind") << "paralleles-48213" << 48213 << false << "48213";
  QTest::addRow("without help") << "48213-sans-aide" << 48213 << true << "48213-sans-aide";
  QTest::addRow("kind and no help") << "paralleles-7-sans-aide" << 7 << true << "7-sans-aide";
  QTest::addRow("random, without help") << "sans-aide" << 0 << true << "sans-aide";
  // A random exercise of a kind with help on writes back as the empty address.
  QTest::addRow("random of a kind") << "paralleles" << 0 << false << "";
  QTest::addRow("no such kind") << "autre-12" << -1 << false << "";
  QTest::addRow("a number out of range") << "1000000" << -1 << false << "";
  // The help suffix may appear only once.
  QTest::addRow("help twice") << "12-sans-aide-sans-aide" << -1 << false << "";
  QTest::addRow("a leading zero") << "012" << -1 << false << "";
  QTest::addRow("a dash alone") << "-" << -1 << false << "";
}

void TutorTest::addressesNameAnExercise() {
  QFETCH(QString, given);
  QFETCH(int, number);
  QFETCH(bool, withoutHelp);
  QFETCH(QString, written);
  // The kinds known by name come from AllKinds; an unknown kind, as in "autre-12", is refused.
  const auto address = ReadExerciseAddress(given.toStdString(), AllKinds());
  QCOMPARE(address ? static_cast<int>(address->number) : -1, number);
  if (!address) return;
  QCOMPARE(address->withoutHelp, withoutHelp);
  // Written back with the same kinds, as short as it can be.
  QCOMPARE(QString::fromStdString(AddressOf(*address, AllKinds())), written);
}

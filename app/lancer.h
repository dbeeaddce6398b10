// The one window of PARALINE: the figure with its point letters, the statement,
// the five answer rows with their "valider" buttons, the two choices about the
// converse, the mascot with its speech bubble, and the two command buttons.
//
// The window owns every control and the exercise on screen. It reads what the
// pupil typed, asks the checking code for a feedback code and shows it; it
// judges nothing itself.
#pragma once

#include <QMainWindow>
#include <array>
#include <cstdint>

#include "checking/checks.h"
#include "exercise/exercise.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class Tfm : public QMainWindow {
  Q_OBJECT

 public:
  // draw: where the exercises come from; a seeded one makes a run reproducible.
  explicit Tfm(paraline::Draw draw = paraline::ClockSeededDraw(), QWidget* parent = nullptr);

 public slots:
  void demarrerClick();
  void quitterClick();
  void Button0Click();
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void RadioButton1Click();
  void RadioButton2Click();
  // Any edit of, or click into, an answer field: the message belonged to the
  // last press of a button, so it goes.
  void Edit9Change();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetUpWindow();
  // Creates the controls shown when the window opens, or all the others.
  void CreateControls(bool visibleAtStart);
  // The answer rows, pictures and mascot are needed only once an exercise is
  // drawn: they are made on the first "Nouvelle consigne", with their tables
  // and handlers, so that the window appears sooner.
  void CreateExerciseControls();
  void FormCreate();
  void ConnectHandlers();

  void ResetExercise();
  void NewExercise();
  void ShowFigure(int figure);
  void ShowFeedback(paraline::FeedbackCode code);

  void ShowButton(int index, bool visible);
  void ShowRange(std::uint8_t firstField, std::uint8_t lastField, std::uint8_t firstLabel,
                 std::uint8_t lastLabel, bool visible);
  void ShowStep(int step, bool visible);
  void ShowChoice(bool visible);
  // The list of a step's row: the sign of step 4, the conclusion of step 5.
  QComboBox* ListOf(int step) const;
  // Presses a step's validate button, if it shows, as a click would.
  void PressValidate(int step);

  // The texts of one step's answer fields; the others are left empty.
  paraline::AnswerTexts ReadAnswers(int step) const;

  paraline::Draw draw_;
  QWidget* area_ = nullptr;  // the design area the controls are laid out on
  paraline::ExerciseState ExerciseState_;

  // Indexed from 1, as the answer rows number them; entry 0 stays empty.
  std::array<QLineEdit*, 27> AnswerFields{};
  std::array<QLabel*, 24> StepLabels{};
  std::array<QPushButton*, 6> ValidateButtons{};  // entry i is Button(i-1)
  std::array<QLabel*, 8> Noms{};                  // the point letters, Noms1 to Noms7

  QLabel* Image1 = nullptr;
  QLabel* Image2 = nullptr;
  QLabel* consigne1 = nullptr;
  QLabel* consigne2 = nullptr;
  QLabel* consigne3 = nullptr;
  QLabel* consigne4 = nullptr;
  QLabel* trigos = nullptr;
  QLabel* speech = nullptr;
  QPushButton* demarrer = nullptr;
  QPushButton* quitter = nullptr;
  QComboBox* Box1 = nullptr;
  QComboBox* Box2 = nullptr;
  QRadioButton* RadioButton1 = nullptr;
  QRadioButton* RadioButton2 = nullptr;
};

// The one window of PARALINE, the desktop face of a tutoring session: the
// figure with its point letters, the statement, the five answer rows with
// their "valider" buttons, the two choices about the converse, the mascot with
// its speech bubble, and the two command buttons.
//
// The window lays its controls out from the shared control table, forwards
// what the pupil does to the session and renders the screen the session
// gives back. It judges and decides nothing.
#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QScrollArea>
#include <cstdint>
#include <map>
#include <vector>

#include "announcer.h"
#include "tutor/controls.h"
#include "tutor/session.h"

class ExerciseWindow : public QMainWindow {
  Q_OBJECT

 public:
  // numbers: where the numbers of new exercises come from; a seeded one makes
  // a run reproducible.
  explicit ExerciseWindow(paraline::Draw numbers = paraline::ClockSeededDraw(),
                          QWidget* parent = nullptr);
  ExerciseWindow(const paraline::ExerciseKind& kind, paraline::Draw numbers,
                 QWidget* parent = nullptr);

  // Opens the exercise of a number, as if the pupil had asked for it.
  void OpenExercise(std::uint32_t number);
  // Hints and the correction offered or not (a test without help), from now on.
  void OfferHelp(bool offered);
  const paraline::Screen& screen() const { return tutor_.screen(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  // The close box is "Quitter": it asks the same before throwing typed
  // answers away.
  void closeEvent(QCloseEvent* event) override;

 private:
  void SetUpWindow();
  // Creates the controls of the table that show on a blank screen, or all the
  // others: the answer rows, pictures and mascot are needed only once an
  // exercise is drawn, so they are made then and the window appears sooner.
  void CreateControls(bool shownAtStart);
  void CreateExerciseControls();
  // Forwards what the pupil does to a control to the session.
  void Connect(const paraline::ControlRow& row, QWidget* control);

  // Hands what the pupil did to a control to the session and shows the
  // outcome.
  void Do(const paraline::Event& event);
  void Render();
  void RenderControl(const paraline::ControlRow& row, QWidget* control);
  void RenderMessage(const paraline::ControlRow& row, QLabel* bubble);
  void RenderSolution(const paraline::ControlRow& row, QLabel* panel);
  void RenderNote(const paraline::ControlRow& row, QWidget* field);
  // The first control of a role; null until made.
  QWidget* Control(paraline::Role role) const;
  paraline::ControlTable Table() const { return tutor_.kind().Controls(); }
  // The index in the table of one of the window's controls, or -1.
  int IndexOfControl(const QObject* control) const;
  // The colour the pictures are drawn in: that of text, on light and dark themes.
  QColor Ink() const;
  // Scrolls the design area so that control shows.
  void BringIntoView(QWidget* control);
  // The design drawn smaller in proportion when the window is narrower than
  // it, so that nothing is hidden sideways; below a readable size, scroll bars.
  void FitToWidth();
  int Scaled(int designPixels) const;
  QRect Scaled(const paraline::DesignPlace& place) const;
  // Puts a control at its design place, at the current scale.
  void Place(const paraline::ControlRow& row, QWidget* control);
  // Shows or takes away the question the screen asks.
  void RenderQuestion();

  paraline::Tutor tutor_;
  QScrollArea* scroll_ = nullptr;
  QWidget* area_ = nullptr;  // the design area the controls are laid out on
  // The controls in the order of the table; null until made.
  std::vector<QWidget*> controls_;
  bool exerciseControlsMade_ = false;
  Announcer* announcer_ = nullptr;
  std::uint32_t announced_ = 0;  // the session's announcements already said
  // Set while the window writes into its own controls, whose change signals
  // are then no action of the pupil.
  bool rendering_ = false;
  double scale_ = 1;                // of the design, as drawn
  QPointer<QMessageBox> question_;  // while the screen asks a question
  int questionAsker_ = -1;          // the control whose question it is
  std::map<int, QLabel*> notes_;    // the typing notes beside answers, by control
  bool leaving_ = false;            // the session said to go: the window closes
};

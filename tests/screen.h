// Reading the real window as a pupil does: controls found by name, the
// letters beside the figure and the lengths of the statement.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QWidget>
#include <QtTest>
#include <map>
#include <set>

#include "app/exercise_window.h"
#include "kinds/parallel_lines/exercise.h"
#include "tutor/view.h"

namespace paraline::testing {

inline const QString kGoOn = QString(30, ' ') + "Bien ,vous pouvez continuer.";
inline const QString kBravo = QString(35, ' ') + "Bravo !";

template <typename Control = QWidget>
Control* Find(const ExerciseWindow& window, const QString& name) {
  auto* control = window.findChild<Control*>(name);
  if (control == nullptr) qFatal("no control named %s", qPrintable(name));
  return control;
}

// The names of the window's controls that can be seen.
inline std::set<QString> VisibleControls(const ExerciseWindow& window) {
  std::set<QString> names;
  for (const QWidget* control : window.findChildren<QWidget*>()) {
    static const QRegularExpression kControlName(
        "^(Image|Noms|consigne|Edit|Label|Button|Box|RadioButton)\\d+$|^(trigos|speech|demarrer|"
        "quitter)$");
    if (kControlName.match(control->objectName()).hasMatch() && control->isVisible()) {
      names.insert(control->objectName());
    }
  }
  return names;
}

// Where the window's controls differ from what the session says the screen
// shows; the empty text when it renders the session faithfully.
inline QString Unfaithful(const ExerciseWindow& window) {
  const paraline::Screen& screen = window.screen();
  if (window.windowTitle() != QString::fromStdU32String(paraline::TitleOf(screen))) return "title";
  for (const paraline::ControlRow& row : screen.kind->Controls()) {
    const QString name =
        QString::fromLatin1(row.name.data(), static_cast<qsizetype>(row.name.size()));
    const auto* control = window.findChild<QWidget*>(name);
    const paraline::ControlView view = paraline::View(screen, row);
    if (control == nullptr) {
      if (view.shown) return name + " is missing";
      continue;
    }
    if (control->isVisible() != view.shown) return name + (view.shown ? " is hidden" : " shows");
    if (!control->isEnabled()) return name + " is disabled";
    const auto* edit = qobject_cast<const QLineEdit*>(control);
    if (const auto* box = qobject_cast<const QComboBox*>(control)) edit = box->lineEdit();
    if (edit != nullptr && edit->isReadOnly() == view.enabled) {
      return name + (view.enabled ? " is read-only" : " can be changed");
    }
    // A panel's text is a whole solution, checked where it is shown.
    if (row.widget == paraline::Widget::Panel) continue;
    const QString text =
        QString::fromUcs4(view.text.data(), static_cast<qsizetype>(view.text.size()));
    QString shown;
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
      shown = row.widget == paraline::Widget::Picture ? text : label->text();
    } else if (const auto* field = qobject_cast<const QLineEdit*>(control)) {
      shown = field->text();
    } else if (const auto* box = qobject_cast<const QComboBox*>(control)) {
      shown = box->currentText();
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
      shown = button->text();
      if (button->isChecked() != view.checked) return name + " is wrongly checked";
    }
    if (shown != text) return name + " reads \"" + shown.left(40) + "\"";
  }
  return {};
}

// Everything a pupil needs, read off the screen: the points from the letters
// beside the figure, the lengths from P0 worked out from the statement.
struct Reading {
  int figure = 0;
  QString p[5];
  std::map<QString, int> given;
  int p0p1 = 0, p0p2 = 0, p0p3 = 0, p0p4 = 0;
  QString Seg(int a, int b) const { return p[a] + p[b]; }
  bool parallel() const { return p0p1 * p0p4 == p0p2 * p0p3; }
  // Which two lengths besides P0P1 and P0P2 the statement gives: 1 to 4.
  int givenPair() const {
    const bool p0p3Given = given.count(Seg(0, 3)) != 0;
    const bool p0p4Given = given.count(Seg(0, 4)) != 0;
    return p0p3Given ? (p0p4Given ? 1 : 3) : (p0p4Given ? 4 : 2);
  }
};

inline Reading Read(const ExerciseWindow& window) {
  Reading r;
  r.figure = Find(window, "Image1")->isVisible() ? 1 : 2;
  const int labels[2][5] = {{1, 2, 3, 4, 5}, {7, 1, 6, 4, 5}};
  for (int i = 0; i < 5; ++i) {
    r.p[i] = Find<QLabel>(window, QString("Noms%1").arg(labels[r.figure - 1][i]))->text();
  }
  static const QRegularExpression kFact("([A-Z]{2}) = (\\d+) cm");
  for (const char* line : {"consigne2", "consigne3"}) {
    auto facts = kFact.globalMatch(Find<QLabel>(window, line)->text());
    while (facts.hasNext()) {
      const auto fact = facts.next();
      r.given[fact.captured(1)] = fact.captured(2).toInt();
    }
  }
  r.p0p1 = r.given.at(r.Seg(0, 1));
  r.p0p2 = r.given.at(r.Seg(0, 2));
  // In figure 1 P1 lies between P0 and P3; in figure 2 P0 lies between.
  const auto fromP0 = [&r](int near, int far, int nearLength) {
    if (r.given.count(r.Seg(0, far))) return r.given.at(r.Seg(0, far));
    const int between = r.given.at(r.Seg(near, far));
    return r.figure == 1 ? nearLength + between : between - nearLength;
  };
  r.p0p3 = fromP0(1, 3, r.p0p1);
  r.p0p4 = fromP0(2, 4, r.p0p2);
  return r;
}

// A pupil at the window, who types and clicks like a person (or, for long
// runs, sets the fields' texts, which raises the same change events).
class Pupil {
 public:
  explicit Pupil(ExerciseWindow& window, bool typing = true) : window_(window), typing_(typing) {}

  QLineEdit* Field(int i) const { return Find<QLineEdit>(window_, QString("Edit%1").arg(i)); }
  QString Speech() const { return Find<QLabel>(window_, "speech")->text(); }
  void Type(int field, const QString& text) const;
  void Click(const QString& name) const;
  void Choose(const QString& radio) const;
  // "Nouvelle consigne", abandoning the exercise on screen when asked.
  void NewExercise() const {
    Click("demarrer");
    auto* question = window_.findChild<QMessageBox*>("abandon");
    if (question == nullptr || !question->isVisible()) return;
    for (QAbstractButton* button : question->buttons()) {
      if (question->buttonRole(button) == QMessageBox::DestructiveRole) button->click();
    }
  }
  // Draws exercises until one is of the wanted figure and kind.
  Reading NewExerciseOf(int figure, bool parallel) const;
  // Gives the right answer to one step of the exercise on screen: 1 to 4 are
  // the answer rows, 5 the choice about the converse, 6 the conclusion.
  void Answer(const Reading& r, int step) const;
  void Work(const Reading& r, int lastStep) const;

 private:
  ExerciseWindow& window_;
  bool typing_;
};

inline void Pupil::Type(int field, const QString& text) const {
  if (typing_) {
    Field(field)->clear();
    QTest::keyClicks(Field(field), text);
  } else {
    Field(field)->setText(text);
  }
}

inline void Pupil::Click(const QString& name) const {
  auto* button = Find<QPushButton>(window_, name);
  QVERIFY2(button->isVisible(), qPrintable(name));
  QTest::mouseClick(button, Qt::LeftButton);
}

inline void Pupil::Choose(const QString& radio) const {
  auto* choice = Find<QRadioButton>(window_, radio);
  QVERIFY2(choice->isVisible(), qPrintable(radio));
  // On the round mark, not in the middle of the long text.
  QTest::mouseClick(choice, Qt::LeftButton, {}, QPoint(8, choice->height() / 2));
}

inline Reading Pupil::NewExerciseOf(int figure, bool parallel) const {
  for (int attempt = 0; attempt < 200; ++attempt) {
    NewExercise();
    const Reading r = Read(window_);
    if (r.figure == figure && r.parallel() == parallel) return r;
  }
  qFatal("no such exercise drawn");
}

inline void Pupil::Answer(const Reading& r, int step) const {
  switch (step) {
    case 1:
      Type(1, r.p[0]), Type(2, r.p[1]), Type(3, r.p[3]);
      Type(4, r.p[0]), Type(5, r.p[2]), Type(6, r.p[4]);
      Click("Button0");
      break;
    case 2:
      Type(7, r.Seg(0, 1)), Type(8, r.Seg(0, 3)), Type(9, r.Seg(0, 2)), Type(10, r.Seg(0, 4));
      Click("Button1");
      break;
    case 3:
      Type(11, r.Seg(0, 1)), Type(12, r.Seg(0, 4)), Type(13, QString::number(r.p0p1));
      Type(14, QString::number(r.p0p4)), Type(15, QString::number(r.p0p1 * r.p0p4));
      Type(16, r.Seg(3, 0)), Type(17, r.Seg(0, 2)), Type(18, QString::number(r.p0p3));
      Type(19, QString::number(r.p0p2)), Type(20, QString::number(r.p0p2 * r.p0p3));
      Click("Button2");
      break;
    case 4:
      // Inverted fractions this time, the sign picked from the list.
      Type(21, r.Seg(0, 3)), Type(22, r.Seg(0, 1)), Type(23, r.Seg(0, 4)), Type(24, r.Seg(0, 2));
      Find<QComboBox>(window_, "Box1")->setCurrentIndex(r.parallel() ? 0 : 1);
      Click("Button3");
      break;
    case 5:
      Choose(r.parallel() ? "RadioButton1" : "RadioButton2");
      break;
    case 6:
      Type(25, "(" + r.p[3] + r.p[4] + ")"), Type(26, "(" + r.p[2] + r.p[1] + ")");
      Find<QComboBox>(window_, "Box2")->setCurrentIndex(r.parallel() ? 0 : 1);
      Click("Button4");
      break;
  }
}

inline void Pupil::Work(const Reading& r, int lastStep) const {
  for (int step = 1; step <= lastStep; ++step) Answer(r, step);
}

}  // namespace paraline::testing

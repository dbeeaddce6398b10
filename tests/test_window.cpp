// The real window, driven through its widgets: what shows at start, what a new
// exercise shows and blanks, and whole exercises worked to "Bravo !" by a pupil
// who reads everything from the screen.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QtTest>
#include <map>
#include <set>

#include "app/lancer.h"
#include "screen.h"

using namespace paraline::testing;

class WindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void startsWithOnlyTheTwoButtons();
  void lettersStandBesideTheirFigure();
  void quitterClosesTheWindow();
  void everyConfigurationCanBeWorkedToBravo();
  void acceptedAnswersRevealTheNextStep();
  void wrongAnswersLeaveEverythingInPlace();
  void editingOrClickingAFieldTakesTheMessageAway();
  void newExerciseInTheMiddleOfTheChoice();
  void newExerciseTwiceLeavesAnEmptyFirstStep();
  void signChangedAfterStepFourCannotLeadToAFalseConclusion();
  void conclusionNeedsAChoice();
  void typedAndPickedItemsAreTheSameAnswer();

 private:
  QLineEdit* Field(int i) const { return Find<QLineEdit>(*window_, QString("Edit%1").arg(i)); }
  QString Speech() const { return Find<QLabel>(*window_, "speech")->text(); }
  void Type(int field, const QString& text) const;
  void Click(const QString& name) const;
  void Choose(const QString& radio) const;
  void NewExercise() const { Click("demarrer"); }
  // Draws exercises until one is of the wanted figure and kind.
  Reading NewExerciseOf(int figure, bool parallel) const;
  // Gives the right answer to one step of the exercise on screen: 1 to 4 are
  // the answer rows, 5 the choice about the converse, 6 the conclusion.
  void Answer(const Reading& r, int step) const;
  void Work(const Reading& r, int lastStep) const;

  std::unique_ptr<Tfm> window_;
};

void WindowTest::init() {
  window_ = std::make_unique<Tfm>(paraline::SeededDraw(4242));
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void WindowTest::cleanup() {
  window_.reset();
}

void WindowTest::Type(int field, const QString& text) const {
  Field(field)->clear();
  QTest::keyClicks(Field(field), text);
}

void WindowTest::Click(const QString& name) const {
  auto* button = Find<QPushButton>(*window_, name);
  QVERIFY2(button->isVisible(), qPrintable(name));
  QTest::mouseClick(button, Qt::LeftButton);
}

void WindowTest::Choose(const QString& radio) const {
  auto* choice = Find<QRadioButton>(*window_, radio);
  QVERIFY2(choice->isVisible(), qPrintable(radio));
  // On the round mark, not in the middle of the long text.
  QTest::mouseClick(choice, Qt::LeftButton, {}, QPoint(8, choice->height() / 2));
}

Reading WindowTest::NewExerciseOf(int figure, bool parallel) const {
  for (int attempt = 0; attempt < 200; ++attempt) {
    NewExercise();
    const Reading r = Read(*window_);
    if (r.figure == figure && r.parallel() == parallel) return r;
  }
  qFatal("no such exercise drawn");
}

void WindowTest::Answer(const Reading& r, int step) const {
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
      Find<QComboBox>(*window_, "Box1")->setCurrentIndex(r.parallel() ? 0 : 1);
      Click("Button3");
      break;
    case 5:
      Choose(r.parallel() ? "RadioButton1" : "RadioButton2");
      break;
    case 6:
      Type(25, "(" + r.p[3] + r.p[4] + ")"), Type(26, "(" + r.p[2] + r.p[1] + ")");
      Find<QComboBox>(*window_, "Box2")->setCurrentIndex(r.parallel() ? 0 : 1);
      Click("Button4");
      break;
  }
}

void WindowTest::Work(const Reading& r, int lastStep) const {
  for (int step = 1; step <= lastStep; ++step) Answer(r, step);
}

void WindowTest::startsWithOnlyTheTwoButtons() {
  QCOMPARE(window_->windowTitle(), QString("PARALINE"));
  // The labels that stay on screen are empty until the first exercise.
  const std::set<QString> visible = VisibleControls(*window_);
  QCOMPARE(visible,
           (std::set<QString>{"demarrer", "quitter", "Noms1", "Noms2", "Noms3", "Noms4", "Noms5",
                              "Noms6", "Noms7", "consigne2", "consigne3", "consigne4", "speech"}));
  for (const QString& name : visible) {
    if (auto* label = qobject_cast<QLabel*>(Find(*window_, name))) {
      QVERIFY2(label->text().trimmed().isEmpty(), qPrintable(name));
    }
  }
  QCOMPARE(Find<QPushButton>(*window_, "demarrer")->text(), QString("Nouvelle consigne"));
  QCOMPARE(Find<QPushButton>(*window_, "quitter")->text(), QString("Quitter"));
}

void WindowTest::lettersStandBesideTheirFigure() {
  const std::set<QString> figureOne{"Noms1", "Noms2", "Noms3", "Noms4", "Noms5"};
  const std::set<QString> figureTwo{"Noms1", "Noms4", "Noms5", "Noms6", "Noms7"};
  std::set<int> seen;
  for (int i = 0; i < 40 || seen.size() < 2; ++i) {
    NewExercise();
    const Reading r = Read(*window_);
    seen.insert(r.figure);
    std::set<QString> shown;
    for (const QString& name : VisibleControls(*window_)) {
      if (name.startsWith("Noms")) shown.insert(name);
    }
    QCOMPARE(shown, r.figure == 1 ? figureOne : figureTwo);
    QVERIFY(Find(*window_, r.figure == 1 ? "Image1" : "Image2")->isVisible());
    QVERIFY(!Find(*window_, r.figure == 1 ? "Image2" : "Image1")->isVisible());
    // Each point's letter is among its own five, as the question names it.
    for (int point = 0; point < 5; ++point) {
      QCOMPARE(r.p[point].size(), 1);
      QVERIFY(r.p[point][0] >= QChar('A' + 5 * point) &&
              r.p[point][0] < QChar('A' + 5 * point + 5));
    }
    QCOMPARE(Find<QLabel>(*window_, "consigne4")->text(),
             "(" + r.Seg(1, 2) + ") et (" + r.Seg(3, 4) + ") sont-elles parallèles ?");
    QVERIFY(Find(*window_, "consigne1")->isVisible());
  }
}

void WindowTest::quitterClosesTheWindow() {
  Click("quitter");
  QVERIFY(!window_->isVisible());
}

// Every figure with every given pair, parallel or not: sixteen kinds of
// exercise, each worked to the end from what the screen shows.
void WindowTest::everyConfigurationCanBeWorkedToBravo() {
  std::set<std::tuple<int, int, bool>> worked;
  for (int i = 0; i < 300 && worked.size() < 16; ++i) {
    NewExercise();
    const Reading r = Read(*window_);
    if (!worked.insert({r.figure, r.givenPair(), r.parallel()}).second) continue;
    Work(r, 6);
    QCOMPARE(Speech(), kBravo);
    for (int button = 0; button <= 4; ++button) {
      QVERIFY(!Find(*window_, QString("Button%1").arg(button))->isVisible());
    }
  }
  QCOMPARE(worked.size(), 16u);
}

void WindowTest::acceptedAnswersRevealTheNextStep() {
  for (const bool parallel : {true, false}) {
    const Reading r = NewExerciseOf(1 + parallel, parallel);
    const std::set<QString> stepOne = VisibleControls(*window_);
    QVERIFY(stepOne.count("Button0") && stepOne.count("Edit6") && !stepOne.count("Edit7"));
    struct Expected {
      int step;
      const char* shown;
      const char* hidden;
      QString message;
    };
    const Expected expected[] = {
        {1, "Edit7", "Button0", kGoOn},
        {2, "Edit20", "Button1", kGoOn},
        {3, "Box1", "Button2", kGoOn},
        {4, "RadioButton2", "Button3", "Bien. Sélectionnez la bonne affirmation."},
        {5, "Box2", "RadioButton1", kGoOn},
        {6, "Edit26", "Button4", kBravo},
    };
    for (const Expected& e : expected) {
      Answer(r, e.step);
      const std::set<QString> visible = VisibleControls(*window_);
      QVERIFY2(visible.count(e.shown), e.shown);
      QVERIFY2(!visible.count(e.hidden), e.hidden);
      QVERIFY(visible.count("trigos"));
      QCOMPARE(Speech(), e.message);
      if (e.step == 5) {
        QCOMPARE(Find<QLabel>(*window_, "Label21")->text(),
                 parallel ? "Donc, d'après la réciproque du théorème de Thalès," : "Donc,");
        QVERIFY(Find(*window_, "Button4")->isVisible());
      }
    }
  }
}

void WindowTest::wrongAnswersLeaveEverythingInPlace() {
  const Reading r = NewExerciseOf(2, true);
  Work(r, 1);
  Type(7, r.Seg(0, 1)), Type(8, r.Seg(1, 3)), Type(9, r.Seg(0, 2)), Type(10, r.Seg(2, 4));
  Click("Button1");
  QCOMPARE(Speech(), QString("Les rapports ne sont pas corrects."));
  Click("Button1");
  QCOMPARE(Speech(), QString("Les rapports ne sont pas corrects."));
  QCOMPARE(Field(8)->text(), r.Seg(1, 3));
  QVERIFY(Find(*window_, "Button1")->isVisible());
  QVERIFY(!Field(11)->isVisible());
  // Once the step is right the earlier rows stay, still editable.
  Answer(r, 2);
  QVERIFY(Field(1)->isVisible() && Field(1)->isEnabled() && !Field(1)->isReadOnly());
}

void WindowTest::editingOrClickingAFieldTakesTheMessageAway() {
  const Reading r = NewExerciseOf(1, true);
  QWidget* mascot = Find(*window_, "trigos");
  Click("Button0");
  QCOMPARE(Speech(), QString("Non, les points ne sont pas corrects."));
  QVERIFY(mascot->isVisible());
  QTest::keyClicks(Field(3), "Z");
  QVERIFY(!mascot->isVisible());
  QCOMPARE(Speech(), QString());

  Click("Button0");
  QVERIFY(mascot->isVisible());
  QTest::mouseClick(Field(5), Qt::LeftButton);
  QVERIFY(!mascot->isVisible());
  QCOMPARE(Speech(), QString());

  // Choosing in a list is not an edit of a field.
  Work(r, 4);
  QVERIFY(mascot->isVisible());
  Find<QComboBox>(*window_, "Box1")->setCurrentIndex(1);
  QVERIFY(mascot->isVisible());
  QVERIFY(!Speech().isEmpty());
}

void WindowTest::newExerciseInTheMiddleOfTheChoice() {
  Work(NewExerciseOf(1, false), 4);
  Choose("RadioButton1");  // wrong: the ratios differ
  QCOMPARE(Speech(), QString("Erreur ! Il faudrait que les rapports soient égaux !"));
  QVERIFY(Find<QRadioButton>(*window_, "RadioButton1")->isChecked());
  NewExercise();
  for (const char* radio : {"RadioButton1", "RadioButton2"}) {
    QVERIFY(!Find<QRadioButton>(*window_, radio)->isVisible());
    QVERIFY(!Find<QRadioButton>(*window_, radio)->isChecked());
  }
  for (const char* box : {"Box1", "Box2"}) {
    QCOMPARE(Find<QComboBox>(*window_, box)->currentText(), QString());
    QVERIFY(!Find<QComboBox>(*window_, box)->isVisible());
  }
  // Emptying the fields took the last message away.
  QVERIFY(!Find(*window_, "trigos")->isVisible());
  QCOMPARE(Speech(), QString());
}

void WindowTest::newExerciseTwiceLeavesAnEmptyFirstStep() {
  Work(NewExerciseOf(2, false), 3);
  NewExercise();
  NewExercise();
  std::set<QString> steps;
  for (const QString& name : VisibleControls(*window_)) {
    if (name.startsWith("Edit") || name.startsWith("Button") || name.startsWith("Label")) {
      steps.insert(name);
    }
  }
  QCOMPARE(steps, (std::set<QString>{"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Label1",
                                     "Label2", "Label3", "Label4", "Label5", "Button0"}));
  for (int i = 1; i <= 26; ++i) QCOMPARE(Field(i)->text(), QString());
}

// Judged against the comparison step 4 accepted: switching the sign afterwards
// opens no door to a false conclusion.
void WindowTest::signChangedAfterStepFourCannotLeadToAFalseConclusion() {
  const Reading r = NewExerciseOf(1, true);
  Work(r, 4);
  auto* box1 = Find<QComboBox>(*window_, "Box1");
  box1->setCurrentIndex(1);
  Choose("RadioButton2");
  QCOMPARE(Speech(), QString("Erreur ! On en a besoin pour conclure !"));
  QVERIFY(!Field(25)->isVisible());
  Choose("RadioButton1");
  QCOMPARE(Speech(), kGoOn);
  Type(25, "(" + r.Seg(1, 2) + ")"), Type(26, "(" + r.Seg(3, 4) + ")");
  Find<QComboBox>(*window_, "Box2")->setCurrentIndex(1);
  Click("Button4");
  QCOMPARE(Speech(), QString("La réponse n'est pas cohérente avec le résultat de la comparaison."));
  Find<QComboBox>(*window_, "Box2")->setCurrentIndex(0);
  Click("Button4");
  QCOMPARE(Speech(), kBravo);
  QVERIFY(box1->isVisible() && box1->isEditable());
}

void WindowTest::conclusionNeedsAChoice() {
  const Reading r = NewExerciseOf(2, true);
  Work(r, 4);
  Choose("RadioButton1");
  Type(25, "(" + r.Seg(1, 2) + ")"), Type(26, "(" + r.Seg(3, 4) + ")");
  // Neither list has an item selected any more.
  Find<QComboBox>(*window_, "Box1")->setEditText("");
  Click("Button4");
  QCOMPARE(Speech(), QString("La réponse n'est pas cohérente avec le résultat de la comparaison."));
  QVERIFY(Find(*window_, "Button4")->isVisible());
}

// A sign typed into the list is the item with that text; Return in the list
// presses the step's button, and typed text never becomes a new item.
void WindowTest::typedAndPickedItemsAreTheSameAnswer() {
  const Reading r = NewExerciseOf(1, true);
  Work(r, 3);
  Type(21, r.Seg(0, 1)), Type(22, r.Seg(0, 3)), Type(23, r.Seg(0, 2)), Type(24, r.Seg(0, 4));
  auto* box1 = Find<QComboBox>(*window_, "Box1");
  QTest::keyClicks(box1, "= ");
  QTest::keyClick(box1, Qt::Key_Return);
  QCOMPARE(Speech(), QString("Sélectionnez le bon signe entre les deux quotients."));
  box1->lineEdit()->clear();
  QTest::keyClicks(box1, "=");
  QTest::keyClick(box1, Qt::Key_Return);
  QCOMPARE(Speech(), QString("Bien. Sélectionnez la bonne affirmation."));
  QCOMPARE(box1->count(), 2);

  Choose("RadioButton1");
  Type(25, "(" + r.Seg(2, 1) + ")"), Type(26, "(" + r.Seg(4, 3) + ")");
  auto* box2 = Find<QComboBox>(*window_, "Box2");
  QTest::keyClicks(box2, "sont");
  QTest::keyClick(box2, Qt::Key_Enter);
  QCOMPARE(box2->count(), 2);
  QCOMPARE(Speech(), kBravo);
}

QTEST_MAIN(WindowTest)
#include "test_window.moc"

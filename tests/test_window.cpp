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
  void newExerciseOverEmptyFieldsKeepsTheMessage();
  void signChangedAfterStepFourCannotLeadToAFalseConclusion();
  void conclusionNeedsAChoice();
  void typedAndPickedItemsAreTheSameAnswer();

 private:
  std::unique_ptr<Tfm> window_;
  std::unique_ptr<Pupil> pupil_;
};

void WindowTest::init() {
  window_ = std::make_unique<Tfm>(paraline::SeededDraw(4242));
  pupil_ = std::make_unique<Pupil>(*window_);
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void WindowTest::cleanup() {
  pupil_.reset();
  window_.reset();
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
    pupil_->NewExercise();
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
  pupil_->Click("quitter");
  QVERIFY(!window_->isVisible());
}

// Every figure with every given pair, parallel or not: sixteen kinds of
// exercise, each worked to the end from what the screen shows.
void WindowTest::everyConfigurationCanBeWorkedToBravo() {
  std::set<std::tuple<int, int, bool>> worked;
  for (int i = 0; i < 300 && worked.size() < 16; ++i) {
    pupil_->NewExercise();
    const Reading r = Read(*window_);
    if (!worked.insert({r.figure, r.givenPair(), r.parallel()}).second) continue;
    pupil_->Work(r, 6);
    QCOMPARE(pupil_->Speech(), kBravo);
    for (int button = 0; button <= 4; ++button) {
      QVERIFY(!Find(*window_, QString("Button%1").arg(button))->isVisible());
    }
  }
  QCOMPARE(worked.size(), 16u);
}

void WindowTest::acceptedAnswersRevealTheNextStep() {
  for (const bool parallel : {true, false}) {
    const Reading r = pupil_->NewExerciseOf(1 + parallel, parallel);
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
      pupil_->Answer(r, e.step);
      const std::set<QString> visible = VisibleControls(*window_);
      QVERIFY2(visible.count(e.shown), e.shown);
      QVERIFY2(!visible.count(e.hidden), e.hidden);
      QVERIFY(visible.count("trigos"));
      QCOMPARE(pupil_->Speech(), e.message);
      if (e.step == 5) {
        QCOMPARE(Find<QLabel>(*window_, "Label21")->text(),
                 parallel ? "Donc, d'après la réciproque du théorème de Thalès," : "Donc,");
        QVERIFY(Find(*window_, "Button4")->isVisible());
      }
    }
  }
}

void WindowTest::wrongAnswersLeaveEverythingInPlace() {
  const Reading r = pupil_->NewExerciseOf(2, true);
  pupil_->Work(r, 1);
  pupil_->Type(7, r.Seg(0, 1)), pupil_->Type(8, r.Seg(1, 3)), pupil_->Type(9, r.Seg(0, 2)),
      pupil_->Type(10, r.Seg(2, 4));
  pupil_->Click("Button1");
  QCOMPARE(pupil_->Speech(), QString("Les rapports ne sont pas corrects."));
  pupil_->Click("Button1");
  QCOMPARE(pupil_->Speech(), QString("Les rapports ne sont pas corrects."));
  QCOMPARE(pupil_->Field(8)->text(), r.Seg(1, 3));
  QVERIFY(Find(*window_, "Button1")->isVisible());
  QVERIFY(!pupil_->Field(11)->isVisible());
  // Once the step is right the earlier rows stay, still editable.
  pupil_->Answer(r, 2);
  QVERIFY(pupil_->Field(1)->isVisible() && pupil_->Field(1)->isEnabled() &&
          !pupil_->Field(1)->isReadOnly());
}

void WindowTest::editingOrClickingAFieldTakesTheMessageAway() {
  const Reading r = pupil_->NewExerciseOf(1, true);
  QWidget* mascot = Find(*window_, "trigos");
  pupil_->Click("Button0");
  QCOMPARE(pupil_->Speech(), QString("Non, les points ne sont pas corrects."));
  QVERIFY(mascot->isVisible());
  QTest::keyClicks(pupil_->Field(3), "Z");
  QVERIFY(!mascot->isVisible());
  QCOMPARE(pupil_->Speech(), QString());

  pupil_->Click("Button0");
  QVERIFY(mascot->isVisible());
  QTest::mouseClick(pupil_->Field(5), Qt::LeftButton);
  QVERIFY(!mascot->isVisible());
  QCOMPARE(pupil_->Speech(), QString());

  // Choosing in a list is not an edit of a field.
  pupil_->Work(r, 4);
  QVERIFY(mascot->isVisible());
  Find<QComboBox>(*window_, "Box1")->setCurrentIndex(1);
  QVERIFY(mascot->isVisible());
  QVERIFY(!pupil_->Speech().isEmpty());
}

void WindowTest::newExerciseInTheMiddleOfTheChoice() {
  pupil_->Work(pupil_->NewExerciseOf(1, false), 4);
  pupil_->Choose("RadioButton1");  // wrong: the ratios differ
  QCOMPARE(pupil_->Speech(), QString("Erreur ! Il faudrait que les rapports soient égaux !"));
  QVERIFY(Find<QRadioButton>(*window_, "RadioButton1")->isChecked());
  pupil_->NewExercise();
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
  QCOMPARE(pupil_->Speech(), QString());
}

void WindowTest::newExerciseTwiceLeavesAnEmptyFirstStep() {
  pupil_->Work(pupil_->NewExerciseOf(2, false), 3);
  pupil_->NewExercise();
  pupil_->NewExercise();
  std::set<QString> steps;
  for (const QString& name : VisibleControls(*window_)) {
    if (name.startsWith("Edit") || name.startsWith("Button") || name.startsWith("Label")) {
      steps.insert(name);
    }
  }
  QCOMPARE(steps, (std::set<QString>{"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Label1",
                                     "Label2", "Label3", "Label4", "Label5", "Button0"}));
  for (int i = 1; i <= 26; ++i) QCOMPARE(pupil_->Field(i)->text(), QString());
}

// Only an emptied field takes the message away: with nothing typed, the last
// message stays through the reset.
void WindowTest::newExerciseOverEmptyFieldsKeepsTheMessage() {
  pupil_->NewExercise();
  pupil_->Click("Button0");
  QCOMPARE(pupil_->Speech(), QString("Non, les points ne sont pas corrects."));
  pupil_->NewExercise();
  QCOMPARE(pupil_->Speech(), QString("Non, les points ne sont pas corrects."));
  QVERIFY(Find(*window_, "trigos")->isVisible());
}

// Judged against the comparison step 4 accepted: switching the sign afterwards
// opens no door to a false conclusion.
void WindowTest::signChangedAfterStepFourCannotLeadToAFalseConclusion() {
  const Reading r = pupil_->NewExerciseOf(1, true);
  pupil_->Work(r, 4);
  auto* box1 = Find<QComboBox>(*window_, "Box1");
  box1->setCurrentIndex(1);
  pupil_->Choose("RadioButton2");
  QCOMPARE(pupil_->Speech(), QString("Erreur ! On en a besoin pour conclure !"));
  QVERIFY(!pupil_->Field(25)->isVisible());
  pupil_->Choose("RadioButton1");
  QCOMPARE(pupil_->Speech(), kGoOn);
  pupil_->Type(25, "(" + r.Seg(1, 2) + ")"), pupil_->Type(26, "(" + r.Seg(3, 4) + ")");
  Find<QComboBox>(*window_, "Box2")->setCurrentIndex(1);
  pupil_->Click("Button4");
  QCOMPARE(pupil_->Speech(),
           QString("La réponse n'est pas cohérente avec le résultat de la comparaison."));
  Find<QComboBox>(*window_, "Box2")->setCurrentIndex(0);
  pupil_->Click("Button4");
  QCOMPARE(pupil_->Speech(), kBravo);
  QVERIFY(box1->isVisible() && box1->isEditable());
}

void WindowTest::conclusionNeedsAChoice() {
  const Reading r = pupil_->NewExerciseOf(2, true);
  pupil_->Work(r, 4);
  pupil_->Choose("RadioButton1");
  pupil_->Type(25, "(" + r.Seg(1, 2) + ")"), pupil_->Type(26, "(" + r.Seg(3, 4) + ")");
  // Neither list has an item selected any more.
  Find<QComboBox>(*window_, "Box1")->setEditText("");
  pupil_->Click("Button4");
  QCOMPARE(pupil_->Speech(),
           QString("La réponse n'est pas cohérente avec le résultat de la comparaison."));
  QVERIFY(Find(*window_, "Button4")->isVisible());
}

// A sign typed into the list is the item with that text; Return in the list
// presses the step's button, and typed text never becomes a new item.
void WindowTest::typedAndPickedItemsAreTheSameAnswer() {
  const Reading r = pupil_->NewExerciseOf(1, true);
  pupil_->Work(r, 3);
  pupil_->Type(21, r.Seg(0, 1)), pupil_->Type(22, r.Seg(0, 3)), pupil_->Type(23, r.Seg(0, 2)),
      pupil_->Type(24, r.Seg(0, 4));
  auto* box1 = Find<QComboBox>(*window_, "Box1");
  QTest::keyClicks(box1, "= ");
  QTest::keyClick(box1, Qt::Key_Return);
  QCOMPARE(pupil_->Speech(), QString("Sélectionnez le bon signe entre les deux quotients."));
  box1->lineEdit()->clear();
  QTest::keyClicks(box1, "=");
  QTest::keyClick(box1, Qt::Key_Return);
  QCOMPARE(pupil_->Speech(), QString("Bien. Sélectionnez la bonne affirmation."));
  QCOMPARE(box1->count(), 2);

  pupil_->Choose("RadioButton1");
  pupil_->Type(25, "(" + r.Seg(2, 1) + ")"), pupil_->Type(26, "(" + r.Seg(4, 3) + ")");
  auto* box2 = Find<QComboBox>(*window_, "Box2");
  QTest::keyClicks(box2, "sont");
  QTest::keyClick(box2, Qt::Key_Enter);
  QCOMPARE(box2->count(), 2);
  QCOMPARE(pupil_->Speech(), kBravo);
}

QTEST_MAIN(WindowTest)
#include "test_window.moc"

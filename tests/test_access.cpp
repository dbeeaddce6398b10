// The window for a pupil who works with the keyboard alone, or with a screen
// reader: focus order, Return on every step, focus following the exercise,
// accessible names, and the mascot's messages announced as they appear.
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <QAccessible>
#include <QApplication>
#include <QRadioButton>
#include <QScrollArea>
#include <QtTest>

#include "app/startup.h"
#include "screen.h"

using namespace paraline::testing;

namespace {

QWidget* Focused() {
  return QApplication::focusWidget();
}
QString FocusedName() {
  return Focused() != nullptr ? Focused()->objectName() : QString();
}
void Key(Qt::Key key) {
  QTest::keyClick(Focused(), key);
}
void Keys(const QString& text) {
  QTest::keyClicks(Focused(), text);
}

// Types a row of fields as a pupil does: Tab between them, `last` after the last.
void TypeRow(const QStringList& texts, Qt::Key last) {
  for (qsizetype i = 0; i < texts.size(); ++i) {
    Keys(texts[i]);
    Key(i + 1 < texts.size() ? Qt::Key_Tab : last);
  }
}

// The messages the screen reader was told about, as the speech bubble changed.
QStringList announced;
// What a screen reader is told of its own accord: each time the announcer
// appears, it says its name (the bubble's own label is read only when
// visited, so a change of it is not heard).
void RecordAnnouncements(QAccessibleEvent* event) {
  if (event->type() == QAccessible::ObjectShow && event->object() != nullptr &&
      event->object()->objectName() == "announcer") {
    announced << event->accessibleInterface()->text(QAccessible::Name);
  }
}

}  // namespace

class AccessTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void wholeExerciseWithTheKeyboardAlone_data();
  void wholeExerciseWithTheKeyboardAlone();
  void theKeyboardIsAlwaysInView();
  void tabFollowsTheFocusOrderAmongVisibleControls();
  void returnDoesNothingOnceAStepIsAccepted();
  void everyControlHasAnAccessibleName();
  void messagesAreAnnounced();
  void qtTextsAreFrench();

 private:
  std::unique_ptr<ExerciseWindow> window_;
};

void AccessTest::init() {
  window_ = std::make_unique<ExerciseWindow>(paraline::SeededDraw(777));
  window_->show();
  QApplication::setActiveWindow(window_.get());
  QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void AccessTest::cleanup() {
  window_.reset();
}

void AccessTest::wholeExerciseWithTheKeyboardAlone_data() {
  QTest::addColumn<bool>("parallel");
  QTest::addRow("parallel") << true;
  QTest::addRow("not parallel") << false;
}

void AccessTest::wholeExerciseWithTheKeyboardAlone() {
  QFETCH(bool, parallel);
  QCOMPARE(FocusedName(), QString("demarrer"));
  Reading r;
  do {
    // Back to "Nouvelle consigne": it is first in the focus order.
    while (FocusedName() != "demarrer") Key(Qt::Key_Tab);
    Key(parallel ? Qt::Key_Space : Qt::Key_Return);  // a button takes both
    r = Read(*window_);
  } while (r.parallel() != parallel);
  QWidget* mascot = Find(*window_, "trigos");

  QCOMPARE(FocusedName(), QString("Edit1"));
  TypeRow({r.p[0], r.p[1], r.p[3], r.p[0], r.p[2], r.p[4]}, Qt::Key_Return);
  QCOMPARE(FocusedName(), QString("Edit7"));
  QVERIFY(mascot->isVisible());  // moving the focus is not a click into a field
  TypeRow({r.Seg(0, 1), r.Seg(0, 3), r.Seg(0, 2), r.Seg(0, 4)}, Qt::Key_Enter);
  QCOMPARE(FocusedName(), QString("Edit11"));
  const auto n = [](int value) { return QString::number(value); };
  TypeRow({r.Seg(0, 1), r.Seg(0, 4), n(r.p0p1), n(r.p0p4), n(r.p0p1 * r.p0p4), r.Seg(0, 2),
           r.Seg(0, 3), n(r.p0p2), n(r.p0p3), n(r.p0p2 * r.p0p3)},
          Qt::Key_Return);
  QCOMPARE(FocusedName(), QString("Edit21"));
  TypeRow({r.Seg(0, 1), r.Seg(0, 3), r.Seg(0, 2), r.Seg(0, 4)}, Qt::Key_Tab);
  QCOMPARE(FocusedName(), QString("Box1"));
  Key(Qt::Key_Down);                 // "="
  if (!parallel) Key(Qt::Key_Down);  // the not-equal sign
  Key(Qt::Key_Return);
  QCOMPARE(Find<QLabel>(*window_, "speech")->text(),
           QString("Bien. Sélectionnez la bonne affirmation."));
  QCOMPARE(FocusedName(), QString("RadioButton1"));
  if (!parallel) {
    Key(Qt::Key_Down);
    QCOMPARE(FocusedName(), QString("RadioButton2"));
  }
  Key(Qt::Key_Space);
  QVERIFY(Find<QRadioButton>(*window_, parallel ? "RadioButton1" : "RadioButton2")->isChecked());
  QCOMPARE(FocusedName(), QString("Edit25"));
  TypeRow({"(" + r.Seg(1, 2) + ")", "(" + r.Seg(3, 4) + ")"}, Qt::Key_Tab);
  QCOMPARE(FocusedName(), QString("Box2"));
  Key(Qt::Key_Down);                 // "sont"
  if (!parallel) Key(Qt::Key_Down);  // "ne sont pas"
  Key(Qt::Key_Enter);
  QCOMPARE(Find<QLabel>(*window_, "speech")->text(), kBravo);
  // Nothing accepted is left under the keyboard: the next key asks for more.
  QCOMPARE(FocusedName(), QString("demarrer"));
  Key(Qt::Key_Enter);
  QCOMPARE(FocusedName(), QString("Edit1"));
  QCOMPARE(Find<QLineEdit>(*window_, "Edit25")->isVisible(), false);
}

// In a window smaller than the design area, the control that takes the
// keyboard comes into view, and with it the mascot's message when both fit.
void AccessTest::theKeyboardIsAlwaysInView() {
  window_->resize(840, 420);  // the design area is 920 x 620
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  const auto inView = [this](const QString& name) {
    QWidget* control = Find(*window_, name);
    QWidget* viewport = window_->findChild<QScrollArea*>()->viewport();
    const QRect shown(control->mapTo(viewport, QPoint(0, 0)), control->size());
    return viewport->rect().contains(shown);
  };
  const Pupil pupil(*window_);
  const Reading r = pupil.NewExerciseOf(1, false);
  pupil.Work(r, 3);
  Find(*window_, "Button3")->setFocus();
  QVERIFY(inView("Button3"));
  pupil.Answer(r, 4);
  QCOMPARE(FocusedName(), QString("RadioButton1"));
  QVERIFY(inView("RadioButton1"));
  Key(Qt::Key_Down);
  QCOMPARE(FocusedName(), QString("RadioButton2"));
  QVERIFY(inView("RadioButton2"));
  QVERIFY(inView("speech"));  // the message and the focus fit together here
  Key(Qt::Key_Tab);
  while (FocusedName() != "Edit7") Key(Qt::Key_Tab);
  QVERIFY(inView("Edit7"));
}

void AccessTest::tabFollowsTheFocusOrderAmongVisibleControls() {
  Key(Qt::Key_Space);  // a new exercise: only step 1 shows
  QStringList visited;
  for (int i = 0; i < 9; ++i) {
    visited << FocusedName();
    Key(Qt::Key_Tab);
  }
  QCOMPARE(visited, (QStringList{"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Button0",
                                 "demarrer", "quitter"}));
}

void AccessTest::returnDoesNothingOnceAStepIsAccepted() {
  Key(Qt::Key_Space);
  const Reading r = Read(*window_);
  TypeRow({r.p[0], r.p[1], r.p[3], r.p[0], r.p[2], r.p[4]}, Qt::Key_Return);
  QCOMPARE(Find<QLabel>(*window_, "speech")->text(), kGoOn);
  // Back in step 1, whose button is gone: Return changes nothing.
  Find(*window_, "Edit6")->setFocus();
  Key(Qt::Key_Return);
  QCOMPARE(Find<QLabel>(*window_, "speech")->text(), kGoOn);
  QVERIFY(Find(*window_, "trigos")->isVisible());
}

void AccessTest::everyControlHasAnAccessibleName() {
  Key(Qt::Key_Space);  // a new exercise: every control exists from then on
  for (QWidget* control : window_->findChildren<QWidget*>()) {
    const QString name = control->objectName();
    static const QRegularExpression kControl(
        "^(Image|Edit|Button|Box|RadioButton)\\d+$|^(trigos|demarrer|quitter)$");
    if (!kControl.match(name).hasMatch()) continue;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    QVERIFY2(accessible != nullptr, qPrintable(name));
    QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(), qPrintable(name));
  }
  QCOMPARE(Find(*window_, "Edit7")->accessibleName(),
           QString("Étape 2 : numérateur du premier rapport"));
  QCOMPARE(Find(*window_, "Box1")->accessibleName(),
           QString("Étape 4 : signe entre les deux quotients"));
  // The figure says in words what the drawing shows.
  const Reading r = Read(*window_);
  QWidget* figure = Find(*window_, r.figure == 1 ? "Image1" : "Image2");
  const QString description = figure->accessibleDescription();
  QVERIFY2(description.contains(QString("sécantes en %1").arg(r.p[0])), qPrintable(description));
  const QString firstLine = r.figure == 1 ? r.p[0] + ", " + r.p[1] + " et " + r.p[3]
                                          : r.p[1] + ", " + r.p[0] + " et " + r.p[3];
  QVERIFY2(description.contains(firstLine), qPrintable(description));
}

void AccessTest::messagesAreAnnounced() {
  // Offscreen, accessibility is on only when the platform is told so, as a
  // screen reader would on a desktop.
  QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
  QVERIFY(platform != nullptr);
  platform->setActive(true);
  QAccessible::installUpdateHandler(RecordAnnouncements);
  announced.clear();
  Key(Qt::Key_Space);
  Find(*window_, "Edit1")->setFocus();
  Keys("A");
  Find(*window_, "Button0")->setFocus();
  Key(Qt::Key_Return);
  Key(Qt::Key_Return);  // the same verdict again is heard again
  QAccessible::installUpdateHandler(nullptr);
  platform->setActive(false);
  QVERIFY2(announced.count("Non, les points ne sont pas corrects.") == 2,
           qPrintable(announced.join(" | ")));
  QCOMPARE(Find(*window_, "speech")->accessibleName(), QString());
}

void AccessTest::qtTextsAreFrench() {
  paraline::InstallFrenchTranslations(*QApplication::instance());
  QVERIFY2(QCoreApplication::translate("QLineEdit", "&Paste") != QString("&Paste"),
           "Qt's French translations are not installed: install qt6-translations-l10n");
  QCOMPARE(QCoreApplication::translate("QLineEdit", "&Copy"), QString("Cop&ier"));
}

QTEST_MAIN(AccessTest)
#include "test_access.moc"

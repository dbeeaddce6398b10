// The real window, driven through its widgets: what shows at start, what a new
// exercise shows and blanks, and whole exercises worked to "Bravo !" by a pupil
// who reads everything from the screen.
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>
#include <cmath>
#include <map>
#include <set>

#include "app/exercise_window.h"
#include "key_table.h"
#include "kinds/lengths/kind.h"
#include "kinds/lengths/teaching.h"
#include "screen.h"

using namespace paraline::testing;
using paraline::testing::KeyRow;

class WindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void startsWithOnlyTheTwoButtons();
  void aTestWithoutHelpShowsNoHelp();
  void lettersStandBesideTheirFigure();
  void quitterClosesTheWindow();
  void everyConfigurationCanBeWorkedToBravo();
  void editingOrClickingAFieldTakesTheMessageAway();
  void keysInTheListsAreTheSessions_data();
  void keysInTheListsAreTheSessions();
  void theAcceptedSignStaysOnScreen();
  void undoBringsNothingBackAfterANewExercise();
  void aNumberedExerciseOpensWithItsTitle();
  void picturesReadOnLightAndDarkThemes_data();
  void picturesReadOnLightAndDarkThemes();
  void theHintsAloneLeadToBravoAndTheCorrection();
  void theKeyTable_data();
  void theKeyTable();
  void quitterAsksBeforeThrowingTypedAnswersAway_data();
  void quitterAsksBeforeThrowingTypedAnswersAway();
  void theDesignFitsTheWidthOfTheScreen();
  void theLengthsKindIsWorkedByKeysAndPointer();

 private:
  std::unique_ptr<ExerciseWindow> window_;
  std::unique_ptr<Pupil> pupil_;
};

void WindowTest::init() {
  window_ = std::make_unique<ExerciseWindow>(paraline::SeededDraw(4242));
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

  // A pasted line break is left out of the answer, as in the page.
  QApplication::clipboard()->setText("D\nH");
  pupil_->Field(1)->clear();
  QTest::keySequence(pupil_->Field(1), QKeySequence::Paste);
  QCOMPARE(pupil_->Field(1)->text(), QString("DH"));

  // After "Bravo !" the exercise stands as judged: the keys change neither a
  // list nor a field, and the praise stays.
  pupil_->Work(r, 6);
  QCOMPARE(pupil_->Speech(), kBravo);
  auto* box2 = Find<QComboBox>(*window_, "Box2");
  const QString conclusion = box2->currentText();
  box2->setFocus();
  QTest::keyClick(box2, Qt::Key_Down);
  QTest::keyClick(box2, Qt::Key_Up);
  QCOMPARE(box2->currentText(), conclusion);
  QTest::keyClicks(pupil_->Field(25), "X");
  QVERIFY(pupil_->Field(25)->isReadOnly());
  QVERIFY(!pupil_->Field(25)->text().contains('X'));
  QVERIFY(mascot->isVisible());
  QCOMPARE(pupil_->Speech(), kBravo);
  pupil_->NewExercise();
  QVERIFY(!pupil_->Field(25)->isReadOnly());
}

void WindowTest::theAcceptedSignStaysOnScreen() {
  const Reading r = pupil_->NewExerciseOf(1, false);
  pupil_->Work(r, 4);
  auto* box1 = Find<QComboBox>(*window_, "Box1");
  // Locked, yet as legible as any answer: read-only, not greyed.
  QVERIFY(box1->isEnabled());
  QVERIFY(box1->lineEdit()->isReadOnly());
  box1->setCurrentIndex(0);  // a pick from the list is refused
  QCOMPARE(box1->currentText(), QString("≠"));
  QCOMPARE(pupil_->Speech(), QString("Bien. Sélectionnez la bonne affirmation."));
  pupil_->NewExercise();
  QVERIFY(!box1->lineEdit()->isReadOnly());
  QCOMPARE(box1->currentText(), QString());
}

void WindowTest::undoBringsNothingBackAfterANewExercise() {
  pupil_->NewExercise();
  pupil_->Type(1, "A");
  pupil_->Type(2, "F");
  pupil_->NewExercise();
  for (int field : {1, 2}) {
    QTest::keySequence(pupil_->Field(field), QKeySequence::Undo);
    QCOMPARE(pupil_->Field(field)->text(), QString());
  }
  QCOMPARE(Unfaithful(*window_), QString());
}

// paraline --sans-aide: no hint and no correction, from one exercise to the
// next, even once the exercise is done.
void WindowTest::aTestWithoutHelpShowsNoHelp() {
  window_->OfferHelp(false);
  window_->OpenExercise(48213);
  const auto noHelp = [this] {
    return !Find<QPushButton>(*window_, "indice")->isVisible() &&
           !Find<QPushButton>(*window_, "correction")->isVisible();
  };
  QVERIFY(noHelp());
  pupil_->Work(Read(*window_), 6);
  QVERIFY(noHelp());
  pupil_->NewExercise();
  QVERIFY(noHelp());
}

void WindowTest::aNumberedExerciseOpensWithItsTitle() {
  window_->OpenExercise(48213);
  const paraline::Exercise expected = paraline::NumberedExercise(48213);
  QCOMPARE(window_->windowTitle(), QString("PARALINE – exercice n°\u00a048213"));
  QCOMPARE(Find<QLabel>(*window_, "consigne4")->text(),
           QString::fromStdU32String(expected.statement.consigne4));
  QCOMPARE(pupil_->Field(1), QApplication::focusWidget());
  // "Nouvelle consigne" goes on with other numbers.
  pupil_->NewExercise();
  QVERIFY(window_->windowTitle().startsWith("PARALINE – exercice n°\u00a0"));
  QVERIFY(!window_->windowTitle().endsWith(QString("\u00a048213")));
}

// The keys in a list do what the session says, as in the page: typed text
// stays as typed (an item in other capitals is the item), Down and Up step
// through the items, Return validates in one press, and typed text never
// becomes a new item. Keys: text typed, <down>, <up>, <return>, <enter>.
void WindowTest::keysInTheListsAreTheSessions_data() {
  QTest::addColumn<QString>("sign");
  QTest::addColumn<QString>("conclusion");
  QTest::addColumn<QString>("said");   // after the conclusion
  QTest::addColumn<QString>("shown");  // in the conclusion's list
  QTest::addRow("typed, Return") << "=<return>"
                                 << "sont<enter>" << kBravo << "sont";
  QTest::addRow("capitals, one Return") << "=<return>"
                                        << "SONT<return>" << kBravo << "sont";
  QTest::addRow("a beginning is not completed")
      << "=<return>"
      << "s<return>"
      << QString("La réponse n'est pas cohérente avec le résultat de la comparaison.") << "s";
  QTest::addRow("Down, Down, Up") << "<down><return>"
                                  << "<down><down><up><return>" << kBravo << "sont";
  QTest::addRow("Down past the last")
      << "<down><return>"
      << "<down><down><down><return>"
      << QString("La réponse n'est pas cohérente avec le résultat de la comparaison.")
      << "ne sont pas";
}

void WindowTest::keysInTheListsAreTheSessions() {
  QFETCH(QString, sign);
  QFETCH(QString, conclusion);
  QFETCH(QString, said);
  QFETCH(QString, shown);
  const auto press = [](QComboBox* box, const QString& keys) {
    box->setFocus();
    static const QRegularExpression kKeys(QStringLiteral("<(\\w+)>|[^<]+"));
    for (auto match = kKeys.globalMatch(keys); match.hasNext();) {
      const auto key = match.next();
      const QString name = key.captured(1);
      if (name.isEmpty()) {
        QTest::keyClicks(QApplication::focusWidget(), key.captured(0));
      } else {
        QTest::keyClick(QApplication::focusWidget(), name == "down"     ? Qt::Key_Down
                                                     : name == "up"     ? Qt::Key_Up
                                                     : name == "return" ? Qt::Key_Return
                                                                        : Qt::Key_Enter);
      }
    }
  };
  const Reading r = pupil_->NewExerciseOf(1, true);
  pupil_->Work(r, 3);
  pupil_->Type(21, r.Seg(0, 1)), pupil_->Type(22, r.Seg(0, 3)), pupil_->Type(23, r.Seg(0, 2)),
      pupil_->Type(24, r.Seg(0, 4));
  auto* box1 = Find<QComboBox>(*window_, "Box1");
  press(box1, sign);
  QCOMPARE(pupil_->Speech(), QString("Bien. Sélectionnez la bonne affirmation."));
  QCOMPARE(box1->currentText(), QString("="));
  pupil_->Choose("RadioButton1");
  pupil_->Type(25, "(" + r.Seg(2, 1) + ")"), pupil_->Type(26, "(" + r.Seg(4, 3) + ")");
  auto* box2 = Find<QComboBox>(*window_, "Box2");
  press(box2, conclusion);
  QCOMPARE(pupil_->Speech(), said);
  QCOMPARE(box2->currentText(), shown);
  QCOMPARE(box1->count(), 2);
  QCOMPARE(box2->count(), 2);
}

namespace {

double Luminance(QColor colour) {
  const auto channel = [](double c) {
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
         0.0722 * channel(colour.blueF());
}

double Contrast(QColor a, QColor b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

void WindowTest::picturesReadOnLightAndDarkThemes_data() {
  QTest::addColumn<QColor>("window");
  QTest::addColumn<QColor>("text");
  QTest::addRow("light") << QColor("#efefef") << QColor("#000000");
  QTest::addRow("dark") << QColor("#353535") << QColor("#f0f0f0");
}

// The figure and the mascot are drawn in the colour of text, on the window's
// own background, whatever the desktop's theme.
void WindowTest::picturesReadOnLightAndDarkThemes() {
  QFETCH(QColor, window);
  QFETCH(QColor, text);
  window_->resize(940, 640);  // the whole design area, for the screenshot
  pupil_->NewExercise();
  pupil_->Click("Button0");  // the mascot speaks
  QPalette palette = window_->palette();
  palette.setColor(QPalette::Window, window);
  palette.setColor(QPalette::WindowText, text);
  window_->setPalette(palette);
  QCoreApplication::processEvents();
  const QImage shot = window_->grab().toImage();
  if (qEnvironmentVariableIsSet("PARALINE_SCREENSHOTS")) {
    shot.save(qEnvironmentVariable("PARALINE_SCREENSHOTS") + "/" + QTest::currentDataTag() +
              ".png");
  }
  for (const char* name : {"Image1", "Image2", "trigos"}) {
    auto* picture = Find<QLabel>(*window_, name);
    if (!picture->isVisible()) continue;
    // Every drawn pixel of the picture, as painted on the window.
    const QImage drawn = picture->pixmap().toImage();
    int ink = 0;
    double worst = 21;
    for (int y = 0; y < drawn.height(); y += 2) {
      for (int x = 0; x < drawn.width(); x += 2) {
        if (qAlpha(drawn.pixel(x, y)) < 255) continue;
        ++ink;
        worst = std::min(worst, Contrast(QColor(drawn.pixel(x, y)), window));
      }
    }
    QVERIFY2(ink > 100, name);
    QVERIFY2(worst >= 4.5, qPrintable(QString("%1: contrast %2").arg(name).arg(worst)));
  }
}

void WindowTest::theHintsAloneLeadToBravoAndTheCorrection() {
  // A pupil who knows nothing asks every hint and types what the last one
  // says: the names, numbers and lines in order, the sign between the ratios
  // and the item or choice quoted.
  window_->OpenExercise(48213);
  const QRegularExpression words(QStringLiteral("\\([A-Z]{2}\\)|\\b[A-Z]{1,2}\\b|\\d+"));
  const QRegularExpression quoted(QStringLiteral("«\u00a0(.+?)\u00a0»"));
  const int firstField[] = {0, 1, 7, 11, 21, 25};
  for (const int stage : {1, 2, 3, 4, 0, 5}) {
    QStringList hints;
    for (int level = 1; level <= 3; ++level) {
      pupil_->Click("indice");
      hints << pupil_->Speech();
    }
    QCOMPARE(QSet<QString>(hints.begin(), hints.end()).size(), 3);
    // The hint is whole on screen, in the mascot's place.
    auto* bubble = Find<QLabel>(*window_, "speech");
    QVERIFY(bubble->heightForWidth(bubble->contentsRect().width()) <=
            bubble->contentsRect().height());
    const QString last = hints.last();
    if (stage == 0) {
      const QString label = quoted.match(last).captured(1);
      pupil_->Choose(Find<QRadioButton>(*window_, "RadioButton1")->text() == label
                         ? "RadioButton1"
                         : "RadioButton2");
      continue;
    }
    int field = firstField[stage];
    for (auto match = words.globalMatch(last); match.hasNext();)
      pupil_->Type(field++, match.next().captured());
    if (stage == 4) {
      Find<QComboBox>(*window_, "Box1")->setEditText(last.contains(QChar(0x2260)) ? "\u2260" : "=");
    }
    if (stage == 5) Find<QComboBox>(*window_, "Box2")->setEditText(quoted.match(last).captured(1));
    pupil_->Click(QString("Button%1").arg(stage - 1));
  }
  QCOMPARE(pupil_->Speech().trimmed(), QString("Bravo !"));
  pupil_->Click("correction");
  auto* panel = Find<QLabel>(*window_, "corrige");
  QVERIFY(panel->isVisible());
  QVERIFY(panel->accessibleName().startsWith("Correction de l'exercice n°\u00a048213.\n"));
  QVERIFY(panel->accessibleName().contains("DH sur DQ"));
  QCOMPARE(QApplication::focusWidget(), panel);
  // Nothing of the design moved to make room for it: it opens under it all.
  QVERIFY(panel->geometry().top() >= Find(*window_, "RadioButton2")->geometry().bottom());
  QCOMPARE(Unfaithful(*window_), QString());
}

void WindowTest::theKeyTable_data() {
  QTest::addColumn<KeyRow>("row");
  for (const KeyRow& row : KeyRows()) QTest::addRow("%s", qPrintable(row.row)) << row;
}

namespace {

// The name of a control, a list's line edit standing for its list.
QString NameOf(const QWidget* widget) {
  if (widget == nullptr) return {};
  if (qobject_cast<const QComboBox*>(widget->parentWidget()) != nullptr) {
    widget = widget->parentWidget();
  }
  return widget->objectName();
}

QString AnswerOf(const QWidget* control) {
  if (const auto* box = qobject_cast<const QComboBox*>(control)) return box->currentText();
  return static_cast<const QLineEdit*>(control)->text();
}

}  // namespace

// The table every face is held to, with real keys, wheel and mouse.
void WindowTest::theKeyTable() {
  QFETCH(KeyRow, row);
  window_->OpenExercise(row.exercise);
  for (const QString& line : row.setup) {
    const QString verb = line.section(' ', 0, 0);
    const QString name = line.section(' ', 1, 1);
    if (verb == "edit" && name.startsWith("Box")) {
      Find<QComboBox>(*window_, name)->setEditText(line.section(' ', 2));
    } else if (verb == "edit") {
      Find<QLineEdit>(*window_, name)->clear();
      QTest::keyClicks(Find(*window_, name), line.section(' ', 2));
    } else if (verb == "press") {
      pupil_->Click(name);
    } else {
      pupil_->Choose(name);
    }
  }
  QWidget* at = Find(*window_, row.at);
  auto* scroll = window_->findChild<QScrollArea*>();
  if (row.key == "Wheel") {
    // Over a list the pupil scrolls past: the window scrolls.
    window_->resize(633, 300);
    QCoreApplication::processEvents();
    QScrollBar* bar = scroll->verticalScrollBar();
    const int before = bar->value();
    QVERIFY(bar->maximum() > 0);
    QWidget* under = qobject_cast<QComboBox*>(at)->lineEdit();
    const QPointF middle = QRectF(under->rect()).center();
    const int turn = before == bar->maximum() ? 120 : -120;
    QWheelEvent wheel(middle, under->mapToGlobal(middle), QPoint(), QPoint(0, turn), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(under, &wheel);
    QVERIFY(bar->value() != before);
  } else if (row.key == "DoubleClick") {
    // The second press lands on whatever is under the pointer once the
    // first has been handled.
    const QPoint middle = at->mapTo(window_.get(), at->rect().center());
    QTest::mouseClick(at, Qt::LeftButton);
    QWidget* under = window_->childAt(middle);
    QVERIFY(under != nullptr);
    QTest::mouseDClick(under, Qt::LeftButton, {}, under->mapFrom(window_.get(), middle));
  } else {
    static const std::map<QString, std::pair<Qt::Key, Qt::KeyboardModifiers>> kKeys{
        {"Enter", {Qt::Key_Return, {}}},
        {"ArrowDown", {Qt::Key_Down, {}}},
        {"ArrowUp", {Qt::Key_Up, {}}},
        {"PageDown", {Qt::Key_PageDown, {}}},
        {"PageUp", {Qt::Key_PageUp, {}}},
        {"ArrowLeft", {Qt::Key_Left, {}}},
        {"ArrowRight", {Qt::Key_Right, {}}},
        {"Tab", {Qt::Key_Tab, {}}},
        {"Shift+Tab", {Qt::Key_Backtab, Qt::ShiftModifier}}};
    const auto& [key, modifiers] = kKeys.at(row.key);
    at->setFocus();
    QCOMPARE(NameOf(QApplication::focusWidget()), row.at);
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  }
  QCoreApplication::processEvents();

  const QJsonObject& then = row.then;
  QWidget* focused = QApplication::focusWidget();
  if (then.contains("focus")) QCOMPARE(NameOf(focused), then["focus"].toString());
  const QJsonObject answers = then["answers"].toObject();
  for (auto answer = answers.begin(); answer != answers.end(); ++answer) {
    QCOMPARE(AnswerOf(Find(*window_, answer.key())), answer.value().toString());
  }
  if (then.contains("speech")) QCOMPARE(pupil_->Speech().trimmed(), then["speech"].toString());
  if (then.contains("chosen")) {
    QString chosen;
    for (const char* choice : {"RadioButton1", "RadioButton2"}) {
      if (Find<QRadioButton>(*window_, choice)->isChecked()) chosen = choice;
    }
    QCOMPARE(chosen, then["chosen"].toString());
  }
  if (then.contains("selected")) {
    auto* edit = qobject_cast<QLineEdit*>(focused);
    QVERIFY(edit != nullptr);
    QCOMPARE(edit->hasSelectedText(), then["selected"].toBool());
    QCOMPARE(edit->cursorPosition(), static_cast<int>(edit->text().size()));
  }
  QCOMPARE(Unfaithful(*window_), QString());
}

// "Quitter" and the close box ask before typed answers are thrown away; only
// "Abandonner" leaves. how: "quitter" or "close box"; answer: a button's
// text, or a key.
void WindowTest::quitterAsksBeforeThrowingTypedAnswersAway_data() {
  QTest::addColumn<QString>("how");
  QTest::addColumn<bool>("typed");
  QTest::addColumn<QString>("answer");
  QTest::addColumn<bool>("closes");
  for (const QString how : {"quitter", "close box"}) {
    QTest::addRow("%s, Abandonner", qPrintable(how)) << how << true << "Abandonner" << true;
    QTest::addRow("%s, Continuer", qPrintable(how))
        << how << true << "Continuer l'exercice" << false;
    QTest::addRow("%s, Escape", qPrintable(how)) << how << true << "<escape>" << false;
    QTest::addRow("%s, the default button", qPrintable(how)) << how << true << "<return>" << false;
    QTest::addRow("%s, nothing typed", qPrintable(how)) << how << false << "" << true;
  }
}

void WindowTest::quitterAsksBeforeThrowingTypedAnswersAway() {
  QFETCH(QString, how);
  QFETCH(bool, typed);
  QFETCH(QString, answer);
  QFETCH(bool, closes);
  pupil_->NewExercise();
  if (typed) pupil_->Type(3, "Q");
  if (how == "quitter") {
    pupil_->Click("quitter");
  } else {
    window_->close();
  }
  auto* question = window_->findChild<QMessageBox*>("abandon");
  QCOMPARE(question != nullptr, typed);
  if (typed) {
    QTRY_VERIFY(question->isVisible());
    QCOMPARE(question->text(), QString("Abandonner l'exercice en cours ?"));
    QStringList buttons;
    for (QAbstractButton* button : question->buttons()) buttons << button->text();
    buttons.sort();
    QCOMPARE(buttons, (QStringList{"Abandonner", "Continuer l'exercice"}));
    QCOMPARE(question->defaultButton()->text(), QString("Continuer l'exercice"));
    QVERIFY(window_->isVisible());  // until the pupil answers
    if (answer == "<escape>" || answer == "<return>") {
      QTest::keyClick(question, answer == "<escape>" ? Qt::Key_Escape : Qt::Key_Return);
    } else {
      for (QAbstractButton* button : question->buttons()) {
        if (button->text() == answer) QTest::mouseClick(button, Qt::LeftButton);
      }
    }
  }
  QTRY_COMPARE(window_->isVisible(), !closes);
  if (!closes) {
    QTRY_VERIFY(window_->findChild<QMessageBox*>("abandon") == nullptr);
    QCOMPARE(pupil_->Field(3)->text(), QString("Q"));
    QCOMPARE(window_->focusWidget(), Find(*window_, "quitter"));
    QCOMPARE(Unfaithful(*window_), QString());
  }
}

// Maximised on a screen narrower than the design (800 x 600, or 1280 x 800
// at twice the scale), the window draws the design smaller: the figure's
// letters, the statement and the mascot's words are whole in view, with no
// sideways scrolling however the keyboard goes.
void WindowTest::theDesignFitsTheWidthOfTheScreen() {
  window_->showMaximized();
  const QSize screen = window_->QWidget::screen()->availableGeometry().size();
  QTRY_COMPARE(window_->frameGeometry().size(), screen);
  window_->OpenExercise(48213);
  pupil_->Click("Button0");  // the mascot speaks
  QVERIFY(!pupil_->Speech().isEmpty());
  auto* scroll = window_->findChild<QScrollArea*>();
  QWidget* viewport = scroll->viewport();
  const auto whole = [viewport](const QString& name) {
    const QWidget* control = viewport->window()->findChild<QWidget*>(name);
    const QRect shown(control->mapTo(viewport, QPoint(0, 0)), control->size());
    // A label's text, not its box, is what must show.
    const QRect text = shown.intersected(
        QRect(shown.topLeft(), qobject_cast<const QLabel*>(control) != nullptr
                                   ? static_cast<const QLabel*>(control)->sizeHint()
                                   : control->size()));
    return viewport->rect().contains(text);
  };
  const QImage shot = window_->grab().toImage();
  if (qEnvironmentVariableIsSet("PARALINE_SCREENSHOTS")) {
    shot.save(QString("%1/fit-%2x%3@%4.png")
                  .arg(qEnvironmentVariable("PARALINE_SCREENSHOTS"))
                  .arg(screen.width())
                  .arg(screen.height())
                  .arg(window_->devicePixelRatioF()));
  }
  for (const QString& name : VisibleControls(*window_)) {
    if (name.startsWith("Noms") || name.startsWith("consigne") || name == "speech") {
      QVERIFY2(whole(name), qPrintable(name));
    }
  }
  // Smaller, yet text is never below 12 device pixels.
  QVERIFY(Find(*window_, "consigne2")->font().pixelSize() * window_->devicePixelRatioF() >= 12);
  // The keyboard goes everywhere without the window scrolling sideways.
  for (int i = 0; i < 20; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(scroll->horizontalScrollBar()->value(), 0);
  }
  QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
}

// The second kind in its own window: its title, a whole exercise typed,
// picked and validated by the pointer and by Return, a hint, the correction,
// and "Nouvelle consigne" staying in the kind.
void WindowTest::theLengthsKindIsWorkedByKeysAndPointer() {
  window_ = std::make_unique<ExerciseWindow>(paraline::Lengths(), paraline::SeededDraw(7));
  window_->resize(940, 640);
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  window_->OpenExercise(12);
  QCOMPARE(window_->windowTitle(), QString("PARALINE – calcul de longueurs – exercice n°\u00a012"));
  const paraline::lengths::Task task = paraline::lengths::NumberedTask(12);
  const paraline::ControlTable table = paraline::Lengths().Controls();
  QVERIFY(Find<QLabel>(*window_, "enonce1")->text().startsWith("Les points "));
  for (int step = 1; step <= paraline::lengths::kSteps; ++step) {
    if (step == 3) {
      Pupil(*window_).Click("indice");
      QCOMPARE(Find<QLabel>(*window_, "speech")->text(),
               QString::fromStdU32String(paraline::lengths::HintOf(task, 3, 1)));
    }
    const std::vector<paraline::Text> answers = paraline::lengths::RightAnswers(task, step);
    std::size_t next = 0;
    QLineEdit* last = nullptr;
    for (const paraline::ControlRow& row : table) {
      if (row.step != step || row.role != paraline::Role::Answer) continue;
      const QString text = QString::fromStdU32String(answers[next++]);
      const QString name = QString::fromLatin1(row.name.data(), qsizetype(row.name.size()));
      if (row.widget == paraline::Widget::List) {
        auto* box = Find<QComboBox>(*window_, name);
        box->setCurrentIndex(box->findText(text));
        continue;
      }
      last = Find<QLineEdit>(*window_, name);
      QVERIFY2(last->isVisible(), qPrintable(name));
      QTest::mouseClick(last, Qt::LeftButton);
      QTest::keyClicks(last, text);
    }
    // Return in the last answer validates the step, as "valider" does.
    if (step % 2 == 0 && last != nullptr && QApplication::focusWidget() == last) {
      QTest::keyClick(last, Qt::Key_Return);
    } else {
      Pupil(*window_).Click(QString("valider%1").arg(step));
    }
    if (step < paraline::lengths::kSteps)
      QVERIFY2(
          Find<QLabel>(*window_, "speech")->text().contains("continuer"),
          qPrintable(QString("%1: %2").arg(step).arg(Find<QLabel>(*window_, "speech")->text())));
  }
  QVERIFY(Find<QLabel>(*window_, "speech")->text().contains("Bravo"));
  const auto shot = [this](const char* name) {
    QCoreApplication::processEvents();
    if (qEnvironmentVariableIsSet("PARALINE_SCREENSHOTS"))
      window_->grab().save(qEnvironmentVariable("PARALINE_SCREENSHOTS") + "/" + name);
  };
  shot("longueurs.png");
  Pupil(*window_).Click("correction");
  shot("longueurs-correction.png");
  Pupil(*window_).Click("demarrer");
  QVERIFY(window_->windowTitle().startsWith("PARALINE – calcul de longueurs – exercice n°"));
}

QTEST_MAIN(WindowTest)
#include "test_window.moc"

// The window holds whatever a pupil does: a long random walk of typing,
// pasting, clicking and choosing shows, after every event, exactly what the
// tutoring session says the screen holds; a
// huge paste everywhere is cut to the answers' bound, judged at once and
// leaves the window idle; thousands of
// exercises in a row leave no leak and no growth of memory.
//
// Long forms: PARALINE_WALK_EVENTS, PARALINE_WALK_SEED (to replay a walk) and
// PARALINE_SOAK_EXERCISES.
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QtTest>
#include <random>
#include <set>

#include "fixtures.h"
#include "screen.h"

using namespace paraline::testing;

namespace {

// A text of about a megabyte mixing accents, combining marks, right-to-left
// letters, emoji (two UTF-16 units each) and the characters of right answers.
QString Megabyte() {
  const QString pattern =
      QString::fromUtf8("(é)AB = x 12 e\u0301 \u05E9\u05DC\u05D5\u05DD \U0001F600 ");
  QString text;
  text.reserve(1 << 20);
  while (text.size() + pattern.size() <= (1 << 20)) text += pattern;
  return text;
}

long ResidentKiB() {
  QFile statm("/proc/self/statm");
  if (!statm.open(QIODevice::ReadOnly)) return -1;
  const QList<QByteArray> pages = statm.readAll().split(' ');
  // Counted in pages, whose size the system says.
  return pages.size() > 1 ? pages[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

}  // namespace

class RobustnessTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void randomUseIsRenderedFaithfully();
  void aHugePasteIsCutAndLeavesTheWindowIdle();
  void manyExercisesLeaveNoGrowth();

 private:
  std::unique_ptr<ExerciseWindow> window_;
};

void RobustnessTest::init() {
  window_ = std::make_unique<ExerciseWindow>(paraline::SeededDraw(31337));
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void RobustnessTest::cleanup() {
  window_.reset();
}

void RobustnessTest::randomUseIsRenderedFaithfully() {
  const int events = FromEnvironment("PARALINE_WALK_EVENTS", 10000);
  const auto seed = static_cast<std::uint32_t>(
      FromEnvironment("PARALINE_WALK_SEED", static_cast<int>(std::random_device{}() >> 1)));
  qInfo("random walk of %d events, seed %u (replay with PARALINE_WALK_SEED=%u)", events, seed,
        seed);
  std::mt19937 random(seed);
  const auto below = [&random](int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(random);
  };
  const Pupil pupil(*window_);
  const QString typed = "AFKPUBGLQVabc0123456789()= x";
  const QStringList pasted{"(é)",    "\u05E9\u05DC", "\U0001F600",  "e\u0301",         "=",
                           "\u2260", "  ",           "ne sont pas", QString(QChar(0)), "AB"};
  const auto visibleOf = [this](const QString& prefix, int count) {
    QList<QWidget*> found;
    for (int i = 0; i < count; ++i) {
      QWidget* control = Find(*window_, prefix + QString::number(prefix == "Button" ? i : i + 1));
      if (control->isVisible()) found << control;
    }
    return found;
  };

  pupil.NewExercise();
  Reading reading = Read(*window_);
  std::set<int> answered;  // the steps the walk answered right
  for (int event = 0; event < events; ++event) {
    const QList<QWidget*> fields = visibleOf("Edit", 26);
    const QList<QWidget*> buttons = visibleOf("Button", 5);
    QString kind;
    bool edited = false;
    const int pick = below(100);
    if (pick < 2) {
      kind = "new exercise";
      pupil.NewExercise();
      reading = Read(*window_);
    } else if (pick < 30 && !fields.isEmpty()) {
      auto* field = static_cast<QLineEdit*>(fields[below(static_cast<int>(fields.size()))]);
      const QString before = field->text();
      const int how = below(4);
      if (how == 0) {
        kind = "type into " + field->objectName();
        QTest::keyClicks(field, typed.mid(below(static_cast<int>(typed.size())), 1 + below(3)));
      } else if (how == 1) {
        kind = "paste into " + field->objectName();
        QApplication::clipboard()->setText(pasted[below(static_cast<int>(pasted.size()))]);
        QTest::keySequence(field, QKeySequence::Paste);
      } else if (how == 2) {
        kind = "clear " + field->objectName();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
      } else {
        kind = "click into " + field->objectName();
        QTest::mouseClick(field, Qt::LeftButton);
      }
      // A finished exercise takes no click or edit.
      edited = !field->isReadOnly() && (how == 3 || field->text() != before);
    } else if (pick < 50 && !buttons.isEmpty()) {
      kind = "press " + buttons.front()->objectName();
      QTest::mouseClick(buttons.front(), Qt::LeftButton);
    } else if (pick < 60) {
      auto* box = Find<QComboBox>(*window_, below(2) == 0 ? "Box1" : "Box2");
      if (!box->isVisible()) continue;
      kind = "choose in " + box->objectName();
      if (below(2) == 0) {
        box->setCurrentIndex(below(3) - 1);
      } else {
        box->lineEdit()->clear();
        QTest::keyClicks(box, below(2) == 0 ? "=" : "sont");
      }
    } else if (pick < 70) {
      auto* choice = Find<QRadioButton>(*window_, below(2) == 0 ? "RadioButton1" : "RadioButton2");
      if (!choice->isVisible()) continue;
      kind = "select " + choice->objectName();
      QTest::mouseClick(choice, Qt::LeftButton, {}, QPoint(8, choice->height() / 2));
    } else {
      // The right answer to the step waiting for one, so that every step is reached.
      int step = 0;
      for (int b = 0; b < 5; ++b)
        step = Find(*window_, QString("Button%1").arg(b))->isVisible() ? b + 1 : step;
      if (Find(*window_, "RadioButton1")->isVisible()) step = 5;
      if (step == 5 && !Find(*window_, "RadioButton1")->isVisible()) step = 6;
      if (step == 0) continue;
      kind = QString("right answer to step %1").arg(step);
      answered.insert(step);
      // A box set by the walk may disagree with the sign; the right answer
      // sets it again.
      pupil.Answer(reading, step);
    }
    QCoreApplication::processEvents();  // repaints, as the event loop would
    QString broken = Unfaithful(*window_);
    if (broken.isEmpty() && edited && !pupil.Speech().isEmpty()) broken = "a message stayed";
    if (!broken.isEmpty()) {
      QFAIL(qPrintable(QString("event %1 (%2): %3; replay with PARALINE_WALK_SEED=%4")
                           .arg(event)
                           .arg(kind, broken)
                           .arg(seed)));
    }
  }
  if (events >= 1000) QCOMPARE(answered, (std::set<int>{1, 2, 3, 4, 5, 6}));
}

// Ten megabytes pasted into every field and the conclusion list: each keeps
// the first characters up to the bound, the verdict comes at once, and the
// window stays idle while a field with the cursor blinking has the focus.
void RobustnessTest::aHugePasteIsCutAndLeavesTheWindowIdle() {
  const Pupil pupil(*window_);
  pupil.Work(pupil.NewExerciseOf(1, true), 5);  // every row on screen
  const QString megabyte = Megabyte();
  QString huge;
  for (int i = 0; i < 10; ++i) huge += megabyte;
  QApplication::clipboard()->setText(huge);
  QList<QLineEdit*> edits;
  for (int i = 1; i <= 26; ++i) edits << pupil.Field(i);
  // The sign list is locked once step 4 is accepted.
  edits << Find<QComboBox>(*window_, "Box2")->lineEdit();
  for (QLineEdit* edit : edits) {
    edit->selectAll();
    QTest::keySequence(edit, QKeySequence::Paste);
    QVERIFY2(edit->text() == huge.left(static_cast<qsizetype>(paraline::kMaxAnswerLength)),
             qPrintable(edit->objectName()));
  }
  QCoreApplication::processEvents();
  QElapsedTimer timer;
  timer.start();
  pupil.Click("Button4");
  const qint64 elapsed = timer.elapsed();
  if (kTimed) QVERIFY2(elapsed < 100, qPrintable(QString("Button4 took %1 ms").arg(elapsed)));
  QCOMPARE(pupil.Speech(), QString("Les droites ne sont pas correctement notées."));

  // A second of waiting for the pupil, with the cursor blinking in a field.
  pupil.Field(25)->setFocus();
  const auto cpu = [] {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) {
      return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
  };
  const double before = cpu();
  timer.restart();
  while (timer.elapsed() < 1000) QTest::qWait(50);
  const double busy = (cpu() - before) / static_cast<double>(timer.elapsed());
  qInfo("busy %.1f%% of a core while waiting", busy * 100);
  if (kTimed) QVERIFY2(busy < 0.05, qPrintable(QString("busy %1% of a core").arg(busy * 100)));
}

void RobustnessTest::manyExercisesLeaveNoGrowth() {
  const int exercises = FromEnvironment("PARALINE_SOAK_EXERCISES", 1000);
  const Pupil pupil(*window_, /*typing=*/false);
  long afterHundred = 0;
  for (int i = 1; i <= exercises; ++i) {
    pupil.NewExercise();
    const Reading r = Read(*window_);
    if (i % 2 == 0) {
      pupil.Work(r, 6);
      QCOMPARE(pupil.Speech(), kBravo);
    } else {
      pupil.Work(r, 2);
      pupil.Type(13, "0540");
      pupil.Click("Button2");
    }
    // Between two exercises the program waits for the pupil in its event
    // loop, which handles what the exercise posted (repaints, layouts).
    QCoreApplication::processEvents();
    if (i == 100) afterHundred = ResidentKiB();
  }
  const long atEnd = ResidentKiB();
  qInfo("resident memory after 100 exercises: %ld KiB; after %d: %ld KiB", afterHundred, exercises,
        atEnd);
#ifdef PARALINE_UNDER_ASAN
  QSKIP("memory growth is not measured under AddressSanitizer, which holds freed memory back");
#else
  if (afterHundred < 0) QSKIP("resident memory is read from /proc here");
  QVERIFY2(atEnd - afterHundred <= 1024, "resident memory grew by more than 1 MiB");
#endif
}

QTEST_MAIN(RobustnessTest)
#include "test_robustness.moc"

// The random exercise: scripted draws reproduce known exercises to the letter,
// and many seeded draws keep every exercise sound.
#include <QtTest>
#include <memory>
#include <set>
#include <vector>

#include "kinds/parallel_lines/exercise.h"

using namespace paraline;

// Registers Text with Qt's meta-type system so it can travel through QVariant-based test data.
Q_DECLARE_METATYPE(paraline::Text)

namespace {

// The values an exercise is drawn from, in the order they are drawn.
struct Draws {
  // The first draw, 1 to 8; the range asked for it is 8.
  int config;
  Text letters;  // P0 to P4, each among its five letters
  // The lengths follow from these: P0P1 = a·m, P0P2 = b·m, P0P3 = a·k, P0P4 = b·k in the parallel
  // case. For example, a = 3, b = 5, k = 4, m = 1 give 3, 5, 12 and 20.
  int a, b, k, m;
  // 1 for parallel; 2 makes P0P4 one more than b·k, as the rows show.
  int parallel;
  // Rotates the four given lengths across the two statement lines.
  int r;
};

// Plays the draws back, and records the range each one was asked in, so that
// a test sees the order of the draws as well as their values.
struct Script {
  // The values DrawExercise receives, in draw order, each counted from zero.
  std::vector<int> values;
  // The argument n of each call, kept so a test can check the range asked for every draw.
  std::vector<int> asked;
  // Index of the next value to return. After a draw it equals the number of draws made.
  std::size_t next = 0;
};

// Turns the one-based Draws into the zero-based values a Draw returns. Each letter becomes its
// offset within its block of five: 'K' for P2 gives 10 − 10 = 0, and each of E, J, O, T, Y gives
// 4.
std::pair<Draw, std::shared_ptr<Script>> Scripted(const Draws& d) {
  auto script = std::make_shared<Script>();
  script->values.push_back(d.config - 1);
  for (std::size_t i = 0; i < 5; ++i) {
    script->values.push_back(static_cast<int>(d.letters[i]) - 'A' - 5 * static_cast<int>(i));
  }
  script->values.insert(script->values.end(),
                        {d.a - 1, d.b - 1, d.k - 2, d.m - 1, d.parallel - 1, d.r - 1});
  // The lambda holds the shared_ptr, so the script lives as long as any copy of the Draw. at()
  // throws if DrawExercise asks for more draws than were scripted.
  Draw draw = [script](int n) {
    script->asked.push_back(n);
    return script->values.at(script->next++);
  };
  // The script goes back alongside the Draw so the test can read `asked` and `next` afterwards.
  return {draw, script};
}

QString Q(const Text& text) {
  return QString::fromStdU32String(text);
}

}  // namespace

class ExerciseTest : public QObject {
  Q_OBJECT

 private slots:
  void scriptedDraws_data();
  void scriptedDraws();
  void drawsComeInTheirOrderAndRanges();
  void manySeededExercisesAreSound();
};

// Every row uses the letters A, F, K, P, U, so the expected segment names stay the same and only
// lengths and statements vary.
void ExerciseTest::scriptedDraws_data() {
  QTest::addColumn<int>("config");
  QTest::addColumn<int>("parallel");
  QTest::addColumn<int>("r");
  QTest::addColumn<QList<int>>("abkm");
  QTest::addColumn<QList<int>>("lengths");  // P0P1, P0P2, P0P3, P0P4, P1P3, P2P4
  QTest::addColumn<QString>("consigne2");
  QTest::addColumn<QString>("consigne3");

  // Letters A, F, K, P, U throughout: the question is about (FK) and (PU).
  QTest::addRow("figure 1, P1P3 and P2P4 given")
      << 3 << 1 << 1 << QList<int>{3, 5, 4, 1} << QList<int>{3, 5, 12, 20, 9, 15}
      << "AF = 3 cm    AK = 5 cm"
      << "FP = 9 cm    KU = 15 cm";
  // With parallel = 2, P0P4 becomes 21 instead of 20, and P2P4 = 21 − 5 = 16 follows it.
  QTest::addRow("not parallel: P0P4 and P2P4 one more")
      << 3 << 2 << 1 << QList<int>{3, 5, 4, 1} << QList<int>{3, 5, 12, 21, 9, 16}
      << "AF = 3 cm    AK = 5 cm"
      << "FP = 9 cm    KU = 16 cm";
  QTest::addRow("configuration 1 gives P0P3 and P0P4")
      << 1 << 2 << 1 << QList<int>{3, 5, 4, 1} << QList<int>{3, 5, 12, 21, 9, 16}
      << "AF = 3 cm    AK = 5 cm"
      << "AP = 12 cm    AU = 21 cm";
  // The four facts in order are AF, AK, FP, KU. Each r starts one fact later and wraps around, two
  // facts per statement line.
  QTest::addRow("r = 2 starts from the second fact")
      << 3 << 1 << 2 << QList<int>{3, 5, 4, 1} << QList<int>{3, 5, 12, 20, 9, 15}
      << "AK = 5 cm    FP = 9 cm"
      << "KU = 15 cm    AF = 3 cm";
  QTest::addRow("r = 3 swaps the two lines")
      << 3 << 1 << 3 << QList<int>{3, 5, 4, 1} << QList<int>{3, 5, 12, 20, 9, 15}
      << "FP = 9 cm    KU = 15 cm"
      << "AF = 3 cm    AK = 5 cm";
  QTest::addRow("r = 4 starts from the fourth fact")
      << 3 << 1 << 4 << QList<int>{3, 5, 4, 1} << QList<int>{3, 5, 12, 20, 9, 15}
      << "KU = 15 cm    AF = 3 cm"
      << "AK = 5 cm    FP = 9 cm";
  // Here P1P3 = 12 + 3 = 15 and P2P4 = 20 + 5 = 25: the inner lengths are sums, not differences.
  QTest::addRow("figure 2 adds the lengths, configuration 6 gives P0P3 and P2P4")
      << 6 << 1 << 1 << QList<int>{3, 5, 4, 1} << QList<int>{3, 5, 12, 20, 15, 25}
      << "AF = 3 cm    AK = 5 cm"
      << "AP = 12 cm    KU = 25 cm";
  QTest::addRow("configuration 7 gives P1P3 and P0P4")
      << 7 << 1 << 1 << QList<int>{3, 5, 4, 1} << QList<int>{3, 5, 12, 20, 9, 15}
      << "AF = 3 cm    AK = 5 cm"
      << "FP = 9 cm    AU = 20 cm";
  // a = 7, b = 9, k = 2, m = 1 give 7, 9, 14 and 18, and P1P3 = 14 − 7 = 7, P2P4 = 18 − 9 = 9.
  QTest::addRow("k = 2 forces m = 1") << 5 << 1 << 1 << QList<int>{7, 9, 2, 1}
                                      << QList<int>{7, 9, 14, 18, 7, 9} << "AF = 7 cm    AK = 9 cm"
                                      << "AP = 14 cm    KU = 9 cm";
  // The largest draws, a = b = 99, k = 21, m = 20, give 99 × 20 = 1980 and 99 × 21 = 2079, with
  // the sum 4059. The statement writes them without any digit grouping.
  QTest::addRow("the largest lengths are plain digits")
      << 4 << 1 << 1 << QList<int>{99, 99, 21, 20} << QList<int>{1980, 1980, 2079, 2079, 4059, 4059}
      << "AF = 1980 cm    AK = 1980 cm"
      << "FP = 4059 cm    KU = 4059 cm";
}

void ExerciseTest::scriptedDraws() {
  QFETCH(int, config);
  QFETCH(int, parallel);
  QFETCH(int, r);
  QFETCH(QList<int>, abkm);
  QFETCH(QList<int>, lengths);
  QFETCH(QString, consigne2);
  QFETCH(QString, consigne3);

  const auto [draw, script] =
      Scripted({config, U"AFKPU", abkm[0], abkm[1], abkm[2], abkm[3], parallel, r});
  const Exercise exercise = DrawExercise(draw);
  const ExerciseState& s = exercise.state;

  // Every scripted value was consumed: DrawExercise made exactly twelve draws, no more and no
  // fewer.
  QCOMPARE(script->next, script->values.size());
  QCOMPARE(s.FigureConfig, config);
  QCOMPARE(s.ParallelChoice, parallel);
  QCOMPARE((QList<int>{s.LenP0P1, s.LenP0P2, s.LenP0P3, s.LenP0P4, s.LenP1P3, s.LenP2P4}), lengths);
  // Segments are named from the point letters in P order, so SegP1P3 is "FP" and SegP2P4 is "KU".
  QCOMPARE((QStringList{Q(s.SegP0P1), Q(s.SegP0P2), Q(s.SegP0P3), Q(s.SegP0P4), Q(s.SegP1P3),
                        Q(s.SegP2P4)}),
           (QStringList{"AF", "AK", "AP", "AU", "FP", "KU"}));
  QCOMPARE(Q(exercise.statement.consigne2), consigne2);
  QCOMPARE(Q(exercise.statement.consigne3), consigne3);
  // The question always concerns (P1P2) and (P3P4), here (FK) and (PU).
  QCOMPARE(Q(exercise.statement.consigne4), QString("(FK) et (PU) sont-elles parallèles ?"));
}

void ExerciseTest::drawsComeInTheirOrderAndRanges() {
  const auto [draw, script] = Scripted({2, U"EJOTY", 10, 20, 7, 6, 2, 4});
  const ExerciseState s = DrawExercise(draw).state;
  // The ranges asked, in order: 8 configurations, 5 for each letter, 99 for a and for b, 20 for k,
  // 6 for m when k = 7, 2 for parallel and 4 for r.
  QCOMPARE(script->asked, (std::vector<int>{8, 5, 5, 5, 5, 5, 99, 99, 20, 6, 2, 4}));
  // EJOTY takes the last letter of each block of five, offset 4 each time.
  QCOMPARE(Q(Text(s.PointLetters.begin(), s.PointLetters.end())), QString("EJOTY"));
}

void ExerciseTest::manySeededExercisesAreSound() {
  // A fixed seed, so every run checks the same 20,000 exercises.
  const Draw draw = SeededDraw(20261215);
  std::set<int> configs;
  std::set<int> choices;
  for (int i = 0; i < 20000; ++i) {
    const ExerciseState s = DrawExercise(draw).state;
    for (std::size_t p = 0; p < 5; ++p) {
      const auto first = static_cast<char32_t>(U'A' + 5 * p);
      // P_p lies in the block of five letters starting at 'A' + 5p: P0 in A–E, P1 in F–J, and so
      // on.
      QVERIFY(s.PointLetters[p] >= first && s.PointLetters[p] < first + 5);
    }
    QVERIFY(s.LenP0P1 > 0 && s.LenP0P2 > 0 && s.LenP1P3 > 0 && s.LenP2P4 > 0);
    // P3 and P4 are the far points, so their distances from P0 exceed those of P1 and P2.
    QVERIFY(s.LenP0P3 > s.LenP0P1 && s.LenP0P4 > s.LenP0P2);
    // The lines are parallel exactly when P0P1·P0P4 = P0P2·P0P3, and that must agree with the
    // parallel draw being 1.
    const bool parallel = s.LenP0P1 * s.LenP0P4 == s.LenP0P2 * s.LenP0P3;
    QCOMPARE(parallel, s.ParallelChoice == 1);
    // On figure 1 the inner lengths are differences; on any other figure they are sums.
    if (FigureOf(s) == 1) {
      QCOMPARE(s.LenP1P3, s.LenP0P3 - s.LenP0P1);
      QCOMPARE(s.LenP2P4, s.LenP0P4 - s.LenP0P2);
    } else {
      QCOMPARE(s.LenP1P3, s.LenP0P3 + s.LenP0P1);
      QCOMPARE(s.LenP2P4, s.LenP0P4 + s.LenP0P2);
    }
    configs.insert(s.FigureConfig);
    choices.insert(s.ParallelChoice);
  }
  // Across 20,000 draws, every configuration and both choices must appear at least once.
  QCOMPARE(configs, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  QCOMPARE(choices, (std::set<int>{1, 2}));
}

QTEST_APPLESS_MAIN(ExerciseTest)
#include "test_exercise.moc"

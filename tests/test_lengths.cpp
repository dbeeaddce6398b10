// The lengths kind without a display: the exercises its numbers draw, the
// verdict on each step against a table of right, wrong and edge answers, the
// last hint of every step accepted by its own check, and a whole exercise
// worked through the session.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>
#include <set>

#include "kinds/kinds.h"
#include "kinds/lengths/checks.h"
#include "kinds/lengths/teaching.h"
#include "tutor/session.h"

using namespace paraline;
using namespace paraline::lengths;

namespace {

// Text and QString convert through UTF-32, so the accented letters, "≈" and "×" compared below
// keep one code point each.
Text T(const QString& text) {
  return text.toStdU32String();
}
QString Q(const Text& text) {
  return QString::fromStdU32String(text);
}

// The first model of the teachers' texts: A at an end; AM = 4,2, AB = 7,
// AC = 9, BC = 8,5; AN = 5,4 and MN = 5,1 exactly.
Task ModelOne() {
  // Lengths are stored in tenths of a centimetre: the three sides of the small triangle (AM, AN,
  // MN) come first, then the matching sides of the large one (AB, AC, BC). Every pair has ratio
  // 0,6, for example 42/70 = 54/90 = 51/85.
  Task task;
  task.figure = 1;
  task.letters = {U'A', U'M', U'N', U'B', U'C'};
  task.tenths = {Fraction{42, 1}, {54, 1}, {51, 1}, {70, 1}, {90, 1}, {85, 1}};
  task.given = {true, false, false, true, true, true};
  task.knownRatio = 0;
  task.unknowns = {1, 2};
  task.exact = true;
  return task;
}

// The second: E between; ED = 3, EF = 7, EG = 2,5, FH = 6; EH = 17,5/3
// (≈ 5,8) and DG = 18/7 (≈ 2,6).
Task ModelTwo() {
  // Same layout, with ED, EG, DG small and EF, EH, FH large, in the ratio 3/7. The unknowns are EH
  // = 70 × 25 / 30 = 175/3 tenths and DG = 30 × 60 / 70 = 180/7 tenths, neither a whole number of
  // tenths, hence exact = false.
  Task task;
  task.figure = 2;
  task.letters = {U'E', U'D', U'G', U'F', U'H'};
  task.tenths = {Fraction{30, 1}, {25, 1}, {180, 7}, {70, 1}, {175, 3}, {60, 1}};
  task.given = {true, true, false, true, false, true};
  task.knownRatio = 0;
  task.unknowns = {4, 2};
  task.exact = false;
  return task;
}

// The first model with AB not given but MB = 2,8: AB = AM + MB.
Task ModelOneWorkedOut() {
  Task task = ModelOne();
  // Side 3 is AB, reached by a sum, with a part of 28 tenths. This matches the rule checked in
  // numbersDrawSoundExercises for figure 1: part = AB − AM = 70 − 42 = 28.
  task.workedOut = WorkedOut{3, true, 28};
  return task;
}

// The right step-2 answers for ModelOne, read in pairs as AM/AB = AN/AC = MN/BC. The step-3 rows
// use them as the ratios the values are judged under.
const QStringList kRatiosRight = {"AM", "AB", "AN", "AC", "MN", "BC"};

std::vector<Text> Texts(const QStringList& list) {
  std::vector<Text> out;
  for (const QString& text : list) out.push_back(T(text));
  return out;
}

}  // namespace

// Task and Code must be registered metatypes to serve as columns of the QTest data table in
// steps_data.
Q_DECLARE_METATYPE(paraline::lengths::Task)
Q_DECLARE_METATYPE(paraline::lengths::Code)

class LengthsTest : public QObject {
  Q_OBJECT

 private slots:
  void numbersDrawSoundExercises();
  void numbersDrawTheSameExercisesOnEveryBuild();
  void modelsReadAsTheTeachersWriteThem();
  // QtTest runs steps once per row that steps_data adds, fetching that row's columns by name.
  void steps_data();
  void steps();
  void lastHintIsAcceptedAtEveryStep();
  void aWholeExerciseThroughTheSession();
  void aUnitTypedWithTheNumberIsNoted();
};

void LengthsTest::numbersDrawSoundExercises() {
  // Index 1 of AllKinds() is the lengths kind; the name check guards that position.
  const ExerciseKind& kind = *AllKinds()[1];
  QCOMPARE(kind.Name(), std::string_view("longueurs"));
  std::set<std::string> seen;  // figure, exact, worked out: every mix occurs
  // Stepping by 37 from 1 draws 27 027 exercises spread over the whole numbering.
  for (std::uint32_t n = 1; n <= 999999; n += 37) {
    const Task task = NumberedTask(n);
    const auto& t = task.tenths;
    for (int side = 0; side < kSides; ++side) {
      // Bounds are in tenths, so 10 to 200 means 1 cm to 20 cm. A given length that is a whole
      // number of tenths has at most one decimal.
      const Fraction& length = t[static_cast<std::size_t>(side)];
      // Between 1 and 20 cm; a given length has at most one decimal.
      QVERIFY2(!(length < Fraction{10, 1}) && !(Fraction{200, 1} < length),
               qPrintable(QString::number(n)));
      if (task.given[static_cast<std::size_t>(side)]) QVERIFY(length.Whole());
      // The small triangle is the small one.
      if (IsSmall(side)) QVERIFY(length < t[static_cast<std::size_t>(Large(side))]);
    }
    // The two triangles are similar, and triangles.
    const auto over = [](const Fraction& a, const Fraction& b) {
      // a/b built by cross-multiplying numerators and denominators, e.g. AM/AB in ModelOne gives
      // 42/70.
      return Fraction{a.num * b.den, a.den * b.num};
    };
    // Each ratio from index 1 on is compared with ratio 0, which makes every pair of corresponding
    // sides proportional.
    for (int r = 1; r < kRatios; ++r) {
      const bool similar = over(t[Small(r)], t[Large(r)]) == over(t[Small(0)], t[Large(0)]);
      QVERIFY(similar);
    }
    const auto sum = [](const Fraction& a, const Fraction& b) {
      return Fraction{a.num * b.den + b.num * a.den, a.den * b.den};
    };
    // The strict triangle inequality on the small triangle's three sides. The large triangle,
    // being similar, follows.
    QVERIFY(t[0] < sum(t[1], t[2]) && t[1] < sum(t[0], t[2]) && t[2] < sum(t[0], t[1]));
    // Exact exercises have exact results; the others one to round at least,
    // and say so.
    const bool whole = t[task.unknowns[0]].Whole() && t[task.unknowns[1]].Whole();
    QCOMPARE(whole, task.exact);
    // The rounding instruction appears in the question exactly when an unknown is not a whole
    // number of tenths.
    QCOMPARE(QuestionOf(task).find(U"arrondir au dixième") != Text::npos, !task.exact);
    // A length worked out along a line: its part as the figure's order
    // gives it, and the order said.
    if (task.workedOut) {
      const int r = RatioOf(task.workedOut->side);
      const std::int64_t s = t[Small(r)].num;
      const std::int64_t l = t[Large(r)].num;
      // On figure 1 the part is the segment between the two points on one side of the common point
      // (MB = AB − AM). On figure 2 it is the whole line through the common point (DF = ED + EF).
      QCOMPARE(task.workedOut->part, task.figure == 1 ? l - s : l + s);
      QVERIFY(Hypotheses(task).find(U"dans cet ordre") != Text::npos);
    }
    // Keys such as "1=+" (figure 1, exact, length by sum) or "2~-" (figure 2, rounded, by
    // difference). They collect which mixes the draw produces.
    seen.insert(std::to_string(task.figure) + (task.exact ? "=" : "~") +
                (task.workedOut ? (task.workedOut->sum ? "+" : "-") : ""));
    // The same number, the same exercise.
    if (n % 1000 == 1) QCOMPARE(Hypotheses(NumberedTask(n)), Hypotheses(task));
  }
  // On the first figure a part adds up or is taken away; on the second the
  // whole is given, and a side is always a difference.
  const std::set<std::string> every = {"1=",  "1~",  "2=",  "2~",  "1=+",
                                       "1=-", "1~+", "1~-", "2=-", "2~-"};
  QCOMPARE(seen, every);
}

// The fixture the page's tests work from, kept by hand: one exercise of
// each mix of figure, exact or rounded results and a length worked out.
void LengthsTest::numbersDrawTheSameExercisesOnEveryBuild() {
  // The fixture is read from the source tree, not the build tree, through the PARALINE_SOURCE_DIR
  // macro.
  QFile file(QStringLiteral(PARALINE_SOURCE_DIR "/tests/lengths_exercises.json"));
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QJsonArray fixture = QJsonDocument::fromJson(file.readAll()).array();
  // At least seven entries are required, so an emptied or truncated fixture fails instead of
  // passing vacuously.
  QVERIFY(fixture.size() >= 7);
  for (const QJsonValue& entry : fixture) {
    const QJsonObject e = entry.toObject();
    const Task task = NumberedTask(static_cast<std::uint32_t>(e["number"].toInt()));
    QCOMPARE(task.figure, e["figure"].toInt());
    QCOMPARE(task.exact, e["exact"].toBool());
    QCOMPARE(task.workedOut.has_value(), e["workedOut"].toBool());
    QCOMPARE(Q(QuestionOf(task)), e["question"].toString());
    for (int step = 1; step <= kSteps; ++step) {
      QStringList answers;
      for (const Text& answer : RightAnswers(task, step)) answers << Q(answer);
      // Each entry's "steps" array holds, per step, the right answers in the order RightAnswers
      // gives them.
      QCOMPARE(answers, e["steps"][step - 1].toVariant().toStringList());
    }
  }
}

void LengthsTest::modelsReadAsTheTeachersWriteThem() {
  const Task one = ModelOne();
  // The texts use no-break spaces (U+00A0), before ":" for instance. Replacing them with plain
  // spaces lets the expected string be written with ordinary ones.
  QCOMPARE(Q(Hypotheses(one) + U" " + QuestionOf(one)).replace(QChar(0xa0), ' '),
           QString("Les points A, M et B sont alignés, ainsi que les points A, N et C. Les "
                   "droites (MN) et (BC) sont parallèles. On donne : AM = 4,2 cm ; AB = 7 cm ; "
                   "AC = 9 cm ; BC = 8,5 cm. Calculer AN et MN."));
  QStringList lines;
  for (const auto& line : SolutionOf(one).lines) lines << Q(line.shown);
  QCOMPARE(lines, QStringList({
                      "Les droites (BM) et (CN) sont sécantes en A, et les droites (MN) et (BC) "
                      "sont parallèles.",
                      "D'après le théorème de Thalès : AM/AB = AN/AC = MN/BC.",
                      "Donc 4,2/7 = AN/9 = MN/8,5.",
                      "AN = 4,2 × 9 / 7 = 37,8 / 7 = 5,4 cm.",
                      "MN = 4,2 × 8,5 / 7 = 35,7 / 7 = 5,1 cm.",
                  }));
  lines.clear();
  for (const auto& line : SolutionOf(ModelTwo()).lines) lines << Q(line.shown);
  // The first three lines are the configuration, the theorem and the values; only the two
  // computations are compared. 17,5 / 3 = 5,83… and 18 / 7 = 2,57… round to 5,8 and 2,6.
  QCOMPARE(lines.mid(3), QStringList({"EH = 7 × 2,5 / 3 = 17,5 / 3 ≈ 5,8 cm.",
                                      "DG = 3 × 6 / 7 = 18 / 7 ≈ 2,6 cm."}));
  const Task worked = ModelOneWorkedOut();
  QVERIFY(Q(Hypotheses(worked))
              .replace(QChar(0xa0), ' ')
              .contains("alignés dans cet ordre, ainsi que les points A, N et C. Les droites (MN) "
                        "et (BC) sont "
                        "parallèles. On donne : AM = 4,2 cm ; MB = 2,8 cm ; AC = 9 cm"));
  QCOMPARE(Q(SolutionOf(worked).lines.front().shown),
           QString("Les points A, M et B sont alignés dans cet ordre, donc AB = AM + MB = 4,2 + "
                   "2,8 = 7 cm."));
  // The spoken form reads "×" as "fois", "/" as "sur" and "≈" as "environ égal à".
  QCOMPARE(Q(SolutionOf(ModelTwo()).lines[3].spoken),
           QString("EH = 7 fois 2,5 sur 3 = 17,5 sur 3 environ égal à 5,8 cm."));
}

void LengthsTest::steps_data() {
  QTest::addColumn<Task>("task");
  QTest::addColumn<int>("step");
  QTest::addColumn<QStringList>("answers");
  QTest::addColumn<QStringList>("ratios");
  QTest::addColumn<Code>("code");
  const Task one = ModelOne();
  const Task two = ModelTwo();
  const QStringList r = kRatiosRight;
  // Ratios come last and default to empty because only step-3 rows use them. The row still streams
  // the columns in their declared order: task, step, answers, ratios, code.
  const auto row = [](const char* name, const Task& task, int step, const QStringList& answers,
                      Code code, const QStringList& ratios = {}) {
    // The name is passed as a "%s" argument rather than as the format, so any character in it is
    // taken literally.
    QTest::addRow("%s", name) << task << step << answers << ratios << code;
  };
  // The configuration: any two points of each line, in either order.
  row("configuration", one, 1, {"(BM)", "(CN)", "A", "(MN)", "(BC)"}, Code::ConfigurationAccepted);
  row("lines named otherwise", one, 1, {"(AC)", "(MA)", "A", "(CB)", "(NM)"},
      Code::ConfigurationAccepted);
  row("line without brackets", one, 1, {"BM", "(CN)", "A", "(MN)", "(BC)"},
      Code::LinesBadlyWritten);
  row("a parallel for a secant", one, 1, {"(BM)", "(MN)", "A", "(MN)", "(BC)"},
      Code::NotTheSecantLines);
  row("another point", one, 1, {"(BM)", "(CN)", "M", "(MN)", "(BC)"}, Code::NotTheCommonPoint);
  row("not the parallels", one, 1, {"(BM)", "(CN)", "A", "(MC)", "(BC)"},
      Code::NotTheParallelLines);
  row("empty", one, 1, {"(BM)", "", "A", "(MN)", "(BC)"}, Code::Missing);
  // The ratios.
  row("ratios", one, 2, r, Code::RatiosAccepted);
  row("ratios in another order, segments reversed", one, 2, {"NM", "CB", "MA", "BA", "AN", "AC"},
      Code::RatiosAccepted);
  row("all upside down", one, 2, {"AB", "AM", "AC", "AN", "BC", "MN"}, Code::RatiosAccepted);
  row("one upside down", one, 2, {"AM", "AB", "AC", "AN", "MN", "BC"}, Code::MixedOrientation);
  row("not corresponding", one, 2, {"AM", "AC", "AN", "AB", "MN", "BC"}, Code::NotCorresponding);
  row("a part of a line", one, 2, {"MB", "AB", "AN", "AC", "MN", "BC"}, Code::NotASide);
  row("a ratio twice", one, 2, {"AM", "AB", "AM", "AB", "MN", "BC"}, Code::RatioTwice);
  // The values put in, under the ratios as accepted.
  row("values", one, 3, {"4,2", "7", "AN", "9", "MN", "8,5"}, Code::ValuesAccepted, r);
  row("points, zeros, reversed names", one, 3, {"4.2", "7,0", "NA", "9", "NM", "8.50"},
      Code::ValuesAccepted, r);
  row("values under reversed ratios", one, 3, {"7", "4,2", "9", "AN", "8,5", "MN"},
      Code::ValuesAccepted, {"AB", "AM", "AC", "AN", "BC", "MN"});
  row("a known length by name", one, 3, {"AM", "7", "AN", "9", "MN", "8,5"}, Code::KnownKeptByName,
      r);
  row("a wrong value", one, 3, {"4,2", "9", "AN", "9", "MN", "8,5"}, Code::WrongValue, r);
  row("a value for an unknown", one, 3, {"4,2", "7", "5,4", "9", "MN", "8,5"},
      Code::UnknownGivenValue, r);
  row("another name for an unknown", one, 3, {"4,2", "7", "AC", "9", "MN", "8,5"},
      Code::UnknownBadlyNamed, r);
  row("the part for the whole", ModelOneWorkedOut(), 3, {"4,2", "2,8", "AN", "9", "MN", "8,5"},
      Code::WorkedOutMissing, r);
  row("the whole worked out", ModelOneWorkedOut(), 3, {"4,2", "7", "AN", "9", "MN", "8,5"},
      Code::ValuesAccepted, r);
  // Ratios that no longer name the right segments ("ZZ", an empty one) do not make right values
  // wrong.
  row("the ratios changed since, to nothing", one, 3, {"4,2", "7", "AN", "9", "MN", "8,5"},
      Code::ValuesAccepted, {"ZZ", "", "AN", "AC", "MN", "BC"});
  // Each length computed.
  const QStringList an = {"AN", "4,2", "9", "7", "37,8", "7", "=", "5,4", "cm"};
  row("length", one, 4, an, Code::FirstLengthAccepted);
  // Copies the list and replaces the item at one index, so each row below differs from the right
  // answer in one field only.
  const auto with = [](QStringList list, int at, const QString& text) {
    list[at] = text;
    return list;
  };
  row("factors swapped, point, zero", one, 4,
      {"AN", "9", "4.2", "7", "37,80", "7,0", "=", "5.40", "cm"}, Code::FirstLengthAccepted);
  row("the second length first", one, 4, {"MN", "4,2", "8,5", "7", "35,7", "7", "=", "5,1", "cm"},
      Code::NotTheFirstLength);
  row("the second length", one, 5, {"MN", "4,2", "8,5", "7", "35,7", "7", "=", "5,1", "cm"},
      Code::Bravo);
  row("the first length again", one, 5, an, Code::NotTheSecondLength);
  // The second length may be computed from the first when that is exact: 5,4 × 8,5 / 9 = 45,9 / 9
  // = 5,1.
  row("from the first length, exact", one, 5,
      {"MN", "5,4", "8,5", "9", "45,9", "9", "=", "5,1", "cm"}, Code::Bravo);
  // Factors 4,2 and 7 over 9 cross-multiply the wrong diagonal of AM/AB = AN/AC.
  row("wrong diagonal", one, 4, with(with(an, 2, "7"), 3, "9"), Code::WrongCrossProduct);
  row("wrong product", one, 4, with(an, 4, "37,6"), Code::WrongProduct);
  row("divisor changed", one, 4, with(an, 5, "9"), Code::DivisorChanged);
  row("about an exact value", one, 4, with(an, 6, "≈"), Code::ExactNeedsEquals);
  row("wrong quotient", one, 4, with(an, 7, "5,5"), Code::WrongQuotient);
  row("an area's unit", one, 4, with(an, 8, "cm²"), Code::WrongUnit);
  const QStringList dg = {"DG", "3", "6", "7", "18", "7", "≈", "2,6", "cm"};
  row("rounded", two, 5, dg, Code::Bravo);
  row("rounded, with its zero", two, 5, with(dg, 7, "2,60"), Code::Bravo);
  row("not rounded", two, 5, with(dg, 7, "2,57"), Code::NotToTheTenth);
  // 18/7 = 2,571…: "2,6" is rounded, "2,57" is to the hundredth and "2,5" is cut short, while
  // "3,6" is far off and judged as a wrong quotient.
  row("cut, not rounded", two, 5, with(dg, 7, "2,5"), Code::WrongRounding);
  row("equals before a rounded value", two, 5, with(dg, 6, "="), Code::RoundedNeedsApprox);
  row("far off", two, 5, with(dg, 7, "3,6"), Code::WrongQuotient);
  // Computing DG from the rounded EH (2,5 × 6 / 5,8) is refused, unlike the exact case at step 5
  // of ModelOne.
  row("from the first length, only rounded", two, 5,
      {"DG", "2,5", "6", "5,8", "15", "5,8", "≈", "2,6", "cm"}, Code::WrongCrossProduct);
  row("no sign of the list", two, 5, with(dg, 6, "~"), Code::NotASign);
  // The sign field is compared as typed: a trailing space makes "= " not a sign of the list.
  row("typed past its sign", one, 4, with(an, 6, "= "), Code::NotASign);
  row("no unit of the list", two, 5, with(dg, 8, "mm"), Code::NotAUnit);
  row("EH rounded up", two, 4, {"EH", "7", "2,5", "3", "17,5", "3", "≈", "5,8", "cm"},
      Code::FirstLengthAccepted);
  row("EH not a number", two, 4, {"EH", "7", "2,5", "3", "17,5", "3", "≈", "5;8", "cm"},
      Code::WrongQuotient);
}

void LengthsTest::steps() {
  QFETCH(Task, task);
  QFETCH(int, step);
  QFETCH(QStringList, answers);
  QFETCH(QStringList, ratios);
  QFETCH(Code, code);
  QCOMPARE(Check(task, step, Texts(answers), Texts(ratios)), code);
}

void LengthsTest::lastHintIsAcceptedAtEveryStep() {
  // Both figures, exact and rounded, lengths worked out or not: the first
  // numbers cover every mix (see numbersDrawSoundExercises).
  std::set<std::string> mixes;
  for (std::uint32_t n = 1; n <= 400; ++n) {
    const Task task = NumberedTask(n);
    mixes.insert(std::to_string(task.figure) + (task.exact ? "=" : "~") +
                 (task.workedOut ? "w" : ""));
    // The step-2 right answers serve as the ratios for every step, as they would after step 2 is
    // accepted.
    const std::vector<Text> ratios = RightAnswers(task, 2);
    for (int step = 1; step <= kSteps; ++step) {
      const std::vector<Text> answers = RightAnswers(task, step);
      const Code code = Check(task, step, answers, ratios);
      QVERIFY2(OutcomeOf(code).accepts, qPrintable(QString("%1, step %2").arg(n).arg(step)));
      // The last hint writes every answer as typed (a list's item aside).
      const Text hint = HintOf(task, step, kHintLevels);
      for (const Text& answer : answers) {
        QVERIFY2(answer == U"cm" || hint.find(answer) != Text::npos,
                 qPrintable(Q(hint) + " / " + Q(answer)));
      }
    }
  }
  // Keys here ignore sum versus difference, leaving 2 figures × exact or rounded × worked out or
  // not = 8 mixes.
  QCOMPARE(mixes.size(), std::size_t{8});
}

void LengthsTest::aWholeExerciseThroughTheSession() {
  const ExerciseKind& kind = *AllKinds()[1];
  const ControlTable table = kind.Controls();
  Tutor tutor(kind, [](int) { return 0; });
  tutor.Open(12);
  const auto& task = NumberedTask(12);
  for (int step = 1; step <= kSteps; ++step) {
    const std::vector<Text> answers = RightAnswers(task, step);
    std::size_t next = 0;
    // Answers go to the step's Answer rows in the table's order, so that order must match the
    // order of RightAnswers.
    for (const ControlRow& row : table) {
      if (row.step != step || row.role != Role::Answer) continue;
      tutor.Do({static_cast<int>(IndexOf(table, row)), What::Edit, answers[next++]});
    }
    // The session is not finished before the current step is validated, including the last one.
    QVERIFY(!tutor.screen().finished);
    tutor.Do({FindRole(table, Role::Validate, step), What::Press});
    QVERIFY2(OutcomeOf(static_cast<Code>(tutor.screen().lastCode)).accepts,
             qPrintable(Q(tutor.screen().message)));
  }
  QVERIFY(tutor.screen().finished);
  QVERIFY(tutor.screen().message.find(U"Bravo") != Text::npos);
}

// A length typed with its unit in the number's field: refused by the rules,
// with a note beside the field that says what was meant.
void LengthsTest::aUnitTypedWithTheNumberIsNoted() {
  const ExerciseKind& kind = *AllKinds()[1];
  const ControlTable table = kind.Controls();
  Tutor tutor(kind, [](int) { return 0; });
  tutor.Open(12);
  const Task task = NumberedTask(12);
  for (int step = 1; step <= 4; ++step) {
    std::vector<Text> answers = RightAnswers(task, step);
    // Index 7 is the result field of the first length. Appending " cm" gives a value the rules
    // refuse.
    if (step == 4) answers[7] += U" cm";
    std::size_t next = 0;
    for (const ControlRow& row : table) {
      if (row.step == step && row.role == Role::Answer)
        tutor.Do({static_cast<int>(IndexOf(table, row)), What::Edit, answers[next++]});
    }
    tutor.Do({FindRole(table, Role::Validate, step), What::Press});
  }
  const std::size_t result = IndexOf(table, *FindNamed(table, "resultat1"));
  // The note is stored under the control's index in the table; exercise 12's first length is 6,2.
  QCOMPARE(Q(tutor.screen().typingNotes[result]), QString("Sans l'unité : 6,2"));
  QVERIFY(!OutcomeOf(static_cast<Code>(tutor.screen().lastCode)).accepts);
}

// No QApplication is needed: these tests drive the tutor session and checks without a display.
QTEST_GUILESS_MAIN(LengthsTest)
#include "test_lengths.moc"

// The teaching texts, over numbered exercises of every configuration and both
// outcomes: each right answer passes its own step's check, the last hint gives
// it word for word, and the worked solution reaches the right conclusion.
#include <QRegularExpression>
#include <QtTest>
#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "kinds/parallel_lines/checks.h"
#include "kinds/parallel_lines/teaching.h"

using namespace paraline;

// Registered with Qt's meta-type system so that hintsFollowTheModels_data can declare a Stage
// column and hintsFollowTheModels can QFETCH it; without it those two lines do not compile.
Q_DECLARE_METATYPE(paraline::Stage)

namespace {

// Turns the library's UTF-32 Text into a QString, so its texts can be compared with Qt strings and
// searched with Qt regular expressions.
QString Q(const Text& text) {
  return QString::fromStdU32String(text);
}

// The reverse of Q: pieces cut out of a hint go back as Text, because the step checks and the
// label tables take Text.
Text T(const QString& text) {
  return text.toStdU32String();
}

// Numbers pass through the library's own DecimalText, so the test expects a product written
// exactly as the library writes it.
QString Q(std::int64_t value) {
  return Q(DecimalText(value));
}

// The steps in the order a pupil meets them; every per-stage loop below walks them in this order.
const std::vector<Stage> kStages{Stage::Alignment,  Stage::Ratios, Stage::Products,
                                 Stage::Comparison, Stage::Choice, Stage::Conclusion};

// The exercises of the teacher's models, then the first numbered exercise of
// each configuration, parallel and not.
std::vector<std::uint32_t> TableNumbers() {
  std::vector<std::uint32_t> numbers{48213, 4, 10};
  std::set<std::pair<int, int>> covered;
  // The loop ends only once 16 different (FigureConfig, ParallelChoice) pairs have turned up, so
  // the numbered exercises must reach that many pairs.
  for (std::uint32_t n = kFirstExerciseNumber; covered.size() < 16; ++n) {
    const ExerciseState s = NumberedExercise(n).state;
    // Only the first three entries are the models. A model met here still marks its pair as
    // covered, so its configuration is not added a second time under another number.
    const bool model = std::find(numbers.begin(), numbers.begin() + 3, n) != numbers.begin() + 3;
    // insert().second is true only the first time a pair is seen, so each pair adds at most one
    // number.
    if (covered.insert({s.FigureConfig, s.ParallelChoice}).second && !model) numbers.push_back(n);
  }
  return numbers;
}

// One data row per table number, named after the number, its configuration and its outcome, so a
// failing row shows at once which case broke. ParallelChoice 1 is read as parallel, as in every
// test below.
void AddExerciseRows() {
  QTest::addColumn<uint>("number");
  for (const std::uint32_t n : TableNumbers()) {
    const ExerciseState s = NumberedExercise(n).state;
    QTest::addRow("%u: config %d, %s", n, s.FigureConfig,
                  s.ParallelChoice == 1 ? "parallel" : "not parallel")
        << uint{n};
  }
}

// The first numbered exercise of each figure and outcome, with a length to work
// out and without.
void AddCaseRows() {
  QTest::addColumn<uint>("number");
  std::set<std::tuple<int, bool, bool>> covered;
  // The loop stops at eight distinct (figure, outcome, length to work out) triples, one number for
  // each.
  for (std::uint32_t n = kFirstExerciseNumber; covered.size() < 8; ++n) {
    const ExerciseState s = NumberedExercise(n).state;
    const bool parallel = s.ParallelChoice == 1;
    // A length is left to work out when a line's given name is not its far segment P0P3 or P0P4.
    // This is the same test WorkedLengths uses to skip a line.
    const bool worked = s.Given3Name != s.SegP0P3 || s.Given4Name != s.SegP0P4;
    // The first number to show a triple is kept; later numbers with the same triple are skipped.
    if (!covered.insert({FigureOf(s), parallel, worked}).second) continue;
    QTest::addRow("%u: figure %d, %s, %s", n, FigureOf(s), parallel ? "parallel" : "not parallel",
                  worked ? "a length to work out" : "all lengths given")
        << uint{n};
  }
}

// Spreads a right answer's (field, text) pairs into the fixed-index AnswerTexts that the StepN
// verdicts read. Fields the answer does not name keep their default value.
AnswerTexts Typed(const StageAnswer& answer) {
  AnswerTexts fields;
  for (const auto& [field, text] : answer.fields) fields[static_cast<std::size_t>(field)] = text;
  return fields;
}

// Index 0 is the point where the two lines cross (the solution says they are "sécantes en" it); 1
// to 4 are the other points.
QString Letter(const ExerciseState& s, int point) {
  return Q(Text(1, s.PointLetters[static_cast<std::size_t>(point)]));
}

// For example, with exercise 48213's letters, points 1 and 2 give "(HO)", the first line of its
// conclusion.
QString LineName(const ExerciseState& s, int a, int b) {
  return "(" + Letter(s, a) + Letter(s, b) + ")";
}

// A single capital letter standing alone, as a point is named.
bool NamesPoint(const QString& text, const QString& letter) {
  // The \b boundaries let "D" match in "D, H et Q" but not inside "DH". The Unicode option makes
  // accented letters count as word characters.
  return text.contains(
      QRegularExpression("\\b" + letter + "\\b", QRegularExpression::UseUnicodePropertiesOption));
}

// A length from P0 that the statement leaves out, in the teacher's notation:
// why ("G ∈ [ET], donc "), by name ("ET = EG + GT"), and its numbers
// (" = 45 + 135 = 180 cm").
struct WorkedLength {
  // The three pieces are kept apart because they show up at different levels: reason and formula
  // in the level-2 products hint, formula and numbers at level 3, all three in the solution.
  QString reason, formula, numbers;
};

// Builds what each of the two lines should show when its far length has to be worked out. On
// figure 1 the near point lies between P0 and the far point, so far = near + between. Exercise 4
// gives "G ∈ [ET], donc ", "ET = EG + GT" and " = 45 + 135 = 180 cm". On figure 2 P0 lies between
// the two outer points, so far = between − near. Exercise 1 gives "E ∈ [NX], donc ", "EX = NX −
// EN" and " = 816 − 312 = 504 cm".
QList<WorkedLength> WorkedLengths(const ExerciseState& s) {
  // The references point into s, so a Line is only good while s lives; here both stay inside this
  // call.
  struct Line {
    const Text& given;
    int nearPoint;
    const Text& nearName;
    const Text& farName;
    const Text& betweenName;
    std::int32_t nearLength, farLength, betweenLength;
  };
  // The first entry is the line through P1 and P3, the second the line through P2 and P4. This
  // order is the order the hints and the solution use for the worked lengths.
  const std::array<Line, 2> lines{
      {{s.Given3Name, 1, s.SegP0P1, s.SegP0P3, s.SegP1P3, s.LenP0P1, s.LenP0P3, s.LenP1P3},
       {s.Given4Name, 2, s.SegP0P2, s.SegP0P4, s.SegP2P4, s.LenP0P2, s.LenP0P4, s.LenP2P4}}};
  QList<WorkedLength> worked;
  for (const Line& l : lines) {
    // The far length is already in the statement, so this line adds nothing.
    if (l.given == l.farName) continue;
    if (FigureOf(s) == 1) {
      worked << WorkedLength{
          QString("%1 \u2208 [%2], donc ").arg(Letter(s, l.nearPoint), Q(l.farName)),
          QString("%1 = %2 + %3").arg(Q(l.farName), Q(l.nearName), Q(l.betweenName)),
          QString(" = %1 + %2 = %3 cm").arg(l.nearLength).arg(l.betweenLength).arg(l.farLength)};
    } else {
      worked << WorkedLength{
          QString("%1 \u2208 [%2], donc ").arg(Letter(s, 0), Q(l.betweenName)),
          QString("%1 = %2 \u2212 %3").arg(Q(l.farName), Q(l.betweenName), Q(l.nearName)),
          QString(" = %1 \u2212 %2 = %3 cm")
              .arg(l.betweenLength)
              .arg(l.nearLength)
              .arg(l.farLength)};
    }
  }
  return worked;
}

// Names of the figure an exercise-free text must not hold.
QStringList SegmentsAndLines(const ExerciseState& s) {
  QStringList names;
  for (const Text* segment :
       {&s.SegP0P1, &s.SegP0P2, &s.SegP0P3, &s.SegP0P4, &s.SegP1P3, &s.SegP2P4}) {
    names << Q(*segment) << Q(Reversed(*segment));
  }
  names << Letter(s, 1) + Letter(s, 2) << Letter(s, 2) + Letter(s, 1) << Letter(s, 3) + Letter(s, 4)
        << Letter(s, 4) + Letter(s, 3);
  return names;
}

// French typography: a no-break space before ":" ";" "!" "?" and inside « »,
// and never a doubled or trailing space.
QString TypographyFault(const QString& text) {
  // The regex flags a : ; ! or ? that has no no-break space before it, or that opens the text. It
  // also flags « not followed by a no-break space, » not preceded by one, a doubled space, and
  // whitespace at either end.
  static const QRegularExpression kFaults(
      "[^\u00A0][:;!?]|^[:;!?]|«[^\u00A0]|[^\u00A0]»|  |\\s$|^\\s",
      QRegularExpression::UseUnicodePropertiesOption);
  const QRegularExpressionMatch match = kFaults.match(text);
  // An empty result means no fault. Otherwise the offending match and the whole text are returned,
  // ready to use as a QVERIFY2 message.
  return match.hasMatch() ? "\"" + match.captured() + "\" in: " + text : QString();
}

}  // namespace

// Each slot with a _data twin runs once per row. Rows come from AddExerciseRows (every
// configuration), AddCaseRows (every figure, outcome and worked-length case) or a hand-written
// model table.
class TeachingTest : public QObject {
  Q_OBJECT

 private slots:
  void rightAnswersPassTheirChecks_data() { AddExerciseRows(); }
  void rightAnswersPassTheirChecks();
  void hintsClimbFromMethodToAnswer_data() { AddExerciseRows(); }
  void hintsClimbFromMethodToAnswer();
  void hintsFollowTheModels_data();
  void hintsFollowTheModels();
  void workedSolutionReachesTheRightConclusion_data() { AddExerciseRows(); }
  void workedSolutionReachesTheRightConclusion();
  void workedSolutionsFollowTheModels_data();
  void workedSolutionsFollowTheModels();
  void reasonsComeWhereTheyAreUsed_data() { AddCaseRows(); }
  void reasonsComeWhereTheyAreUsed();
  void lastHintTypedAsItReadsIsAccepted_data() { AddCaseRows(); }
  void lastHintTypedAsItReadsIsAccepted();
};

void TeachingTest::rightAnswersPassTheirChecks() {
  QFETCH(uint, number);
  const ExerciseState s = NumberedExercise(number).state;
  const auto answer = [&s](Stage stage) { return RightAnswer(s, stage); };

  // Each stage fills exactly its own fields.
  const std::map<Stage, std::pair<int, int>> ownFields{
      {Stage::Alignment, {1, 6}},    {Stage::Ratios, {7, 10}}, {Stage::Products, {11, 20}},
      {Stage::Comparison, {21, 24}}, {Stage::Choice, {0, -1}}, {Stage::Conclusion, {25, 26}}};
  // Each stage must fill exactly its own field indices, in ascending order. Choice's range {0, -1}
  // gives an empty list, so a Choice answer must fill no field at all.
  for (const auto& [stage, range] : ownFields) {
    std::vector<int> fields;
    for (const auto& entry : answer(stage).fields) fields.push_back(entry.first);
    std::vector<int> expected;
    for (int field = range.first; field <= range.second; ++field) expected.push_back(field);
    QCOMPARE(fields, expected);
  }

  // Each verdict gets only its own stage's fields, so a check that reads a field from another
  // stage would fail here.
  QCOMPARE(Step1Verdict(Typed(answer(Stage::Alignment)), s), FeedbackCode::AlignmentAccepted);
  QCOMPARE(Step2Verdict(Typed(answer(Stage::Ratios)), s), FeedbackCode::RatiosAccepted);
  QCOMPARE(Step3Verdict(Typed(answer(Stage::Products)), s), FeedbackCode::ProductsAccepted);
  const StageAnswer comparison = answer(Stage::Comparison);
  // The comparison's sign goes to Step4Verdict as the list item, apart from the typed fields.
  QCOMPARE(Step4Verdict(Typed(comparison), comparison.listItem, s),
           FeedbackCode::ComparisonAccepted);

  const StageAnswer choice = answer(Stage::Choice);
  QCOMPARE(choice.choice, int{s.ParallelChoice});
  // Choice 1 stands for "can use the converse" and goes to CanUseConverseVerdict; any other choice
  // goes to CannotUseConverseVerdict.
  if (choice.choice == 1) {
    QCOMPARE(CanUseConverseVerdict(s), FeedbackCode::ConverseUsed);
  } else {
    QCOMPARE(CannotUseConverseVerdict(s), FeedbackCode::ConverseSetAside);
  }
  QVERIFY(choice.listItem.empty());

  const StageAnswer conclusion = answer(Stage::Conclusion);
  // The conclusion's list item must be one of kConclusionWords; its position in that table is the
  // index Step5Verdict takes.
  const auto word =
      std::find(kConclusionWords.begin(), kConclusionWords.end(), conclusion.listItem);
  QVERIFY(word != kConclusionWords.end());
  QCOMPARE(Step5Verdict(Typed(conclusion), static_cast<int>(word - kConclusionWords.begin()), s),
           FeedbackCode::Bravo);
}

void TeachingTest::hintsClimbFromMethodToAnswer() {
  QFETCH(uint, number);
  const ExerciseState s = NumberedExercise(number).state;
  // Level 1 is the method alone: the same for an exercise of other letters.
  const ExerciseState other = NumberedExercise(48213).state;
  const QStringList names = SegmentsAndLines(s);

  // What level 2 must name, worked out here from the exercise; a length to
  // work out comes with its reason and formula at level 2, its numbers at 3.
  std::map<Stage, QStringList> levelTwo;
  QStringList lengthNumbers;
  // At alignment, level 2 must name all five points.
  for (int point = 0; point < 5; ++point) levelTwo[Stage::Alignment] << Letter(s, point);
  levelTwo[Stage::Ratios] << Q(s.SegP0P1) << Q(s.SegP0P2) << Q(s.SegP0P3) << Q(s.SegP0P4);
  // The two cross products, P0P1 × P0P4 and P0P3 × P0P2. For 48213 these are "DH × DY" and "DQ ×
  // DO", as the model rows show.
  levelTwo[Stage::Products] << QString("%1 × %2").arg(Q(s.SegP0P1), Q(s.SegP0P4))
                            << QString("%1 × %2").arg(Q(s.SegP0P3), Q(s.SegP0P2));
  for (const WorkedLength& w : WorkedLengths(s)) {
    levelTwo[Stage::Products] << w.reason + w.formula;
    lengthNumbers << w.formula + w.numbers;
  }
  // Lengths are widened to 64 bits before multiplying, so two large lengths cannot overflow. For
  // 48213, 192 × 301 gives 57792.
  levelTwo[Stage::Comparison] << Q(std::int64_t{s.LenP0P1} * s.LenP0P4)
                              << Q(std::int64_t{s.LenP0P3} * s.LenP0P2);
  levelTwo[Stage::Choice] << Q(s.SegP0P1) + "/" + Q(s.SegP0P3) << Q(s.SegP0P2) + "/" + Q(s.SegP0P4);
  levelTwo[Stage::Conclusion] << LineName(s, 1, 2) << LineName(s, 3, 4);

  for (const Stage stage : kStages) {
    const QString method = Q(Hint(s, stage, 1));
    const QString applied = Q(Hint(s, stage, 2));
    const QString answerText = Q(Hint(s, stage, 3));
    for (const QString& text : {method, applied, answerText}) {
      QVERIFY2(TypographyFault(text).isEmpty(), qPrintable(TypographyFault(text)));
    }

    QCOMPARE(method, Q(Hint(other, stage, 1)));
    for (const QString& name : names) QVERIFY2(!method.contains(name), qPrintable(method));

    for (const QString& piece : levelTwo[stage]) {
      // A one-letter piece is a point and must stand alone (NamesPoint); longer pieces only have
      // to appear somewhere in the text.
      QVERIFY2(piece.size() == 1 ? NamesPoint(applied, piece) : applied.contains(piece),
               qPrintable(piece + " missing from: " + applied));
    }
    if (stage == Stage::Products) {
      // The numbers are the pupil's to work out.
      QVERIFY2(!applied.contains(QRegularExpression("\\d")), qPrintable(applied));
      for (const QString& piece : lengthNumbers) {
        QVERIFY2(answerText.contains(piece), qPrintable(piece + " missing from: " + answerText));
      }
    }

    // Every value of the right answer must appear in the last hint: each field text, the list item
    // if any, and the choice label. Choice 0 means no choice; choice 1 reads kChoiceLabels[0].
    const StageAnswer right = RightAnswer(s, stage);
    QStringList values;
    for (const auto& entry : right.fields) values << Q(entry.second);
    if (!right.listItem.empty()) values << Q(right.listItem);
    if (right.choice != 0) {
      values << Q(Text(kChoiceLabels[static_cast<std::size_t>(right.choice - 1)]));
    }
    QVERIFY(!values.isEmpty());
    for (const QString& value : values) {
      // A single letter is checked as a point, so a value "D" is not satisfied by "DH".
      const bool point = value.size() == 1 && value[0].isLetter();
      QVERIFY2(point ? NamesPoint(answerText, value) : answerText.contains(value),
               qPrintable(value + " missing from: " + answerText));
    }

    // Asking again past the last level, or before the first, stays in range.
    QCOMPARE(Q(Hint(s, stage, kHintLevels + 1)), answerText);
    QCOMPARE(Q(Hint(s, stage, 0)), method);
  }
}

// Exact texts for the model exercises 48213, 4, 10, 1 and 5. Each row fixes one stage and level
// word for word, no-break spaces included.
void TeachingTest::hintsFollowTheModels_data() {
  QTest::addColumn<uint>("number");
  QTest::addColumn<Stage>("stage");
  QTest::addColumn<int>("level");
  QTest::addColumn<QString>("hint");
  QTest::addRow("48213 points") << 48213u << Stage::Alignment << 3
                                << "Écrivez D, H et Q, puis D, O et Y.";
  QTest::addRow("48213 ratios, this exercise")
      << 48213u << Stage::Ratios << 2
      << "Sur la droite (DQ)\u00A0: DH et DQ\u00A0; sur la droite (DY)\u00A0: DO et DY.";
  QTest::addRow("48213 ratios") << 48213u << Stage::Ratios << 3 << "Écrivez DH/DQ et DO/DY.";
  QTest::addRow("48213 products, method")
      << 48213u << Stage::Products << 1
      << "Multipliez le numérateur de chaque rapport par le dénominateur de l'autre\u00A0; une "
         "longueur qui n'est pas donnée se calcule d'abord à partir des longueurs données.";
  QTest::addRow("48213 products, this exercise")
      << 48213u << Stage::Products << 2
      << "Calculez DH × DY et DQ × DO avec les longueurs de l'énoncé.";
  QTest::addRow("48213 products") << 48213u << Stage::Products << 3
                                  << "DH × DY = 192 × 301 = 57792 et DQ × DO = 768 × 75 = 57600.";
  QTest::addRow("48213 comparison, this exercise")
      << 48213u << Stage::Comparison << 2
      << "Comparez les deux produits en croix\u00A0: 57792 et 57600.";
  QTest::addRow("48213 comparison")
      << 48213u << Stage::Comparison << 3
      << "Les produits sont différents\u00A0: écrivez DH/DQ et DO/DY, puis choisissez le signe "
         "\u2260 entre les deux rapports.";
  QTest::addRow("48213 choice, this exercise")
      << 48213u << Stage::Choice << 2
      << "La réciproque demande des rapports égaux\u00A0; or ici, DH/DQ \u2260 DO/DY. C'est la "
         "contraposée du théorème de Thalès qui conclut\u00A0: si les droites (HO) et (QY) "
         "étaient parallèles, ces deux rapports seraient égaux.";
  QTest::addRow("48213 choice")
      << 48213u << Stage::Choice << 3
      << "Choisissez «\u00A0Je ne peux pas utiliser la réciproque du théorème de "
         "Thalès\u00A0»\u00A0: "
         "les rapports ne sont pas égaux, donc, d'après la contraposée du théorème de Thalès, les "
         "droites ne sont pas parallèles.";
  QTest::addRow("48213 lines, not parallel")
      << 48213u << Stage::Conclusion << 2
      << "Si les droites (HO) et (QY) étaient parallèles, d'après le théorème de Thalès, les "
         "rapports seraient égaux\u00A0; ils ne le sont pas.";
  QTest::addRow("48213 conclusion")
      << 48213u << Stage::Conclusion << 3
      << "Écrivez (HO) et (QY), puis choisissez «\u00A0ne sont pas\u00A0».";
  // Exercise 4 gives neither ET nor EV, so its level-2 products hint states both reasons and
  // formulas before the products.
  QTest::addRow("4 products, two lengths to work out")
      << 4u << Stage::Products << 2
      << "ET et EV ne sont pas données\u00A0: G \u2208 [ET], donc ET = EG + GT\u00A0; N \u2208 "
         "[EV], donc EV = EN + NV. Calculez-les, puis EG × EV et ET × EN.";
  QTest::addRow("4 products, the lengths worked out")
      << 4u << Stage::Products << 3
      << "ET = EG + GT = 45 + 135 = 180 cm et EV = EN + NV = 77 + 231 = 308 cm\u00A0; puis "
         "EG × EV = 45 × 308 = 13860 et ET × EN = 180 × 77 = 13860.";
  QTest::addRow("4 lines, parallel")
      << 4u << Stage::Conclusion << 2 << "La question porte sur les droites (GN) et (TV).";
  QTest::addRow("4 choice") << 4u << Stage::Choice << 3
                            << "Choisissez «\u00A0Je peux utiliser la réciproque du théorème de "
                               "Thalès\u00A0».";
  QTest::addRow("4 conclusion") << 4u << Stage::Conclusion << 3
                                << "Écrivez (GN) et (TV), puis choisissez «\u00A0sont\u00A0».";
  QTest::addRow("10 points, common point between")
      << 10u << Stage::Alignment << 3 << "Écrivez H, A et R, puis M, A et U.";
  // Exercise 1 is a figure-2 case: E lies between N and X, so EX is found by subtraction.
  QTest::addRow("1 products, figure 2 length")
      << 1u << Stage::Products << 2
      << "EX n'est pas donnée\u00A0: E \u2208 [NX], donc EX = NX \u2212 EN. Calculez-la, puis "
         "EJ × EX et ES × EN.";
  QTest::addRow("1 products, figure 2 length worked out")
      << 1u << Stage::Products << 3
      << "EX = NX \u2212 EN = 816 \u2212 312 = 504 cm\u00A0; puis EJ × EX = 507 × 504 = 255528 et "
         "ES × EN = 819 × 312 = 255528.";
}

// An exact comparison, so any change in wording, spacing or punctuation of a hint fails its row.
void TeachingTest::hintsFollowTheModels() {
  QFETCH(uint, number);
  QFETCH(Stage, stage);
  QFETCH(int, level);
  QFETCH(QString, hint);
  QCOMPARE(Q(Hint(NumberedExercise(number).state, stage, level)), hint);
}

void TeachingTest::workedSolutionReachesTheRightConclusion() {
  QFETCH(uint, number);
  const ExerciseState s = NumberedExercise(number).state;
  const WorkedSolution solution = WorkedSolutionOf(s);
  QCOMPARE(Q(solution.heading), QString("Correction de l'exercice"));

  QStringList shownLines;
  QStringList spokenLines;
  for (const SolutionLine& line : solution.lines) {
    shownLines << Q(line.shown);
    spokenLines << Q(line.spoken);
  }
  const QString shown = shownLines.join('\n');
  const QString spoken = spokenLines.join('\n');

  // Spoken lines are checked for typography as well as shown ones.
  for (const QString& line : shownLines + spokenLines) {
    QVERIFY2(TypographyFault(line).isEmpty(), qPrintable(TypographyFault(line)));
  }
  for (int point = 0; point < 5; ++point) QVERIFY(NamesPoint(shown, Letter(s, point)));
  // The secant lines, by the common point on figure 1, by their outer points
  // on figure 2.
  const bool vertex = FigureOf(s) == 1;
  QCOMPARE(shownLines.first(),
           QString("Les droites %1 et %2 sont sécantes en %3.")
               .arg(LineName(s, vertex ? 0 : 1, 3), LineName(s, vertex ? 0 : 2, 4), Letter(s, 0)));
  // The second line must state the alignment of the points.
  QVERIFY2(shownLines[1].startsWith("Les points "), qPrintable(shownLines[1]));
  for (const WorkedLength& w : WorkedLengths(s)) {
    const QString reasoned = w.reason + w.formula + w.numbers;
    QVERIFY2(shown.contains(reasoned), qPrintable(reasoned + " missing from: " + shown));
  }
  // Numbers as typed, never grouped.
  QVERIFY2(!shown.contains(QRegularExpression("\\d[\\s\u00A0\u202F]\\d")), qPrintable(shown));

  const std::int64_t upper = std::int64_t{s.LenP0P1} * s.LenP0P4;
  const std::int64_t lower = std::int64_t{s.LenP0P3} * s.LenP0P2;
  // Each product must appear as "a × b = result" with the lengths in this order; for 48213 this is
  // "192 × 301 = 57792".
  QVERIFY(shown.contains(QString("%1 × %2 = %3").arg(s.LenP0P1).arg(s.LenP0P4).arg(upper)));
  QVERIFY(shown.contains(QString("%1 × %2 = %3").arg(s.LenP0P3).arg(s.LenP0P2).arg(lower)));
  QVERIFY(spoken.contains(Q(upper)) && spoken.contains(Q(lower)));

  const bool parallel = s.ParallelChoice == 1;
  // The ratios are joined by = when the lines are parallel and by ≠ when they are not, for example
  // "DH/DQ ≠ DO/DY".
  const QString ratios =
      QString("%1/%2 %3 %4/%5")
          .arg(Q(s.SegP0P1), Q(s.SegP0P3), parallel ? "=" : "\u2260", Q(s.SegP0P2), Q(s.SegP0P4));
  QVERIFY2(shown.contains(ratios), qPrintable(ratios));
  // Only the parallel case mentions the converse; only the other case argues "Si les droites…".
  QCOMPARE(shown.contains("réciproque"), parallel);
  QCOMPARE(shown.contains("Si les droites"), !parallel);
  const QString ending =
      QString("les droites %1 et %2 %3 parallèles.")
          .arg(LineName(s, 1, 2), LineName(s, 3, 4), parallel ? "sont" : "ne sont pas");
  // The last shown line must close on the verdict about lines (P1P2) and (P3P4).
  QVERIFY2(shownLines.last().endsWith(ending), qPrintable(shownLines.last()));

  // Read aloud: words for every sign, and plain digits.
  for (const char* sign :
       {"/", "×", "\u2260", "=", "\u2212", "(", ")", "\u202F", "\u2208", "[", "]"}) {
    QVERIFY2(!spoken.contains(QString(sign)), qPrintable(QString(sign) + " in: " + spoken));
  }
  QVERIFY(spoken.contains(parallel ? "est égal à" : "est différent de"));
  // Each shown line has exactly one spoken twin, so the two lists must be the same length.
  QCOMPARE(spokenLines.size(), shownLines.size());
}

// Whole solutions for the models, one row per case: not parallel; parallel with two lengths to
// work out; common point between; and figure 2 not parallel.
void TeachingTest::workedSolutionsFollowTheModels_data() {
  QTest::addColumn<uint>("number");
  QTest::addColumn<QStringList>("lines");
  QTest::addRow("48213, not parallel")
      << 48213u
      << QStringList{
             "Les droites (DQ) et (DY) sont sécantes en D.",
             "Les points D, H, Q d'une part et D, O, Y d'autre part sont alignés dans le même "
             "ordre.",
             "On compare les rapports DH/DQ et DO/DY.",
             "DH × DY = 192 × 301 = 57792 et DQ × DO = 768 × 75 = 57600.",
             "Les produits en croix ne sont pas égaux, donc DH/DQ \u2260 DO/DY.",
             "Si les droites (HO) et (QY) étaient parallèles, d'après le théorème de Thalès, ces "
             "deux rapports seraient égaux.",
             "Ils ne le sont pas, donc les droites (HO) et (QY) ne sont pas parallèles."};
  QTest::addRow("4, two lengths worked out, parallel")
      << 4u
      << QStringList{
             "Les droites (ET) et (EV) sont sécantes en E.",
             "Les points E, G, T d'une part et E, N, V d'autre part sont alignés dans le même "
             "ordre.",
             "G \u2208 [ET], donc ET = EG + GT = 45 + 135 = 180 cm\u00A0; N \u2208 [EV], donc EV = "
             "EN + NV = 77 + 231 = 308 cm.",
             "On compare les rapports EG/ET et EN/EV.",
             "EG × EV = 45 × 308 = 13860 et ET × EN = 180 × 77 = 13860.",
             "Les produits en croix sont égaux, donc EG/ET = EN/EV.",
             "Comme les points sont alignés dans le même ordre, d'après la réciproque du théorème "
             "de Thalès, les droites (GN) et (TV) sont parallèles."};
  QTest::addRow("10, common point between")
      << 10u
      << QStringList{
             "Les droites (HR) et (MU) sont sécantes en A.",
             "Les points H, A, R d'une part et M, A, U d'autre part sont alignés dans le même "
             "ordre.",
             "On compare les rapports AH/AR et AM/AU.",
             "AH × AU = 54 × 78 = 4212 et AR × AM = 81 × 52 = 4212.",
             "Les produits en croix sont égaux, donc AH/AR = AM/AU.",
             "Comme les points sont alignés dans le même ordre, d'après la réciproque du théorème "
             "de Thalès, les droites (HM) et (RU) sont parallèles."};
  QTest::addRow("5, figure 2, two lengths worked out, not parallel")
      << 5u
      << QStringList{
             "Les droites (HQ) et (KU) sont sécantes en E.",
             "Les points H, E, Q d'une part et K, E, U d'autre part sont alignés dans le même "
             "ordre.",
             "E \u2208 [HQ], donc EQ = HQ \u2212 EH = 672 \u2212 112 = 560 cm\u00A0; E \u2208 "
             "[KU], "
             "donc EU = KU \u2212 EK = 1117 \u2212 186 = 931 cm.",
             "On compare les rapports EH/EQ et EK/EU.",
             "EH × EU = 112 × 931 = 104272 et EQ × EK = 560 × 186 = 104160.",
             "Les produits en croix ne sont pas égaux, donc EH/EQ \u2260 EK/EU.",
             "Si les droites (HK) et (QU) étaient parallèles, d'après le théorème de Thalès, ces "
             "deux rapports seraient égaux.",
             "Ils ne le sont pas, donc les droites (HK) et (QU) ne sont pas parallèles."};
}

void TeachingTest::workedSolutionsFollowTheModels() {
  QFETCH(uint, number);
  QFETCH(QStringList, lines);
  QStringList shown;
  for (const SolutionLine& line : WorkedSolutionOf(NumberedExercise(number).state).lines) {
    shown << Q(line.shown);
  }
  // Comparing the whole list checks the number and order of the lines as well as their wording.
  QCOMPARE(shown, lines);
}

void TeachingTest::reasonsComeWhereTheyAreUsed() {
  QFETCH(uint, number);
  const ExerciseState s = NumberedExercise(number).state;
  const bool parallel = s.ParallelChoice == 1;
  const auto hint = [&s](Stage stage, int level) { return Q(Hint(s, stage, level)); };
  QStringList shown;
  for (const SolutionLine& line : WorkedSolutionOf(s).lines) shown << Q(line.shown);
  const QString solution = shown.join('\n');

  // A length worked out: its reason and formula at level 2, its numbers at
  // level 3, all three in the solution.
  const QList<WorkedLength> worked = WorkedLengths(s);
  for (const WorkedLength& w : worked) {
    QVERIFY2(hint(Stage::Products, 2).contains(w.reason + w.formula), qPrintable(w.formula));
    QVERIFY2(hint(Stage::Products, 3).contains(w.formula + w.numbers), qPrintable(w.numbers));
    QVERIFY2(solution.contains(w.reason + w.formula + w.numbers), qPrintable(solution));
  }
  // With nothing to work out, neither hint nor the solution may speak of a point on a segment or
  // of centimetres.
  if (worked.isEmpty()) {
    for (const QString& text : {hint(Stage::Products, 2), hint(Stage::Products, 3), solution}) {
      QVERIFY2(!text.contains("\u2208") && !text.contains(" cm"), qPrintable(text));
    }
  }

  // Unequal ratios: the theorem itself, by contraposition, from the choice on.
  const QString supposition = QString(
                                  "Si les droites %1 et %2 étaient parallèles, d'après le "
                                  "théorème de Thalès, ")
                                  .arg(LineName(s, 1, 2), LineName(s, 3, 4));
  const QString contrapositive = "d'après la contraposée du théorème de Thalès";
  // The sentence assuming the lines parallel appears in the solution only when they are not
  // parallel; the converse appears only when they are.
  QCOMPARE(solution.contains(supposition + "ces deux rapports seraient égaux."), !parallel);
  QCOMPARE(solution.contains("d'après la réciproque du théorème de Thalès, les droites"), parallel);
  QCOMPARE(hint(Stage::Choice, 2).contains("contraposée du théorème de Thalès"), !parallel);
  QCOMPARE(hint(Stage::Conclusion, 2).startsWith(supposition), !parallel);
  const QString choice = hint(Stage::Choice, 3);
  // After the quoted label, the reason.
  const qsizetype afterLabel = choice.indexOf("\u00A0»") + 2;
  // The contraposition must come after the quoted label when the lines are not parallel, and must
  // not appear after it otherwise.
  QCOMPARE(choice.indexOf(contrapositive, afterLabel) >= afterLabel, !parallel);
}

// The faces' tests type the last hint's names, numbers and lines in order,
// pick the sign it shows and the item it quotes: the row comes last, after
// any length worked out, and passes the step's own check.
void TeachingTest::lastHintTypedAsItReadsIsAccepted() {
  QFETCH(uint, number);
  const ExerciseState s = NumberedExercise(number).state;
  // Tokens are a line name in parentheses, a standalone group of one or two capital letters, or a
  // run of digits. "Écrivez D, H et Q, puis D, O et Y." yields D H Q D O Y, one token per
  // alignment field. Lowercase words such as "et" or "cm" are ignored.
  static const QRegularExpression kWords("\\([A-Z]{2}\\)|\\b[A-Z]{1,2}\\b|\\d+");
  // The lazy match takes the first «…» quotation only; without one, captured(1) is empty.
  static const QRegularExpression kQuoted("«\u00A0(.+?)\u00A0»");
  const auto words = [](const QString& text) {
    QStringList found;
    for (auto match = kWords.globalMatch(text); match.hasNext();) found << match.next().captured();
    return found;
  };
  QString lengths;
  for (const WorkedLength& w : WorkedLengths(s)) lengths += w.formula + w.numbers + " ";

  for (const Stage stage : kStages) {
    const QString last = Q(Hint(s, stage, kHintLevels));
    const QString quoted = kQuoted.match(last).captured(1);
    if (stage == Stage::Choice) {
      // The choice is read from the quoted label. The first label means "can use", and the
      // matching verdict must accept it.
      const auto label = std::find(kChoiceLabels.begin(), kChoiceLabels.end(), T(quoted));
      QVERIFY2(label != kChoiceLabels.end(), qPrintable(last));
      const bool canUse = label == kChoiceLabels.begin();
      QCOMPARE(canUse ? CanUseConverseVerdict(s) : CannotUseConverseVerdict(s),
               canUse ? FeedbackCode::ConverseUsed : FeedbackCode::ConverseSetAside);
      continue;
    }
    const StageAnswer right = RightAnswer(s, stage);
    const QStringList all = words(last);
    // The answer row is the last fields.size() tokens; every token before it is preamble. For
    // exercise 4's products, the twelve tokens of the two worked lengths come before the ten of
    // the products.
    const qsizetype row = all.size() - static_cast<qsizetype>(right.fields.size());
    // Only the products step may have a preamble, and it must be exactly the tokens of the worked
    // lengths, in order.
    QCOMPARE(all.mid(0, row), stage == Stage::Products ? words(lengths) : QStringList());
    AnswerTexts typed;
    for (std::size_t i = 0; i < right.fields.size(); ++i) {
      // Tokens fill the answer's field indices in the order RightAnswer lists them.
      typed[static_cast<std::size_t>(right.fields[i].first)] =
          T(all[row + static_cast<qsizetype>(i)]);
    }
    switch (stage) {
      case Stage::Alignment:
        QCOMPARE(Step1Verdict(typed, s), FeedbackCode::AlignmentAccepted);
        break;
      case Stage::Ratios:
        QCOMPARE(Step2Verdict(typed, s), FeedbackCode::RatiosAccepted);
        break;
      case Stage::Products:
        QCOMPARE(Step3Verdict(typed, s), FeedbackCode::ProductsAccepted);
        break;
      case Stage::Comparison: {
        // The sign is the first = or ≠ in the hint; for 48213 that is the ≠ it asks the pupil to
        // choose.
        const QString sign = QRegularExpression("[=\u2260]").match(last).captured();
        QCOMPARE(Step4Verdict(typed, T(sign), s), FeedbackCode::ComparisonAccepted);
        break;
      }
      // Only Conclusion reaches this branch, since Choice has already continued. Its quoted word,
      // for example "ne sont pas", must be one of kConclusionWords.
      default: {
        const auto word = std::find(kConclusionWords.begin(), kConclusionWords.end(), T(quoted));
        QVERIFY2(word != kConclusionWords.end(), qPrintable(last));
        QCOMPARE(Step5Verdict(typed, static_cast<int>(word - kConclusionWords.begin()), s),
                 FeedbackCode::Bravo);
      }
    }
  }
}

// Runs the slots without creating a Qt application object.
QTEST_APPLESS_MAIN(TeachingTest)
#include "test_teaching.moc"

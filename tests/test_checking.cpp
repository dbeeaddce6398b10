// The judging of each step, without a display: the complete sets of accepted
// answers, written out independently of the code, against near misses and
// answers with several faults at once.
#include <QtTest>
#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "fixtures.h"
#include "kinds/parallel_lines/checks.h"

using namespace paraline;
using paraline::testing::Fields;
using paraline::testing::MakeExercise;

namespace {

// Converts a test's QString into the UTF-32 Text the verdict functions take; toStdU32String joins
// surrogate pairs, so a sign such as ≠ or a letter such as é becomes a single code point.
Text T(const QString& text) {
  return text.toStdU32String();
}

// Numbers the texts in a row from `first` onward, so FieldsFrom(7, {"BG", "BR", "BM", "BW"}) fills
// fields 7, 8, 9 and 10. This matches the numbering of each step's fields, and an empty text still
// takes its number.
AnswerTexts FieldsFrom(std::size_t first, const QStringList& texts) {
  AnswerTexts fields;
  for (const QString& text : texts) fields[first++] = T(text);
  return fields;
}

// The single code point U+2260. comparison_data expects it as the accepted sign when the lengths
// make the lines not parallel.
const Text kNotEqual = U"\u2260";

}  // namespace

// Each data-driven slot runs once per row of its `_data` partner, which QtTest finds by the name.
// The two exhaustive slots generate every answer themselves instead.
class CheckingTest : public QObject {
  Q_OBJECT

 private slots:
  void stepOneAcceptsExactlyItsTwelveAnswers();
  void stepOne_data();
  void stepOne();
  void ratiosAcceptExactlyTheirSixtyFourAnswers();
  void ratios_data();
  void ratios();
  void crossProducts_data();
  void crossProducts();
  void comparison_data();
  void comparison();
  void choiceFollowsTheComparisonOfTheLengths();
  void conclusion_data();
  void conclusion();
  void messagesKeepTheirSpacing();
};

// Every answer made of one order of each line's three points: code 1 for the
// twelve listed, code 2 for the sixty others.
void CheckingTest::stepOneAcceptsExactlyItsTwelveAnswers() {
  // With letters A, F, K, P and U, the two lines are A, F, P and A, K, U, meeting at A. In every
  // right answer, F corresponds to K and P corresponds to U.
  const ExerciseState state = MakeExercise(U"AFKPU");
  // The twelve are the six orders of A, F, P, each followed by the same order applied to A, K, U,
  // plus each of those with the two triples swapped. For example, FAP goes with KAU.
  const std::set<QString> accepted{"AFPAKU", "APFAUK", "FAPKAU", "FPAKUA", "PAFUAK", "PFAUKA",
                                   "AKUAFP", "AUKAPF", "KAUFAP", "KUAFPA", "UAKPAF", "UKAPFA"};
  // Both triples start sorted, so next_permutation visits all six orders of each before returning
  // false. That gives 6 × 6 orders × 2 sides = 72 answers.
  std::array<QChar, 3> first{'A', 'F', 'P'};
  int answers = 0;
  do {
    std::array<QChar, 3> second{'A', 'K', 'U'};
    do {
      // Each pair of orders is written with the first line's triple first and then with it second.
      for (const bool firstLineFirst : {true, false}) {
        QString answer;
        for (QChar c : firstLineFirst ? first : second) answer += c;
        for (QChar c : firstLineFirst ? second : first) answer += c;
        AnswerTexts fields;
        // One letter per field, in fields 1 to 6, the same layout stepOne_data uses.
        for (int i = 0; i < 6; ++i) fields[static_cast<std::size_t>(i + 1)] = T(answer.mid(i, 1));
        // Every generated answer uses exactly the figure's letters, one per field, with each line
        // in one triple. So only codes 1 and 2 can be right here, never the code for malformed
        // fields.
        QCOMPARE(Number(Step1Verdict(fields, state)), accepted.count(answer) ? 1 : 2);
        ++answers;
      }
    } while (std::next_permutation(second.begin(), second.end()));
  } while (std::next_permutation(first.begin(), first.end()));
  // Confirms the loops ran to completion, so the check above really covered all 72 answers.
  QCOMPARE(answers, 72);
}

// Rows expecting 2 have the right two triples in non-corresponding places. Rows expecting 3 break
// the form itself: wrong case, spaces, empty or doubled fields, repeated or foreign letters, or
// triples that are not the two lines.
void CheckingTest::stepOne_data() {
  QTest::addColumn<QStringList>("fields");
  QTest::addColumn<int>("code");
  QTest::addRow("in order") << QStringList{"A", "F", "P", "A", "K", "U"} << 1;
  QTest::addRow("vertex in the middle") << QStringList{"F", "A", "P", "K", "A", "U"} << 1;
  // U, K, A then P, F, A reads both lines backwards, from the far points. U still meets P, K meets
  // F and A meets A, so it is accepted.
  QTest::addRow("second line first, from the far points")
      << QStringList{"U", "K", "A", "P", "F", "A"} << 1;
  // A, U, K pairs F with U and P with K, swapping the correspondence while keeping A on A.
  QTest::addRow("F paired with U") << QStringList{"A", "F", "P", "A", "U", "K"} << 2;
  QTest::addRow("triples not in corresponding places")
      << QStringList{"A", "F", "P", "K", "A", "U"} << 2;
  QTest::addRow("K paired with P") << QStringList{"A", "K", "U", "A", "P", "F"} << 2;
  QTest::addRow("both triples on the first line") << QStringList{"A", "F", "P", "A", "F", "P"} << 3;
  QTest::addRow("a repeated letter") << QStringList{"A", "A", "P", "A", "K", "U"} << 3;
  QTest::addRow("each triple mixes the lines") << QStringList{"A", "F", "K", "A", "P", "U"} << 3;
  // Letters are compared case-sensitively: "a" is refused even though it names the vertex.
  QTest::addRow("lower case") << QStringList{"a", "F", "P", "a", "K", "U"} << 3;
  QTest::addRow("last field empty") << QStringList{"A", "F", "P", "A", "K", ""} << 3;
  QTest::addRow("all empty") << QStringList{"", "", "", "", "", ""} << 3;
  // Fields are not trimmed, so a trailing space makes the field malformed rather than right.
  QTest::addRow("a letter and a space") << QStringList{"A ", "F", "P", "A", "K", "U"} << 3;
  QTest::addRow("two letters in a field") << QStringList{"AF", "F", "P", "A", "K", "U"} << 3;
  QTest::addRow("a point not on the figure") << QStringList{"A", "F", "Z", "A", "K", "U"} << 3;
}

// Each row builds its own exercise on the letters A, F, K, P, U and judges the fields numbered
// from 1.
void CheckingTest::stepOne() {
  QFETCH(QStringList, fields);
  QFETCH(int, code);
  QCOMPARE(Number(Step1Verdict(FieldsFrom(1, fields), MakeExercise(U"AFKPU"))), code);
}

// Every answer of four fields, each one of the six segments of the figure
// written either way: code 4 (and 10 at step 4 with the right sign) for the
// 64 that write the two ratios of the lengths from B, code 5 for all others.
void CheckingTest::ratiosAcceptExactlyTheirSixtyFourAnswers() {
  // The letters B, G, M, R and W stand as P0 to P4, so B is the shared point, G and R lie on one
  // line, and M and W lie on the other.
  const ExerciseState state = MakeExercise(U"BGMRW");
  // Segments by number: 1 BG, 2 BM, 3 BR, 4 BW, 5 GR, 6 MW.
  const std::array<Text, 7> segment{U"", U"BG", U"BM", U"BR", U"BW", U"GR", U"MW"};
  // The segment numbers of the accepted fraction pairs. {1, 3, 2, 4} is BG/BR = BM/BW. The other
  // three are that pair swapped, both fractions inverted, and both inverted and swapped.
  const std::set<std::array<int, 4>> arrangements{
      {1, 3, 2, 4}, {2, 4, 1, 3}, {3, 1, 4, 2}, {4, 2, 3, 1}};
  int accepted = 0;
  // 12⁴ = 20,736 answers. Each field is one base-12 digit of `answer`: the digit mod 6 picks the
  // segment, and a digit of 6 or more writes it backwards. For example, digit 7 gives segment 2
  // written "MB".
  for (int answer = 0; answer < 12 * 12 * 12 * 12; ++answer) {
    std::array<int, 4> segments{};
    AnswerTexts step2;
    AnswerTexts step4;
    // `rest` drops one base-12 digit per field, so field f reads digit f of `answer`, counting
    // from the least significant.
    for (std::size_t f = 0, rest = static_cast<std::size_t>(answer); f < 4; ++f, rest /= 12) {
      segments[f] = static_cast<int>(rest % 6) + 1;
      const Text& name = segment[static_cast<std::size_t>(segments[f])];
      // A reversed name is the segment's two letters swapped, so "BG" becomes "GB".
      const Text text = rest % 12 < 6 ? name : Text{name[1], name[0]};
      // The same four texts go into step 2's fields 7 to 10 and step 4's fields 21 to 24.
      step2[7 + f] = text;
      step4[21 + f] = text;
    }
    // Only segment numbers are compared, so direction never matters. That gives 4 arrangements ×
    // 2⁴ writings = 64 accepted answers.
    const bool right = arrangements.count(segments) == 1;
    accepted += right;
    QCOMPARE(Number(Step2Verdict(step2, state)), right ? 4 : 5);
    // With MakeExercise's default lengths, a right pair of fractions with "=" yields 10. So "=" is
    // the accepted sign for that exercise, and a wrong fraction yields 5 whatever the sign.
    QCOMPARE(Number(Step4Verdict(step4, U"=", state)), right ? 10 : 5);
  }
  QCOMPARE(accepted, 64);
}

void CheckingTest::ratios_data() {
  QTest::addColumn<QStringList>("fields");  // numerator, denominator, numerator, denominator
  QTest::addColumn<int>("code");
  QTest::addRow("as written") << QStringList{"BG", "BR", "BM", "BW"} << 4;
  // Each field may be written in either direction on its own: RB and MB still name BR and BM.
  QTest::addRow("letters mixed from field to field") << QStringList{"BG", "RB", "MB", "BW"} << 4;
  // BG/BR = BW/BM is refused. Inverting is accepted only when both fractions are inverted
  // together.
  QTest::addRow("only the second fraction inverted") << QStringList{"BG", "BR", "BW", "BM"} << 5;
  QTest::addRow("the same fraction twice") << QStringList{"BG", "BR", "BG", "BR"} << 5;
  QTest::addRow("one segment from each line") << QStringList{"BG", "BM", "BR", "BW"} << 5;
  // GR and MW are P1P3 and P2P4, which appear in no accepted arrangement.
  QTest::addRow("P1P3 in a ratio") << QStringList{"GR", "BR", "MW", "BW"} << 5;
  QTest::addRow("P1P3 under P0P1") << QStringList{"BG", "GR", "BM", "MW"} << 5;
  QTest::addRow("lower case") << QStringList{"bg", "br", "bm", "bw"} << 5;
  QTest::addRow("a trailing space") << QStringList{"BG ", "BR", "BM", "BW"} << 5;
  QTest::addRow("a space between the letters") << QStringList{"B G", "BR", "BM", "BW"} << 5;
  QTest::addRow("an empty field") << QStringList{"BG", "BR", "BM", ""} << 5;
  // Only segment names are accepted in these fields, never their lengths.
  QTest::addRow("lengths instead of names") << QStringList{"12", "30", "18", "45"} << 5;
}

void CheckingTest::ratios() {
  QFETCH(QStringList, fields);
  QFETCH(int, code);
  const ExerciseState state = MakeExercise(U"BGMRW");
  // Step 2's fractions sit in fields 7 to 10.
  QCOMPARE(Number(Step2Verdict(FieldsFrom(7, fields), state)), code);
  // Step 4 judges its fractions by the same rules, before looking at the sign.
  QCOMPARE(Number(Step4Verdict(FieldsFrom(21, fields), U"=", state)), code == 4 ? 10 : 5);
}

// Fields 11 to 20 hold two rows of five: two segment names, their two lengths, then the product.
// The rows' first checks are on names (code 9), then a repeated product (8), then numbers (7), as
// the ordering rows show.
void CheckingTest::crossProducts_data() {
  QTest::addColumn<QStringList>("fields");  // Edit11 to Edit20
  QTest::addColumn<int>("p0p4");
  QTest::addColumn<int>("code");
  // C, G, M, R, V with 12, 18, 30 and 45 (or 46): CG CM CR CV.
  const auto row = [](const QString& a, const QString& b) { return a.split(',') + b.split(','); };
  // The letters C, G, M, R, V stand as P0 to P4 with lengths 12, 18, 30 and p0p4. So CG = 12, CM =
  // 18, CR = 30 and CV = 45, and CG × CV = 12 × 45 = 540 = CR × CM = 30 × 18.
  QTest::addRow("right") << row("CG,CV,12,45,540", "CR,CM,30,18,540") << 45 << 6;
  QTest::addRow("letters reversed, segments swapped, numbers in another order")
      << row("VC,GC,12,45,540", "MC,CR,18,30,540") << 45 << 6;
  QTest::addRow("the rows the other way round")
      << row("CM,CR,18,30,540", "CG,CV,12,45,540") << 45 << 6;
  QTest::addRow("numbers not in the order of the segments")
      << row("CV,CG,12,45,540", "CR,CM,30,18,540") << 45 << 6;
  // With CV = 46, 12 × 46 = 552 while 30 × 18 = 540. Each row is judged on its own product, so
  // both are accepted even though they differ.
  QTest::addRow("not parallel: two different products")
      << row("CG,CV,12,46,552", "CR,CM,30,18,540") << 46 << 6;
  // CG × CR pairs two segments of the same line, which is not a cross product of the ratios, so
  // the names are refused.
  QTest::addRow("not a cross product") << row("CG,CR,12,30,360", "CR,CM,30,18,540") << 45 << 9;
  QTest::addRow("second row names nothing") << row("CG,CV,12,45,540", ",,30,18,540") << 45 << 9;
  QTest::addRow("lower case") << row("cg,cv,12,45,540", "CR,CM,30,18,540") << 45 << 9;
  QTest::addRow("a number in a name field") << row("4,5,12,45,540", "CR,CM,30,18,540") << 45 << 9;
  QTest::addRow("a space in a name field") << row("CG ,CV,12,45,540", "CR,CM,30,18,540") << 45 << 9;
  // VC, GC with 45 and 12 is the first row's product again in another order. It counts as a
  // repeat, not a new product.
  QTest::addRow("the same product twice") << row("CG,CV,12,45,540", "VC,GC,45,12,540") << 45 << 8;
  // Both rows repeat the product CG × CV and every number is wrong, yet code 8 is expected. So the
  // repeat is checked before the numbers.
  QTest::addRow("the repeat is told before wrong numbers")
      << row("CG,CV,1,2,3", "CG,CV,4,5,6") << 45 << 8;
  // CG × CR is refused by name (9), even though the row also shares CG with the first row.
  QTest::addRow("bad names are told before the repeat")
      << row("CG,CV,1,2,3", "CG,CR,4,5,6") << 45 << 9;
  // "0540" has the value 540 but is refused, so a product must be written without leading zeros.
  QTest::addRow("a leading zero") << row("CG,CV,12,45,0540", "CR,CM,30,18,540") << 45 << 7;
  QTest::addRow("missing product") << row("CG,CV,12,45,540", "CR,CM,30,18,") << 45 << 7;
  // Both rows give 540, but 18 and 30 are not the lengths of CG and CV. Each length must match its
  // named segment, not just the product.
  QTest::addRow("another row's lengths with the same product")
      << row("CG,CV,18,30,540", "CR,CM,12,45,540") << 45 << 7;
  QTest::addRow("names in the number fields")
      << row("CG,CV,CG,CV,540", "CR,CM,30,18,540") << 45 << 7;
  QTest::addRow("a space in a number") << row("CG,CV,12, 45,540", "CR,CM,30,18,540") << 45 << 7;
  // With CV = 46 the first row's product must be 552, so 540 is refused.
  QTest::addRow("the product of the parallel case when P0P4 is 46")
      << row("CG,CV,12,46,540", "CR,CM,30,18,540") << 46 << 7;
}

void CheckingTest::crossProducts() {
  QFETCH(QStringList, fields);
  QFETCH(int, p0p4);
  QFETCH(int, code);
  // The exercise's four lengths are P0P1, P0P2, P0P3 and P0P4, in the order the rows' comment
  // gives them.
  QCOMPARE(Number(Step3Verdict(FieldsFrom(11, fields), MakeExercise(U"CGMRV", 12, 18, 30, p0p4))),
           code);
}

void CheckingTest::comparison_data() {
  QTest::addColumn<bool>("parallel");
  QTest::addColumn<QString>("sign");
  QTest::addColumn<int>("code");
  // The data column holds QString, so the UTF-32 sign is converted once for the rows.
  const QString notEqual = QString::fromStdU32String(kNotEqual);
  QTest::addRow("parallel, =") << true << "=" << 10;
  QTest::addRow("parallel, not equal") << true << notEqual << 11;
  QTest::addRow("parallel, empty") << true << "" << 11;
  // The sign field is not trimmed: "= " is refused even where "=" is right.
  QTest::addRow("parallel, = and a space") << true << "= " << 11;
  QTest::addRow("parallel, typed text") << true << "egal" << 11;
  QTest::addRow("not parallel, not equal") << false << notEqual << 10;
  QTest::addRow("not parallel, =") << false << "=" << 11;
  // A typed "!=" is not the ≠ code point, so it is refused.
  QTest::addRow("not parallel, typed !=") << false << "!=" << 11;
}

void CheckingTest::comparison() {
  QFETCH(bool, parallel);
  QFETCH(QString, sign);
  QFETCH(int, code);
  // 12 × 45 = 540 = 18 × 30 makes the lines parallel. With 46, 12 × 46 = 552 ≠ 540.
  const ExerciseState state = MakeExercise(U"BGMRW", 12, 18, 30, parallel ? 45 : 46);
  // Inverted and swapped fractions are as good as the direct ones.
  QCOMPARE(Number(Step4Verdict(Fields(21, {U"BW", U"BM", U"BR", U"BG"}), T(sign), state)), code);
  // A wrong fraction is told first, whatever the sign.
  QCOMPARE(Number(Step4Verdict(Fields(21, {U"BW", U"BM", U"BR", U""}), T(sign), state)), 5);
}

// The choices are judged against the comparison the lengths call for (that
// step 4 accepted), so a sign changed afterwards cannot lead to a false
// conclusion.
void CheckingTest::choiceFollowsTheComparisonOfTheLengths() {
  // Both verdicts take only the exercise state, so the four results depend on the lengths alone.
  const ExerciseState parallel = MakeExercise(U"BGMRW", 12, 18, 30, 45);
  const ExerciseState notParallel = MakeExercise(U"BGMRW", 12, 18, 30, 46);
  // The two choices get different codes in each case, and all four codes differ: 12 and 15 when
  // parallel, 13 and 14 when not.
  QCOMPARE(Number(CanUseConverseVerdict(parallel)), 12);
  QCOMPARE(Number(CannotUseConverseVerdict(parallel)), 15);
  QCOMPARE(Number(CanUseConverseVerdict(notParallel)), 13);
  QCOMPARE(Number(CannotUseConverseVerdict(notParallel)), 14);
}

void CheckingTest::conclusion_data() {
  QTest::addColumn<QString>("first");
  QTest::addColumn<QString>("second");
  // The int passed to Step5Verdict is this list index.
  QTest::addColumn<int>("conclusion");  // item of the list: 0 "sont", 1 "ne sont pas", -1 none
  QTest::addColumn<bool>("parallel");
  QTest::addColumn<int>("code");
  // The question is about (HL) and (SW).
  for (const auto& [first, second] : std::vector<std::pair<QString, QString>>{{"(HL)", "(SW)"},
                                                                              {"(HL)", "(WS)"},
                                                                              {"(LH)", "(SW)"},
                                                                              {"(LH)", "(WS)"},
                                                                              {"(SW)", "(HL)"},
                                                                              {"(SW)", "(LH)"},
                                                                              {"(WS)", "(HL)"},
                                                                              {"(WS)", "(LH)"}}) {
    // The row name is built from the data with printf-style formatting, so each of the sixteen
    // rows gets its own tag.
    QTest::addRow("%s %s sont", qPrintable(first), qPrintable(second))
        << first << second << 0 << true << 16;
    QTest::addRow("%s %s ne sont pas", qPrintable(first), qPrintable(second))
        << first << second << 1 << false << 16;
  }
  // Right lines with the wrong conclusion, or with none chosen (-1), expect 17.
  QTest::addRow("parallel but ne sont pas") << "(HL)"
                                            << "(SW)" << 1 << true << 17;
  QTest::addRow("not parallel but sont") << "(HL)"
                                         << "(SW)" << 0 << false << 17;
  QTest::addRow("parallel, nothing chosen") << "(HL)"
                                            << "(SW)" << -1 << true << 17;
  QTest::addRow("not parallel, nothing chosen") << "(HL)"
                                                << "(SW)" << -1 << false << 17;
  // Code 18 covers fields that are well formed but name the wrong lines, including the same line
  // twice or one reversed.
  QTest::addRow("the same line twice") << "(HL)"
                                       << "(HL)" << 0 << true << 18;
  QTest::addRow("a line and its reverse") << "(HL)"
                                          << "(LH)" << 0 << true << 18;
  QTest::addRow("each field mixes the lines") << "(HS)"
                                              << "(LW)" << 0 << true << 18;
  QTest::addRow("lower case") << "(hl)"
                              << "(sw)" << 0 << true << 18;
  QTest::addRow("parentheses only") << "(())"
                                    << "(SW)" << 0 << true << 18;
  // The wrong second line wins over the wrong conclusion, so lines are judged before the
  // conclusion.
  QTest::addRow("a wrong line is told before the conclusion") << "(HL)"
                                                              << "(SL)" << 1 << true << 18;
  // Code 19 covers fields not shaped as a line in parentheses: missing or square brackets, spaces
  // anywhere, an empty field, or the wrong length.
  QTest::addRow("no parentheses") << "HL"
                                  << "SW" << 0 << true << 19;
  QTest::addRow("second field empty") << "(HL)"
                                      << "" << 0 << true << 19;
  QTest::addRow("both empty") << ""
                              << "" << 0 << true << 19;
  QTest::addRow("a space inside") << "(H L)"
                                  << "(SW)" << 0 << true << 19;
  QTest::addRow("a space before") << " (HL)"
                                  << "(SW)" << 0 << true << 19;
  QTest::addRow("a space after") << "(HL) "
                                 << "(SW)" << 0 << true << 19;
  QTest::addRow("square brackets") << "[HL]"
                                   << "(SW)" << 0 << true << 19;
  // "(é)" is three code points once converted, so it fails on shape (19) rather than as a wrong
  // line.
  QTest::addRow("an accented letter is one character") << "(é)"
                                                       << "(SW)" << 0 << true << 19;
  // "(SW " is four characters like a right field but has no closing parenthesis. It is refused by
  // shape even though the conclusion is right.
  QTest::addRow("no closing parenthesis, four characters") << "(HL)"
                                                           << "(SW " << 1 << false << 19;
}

void CheckingTest::conclusion() {
  QFETCH(QString, first);
  QFETCH(QString, second);
  QFETCH(int, conclusion);
  QFETCH(bool, parallel);
  QFETCH(int, code);
  // The lines in question are (HL) and (SW), that is P1P2 and P3P4 of D, H, L, S, W.
  const ExerciseState state = MakeExercise(U"DHLSW", 12, 18, 30, parallel ? 45 : 46);
  // Step 5's two fields are 25 and 26.
  QCOMPARE(Number(Step5Verdict(FieldsFrom(25, {first, second}), conclusion, state)), code);
}

// Messages are compared character for character, including the run of leading spaces before some
// of them.
void CheckingTest::messagesKeepTheirSpacing() {
  const auto message = [](int code) {
    // FeedbackFor maps a code to its feedback entry, whose message is converted through Text into
    // a QString.
    return QString::fromStdU32String(Text(FeedbackFor(FeedbackCode(code)).message));
  };
  // 30 spaces, then the text exactly as stored, spacing around the comma included.
  QCOMPARE(message(1), QString(30, ' ') + "Bien ,vous pouvez continuer.");
  QCOMPARE(message(16), QString(35, ' ') + "Bravo !");
  QCOMPARE(message(18), QString("Ce ne sont pas les bonnes droites"));
  QCOMPARE(message(10), QString("Bien. Sélectionnez la bonne affirmation."));
}

// No QApplication is created: the verdicts need no event loop or display.
QTEST_APPLESS_MAIN(CheckingTest)
#include "test_checking.moc"

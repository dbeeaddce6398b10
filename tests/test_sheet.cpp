// The teacher's sheet: the figure's geometry (every letter clear of every
// cross and line, inside its box), each exercise's own statement, steps and
// correction on the sheet, and the numbers and title a sheet takes.
#include <QRegularExpression>
#include <QtTest>
#include <algorithm>
#include <set>
#include <string_view>
#include <vector>

#include "kinds/parallel_lines/figure.h"
#include "kinds/parallel_lines/kind.h"
#include "kinds/parallel_lines/teaching.h"
#include "tutor/sheet.h"

using namespace paraline;

namespace {

QString Q(const Text& text) {
  return QString::fromStdU32String(text);
}

// Whether a stroke passes through the square of half side h about c, by
// sampling it finely: independent of the clipping the placement uses.
bool Touches(const Stroke& stroke, Spot c, double h) {
  for (int i = 0; i <= 2000; ++i) {
    const double t = i / 2000.0;
    const double x = stroke.from.x + (stroke.to.x - stroke.from.x) * t;
    const double y = stroke.from.y + (stroke.to.y - stroke.from.y) * t;
    if (std::abs(x - c.x) <= h && std::abs(y - c.y) <= h) return true;
  }
  return false;
}

double Cross2(Spot o, Spot a, Spot b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}
// Whether b lies on the segment from a to c, strictly between.
bool Between(Spot a, Spot b, Spot c) {
  const double along = (b.x - a.x) * (c.x - a.x) + (b.y - a.y) * (c.y - a.y);
  const double whole = (c.x - a.x) * (c.x - a.x) + (c.y - a.y) * (c.y - a.y);
  return std::abs(Cross2(a, b, c)) < 1e-9 && along > 0 && along < whole;
}

// The first numbered exercise of each configuration, parallel and not, and
// the teacher's model.
std::vector<std::uint32_t> TableNumbers() {
  std::vector<std::uint32_t> numbers{48213};
  std::set<std::pair<int, int>> covered;
  for (std::uint32_t n = kFirstExerciseNumber; covered.size() < 16; ++n) {
    const ExerciseState s = NumberedExercise(n).state;
    if (covered.insert({s.FigureConfig, s.ParallelChoice}).second) numbers.push_back(n);
  }
  return numbers;
}

}  // namespace

class SheetTest : public QObject {
  Q_OBJECT

 private slots:
  void figure_data() {
    QTest::addColumn<int>("figure");
    QTest::addRow("figure 1: the common point at the end") << 1;
    QTest::addRow("figure 2: the common point between") << 2;
  }
  void figure() {
    QFETCH(int, figure);
    const Drawing d = ParallelLinesFigure(figure, {U'D', U'H', U'O', U'Q', U'Y'});
    QCOMPARE(d.points.size(), 5u);
    QCOMPARE(d.labels.size(), 5u);
    QCOMPARE(d.lines.size(), 4u);
    const auto& p = d.points;
    // P1, P3 on one line through P0, P2, P4 on the other, in the figure's order.
    if (figure == 1) {
      QVERIFY(Between(p[0], p[1], p[3]));
      QVERIFY(Between(p[0], p[2], p[4]));
    } else {
      QVERIFY(Between(p[1], p[0], p[3]));
      QVERIFY(Between(p[2], p[0], p[4]));
    }
    // The window's bitmaps show the points.
    for (const Spot& at : p) {
      QVERIFY(at.x > kBitmapInset && at.x < 1 - kBitmapInset);
      QVERIFY(at.y > kBitmapInset && at.y < 1 - kBitmapInset);
    }
    const double h = 0.7 * d.letterSize;  // a letter's whole line box
    for (std::size_t i = 0; i < 5; ++i) {
      const Lettering& label = d.labels[i];
      QCOMPARE(label.text, Text(1, U"DHOQY"[i]));
      QVERIFY2(
          label.at.x - h >= 0 && label.at.x + h <= 1 && label.at.y - h >= 0 && label.at.y + h <= 1,
          qPrintable(QStringLiteral("letter %1 leaves the box").arg(i)));
      for (std::size_t j = 0; j < 5; ++j) {
        const double apart = std::max(std::abs(label.at.x - p[j].x), std::abs(label.at.y - p[j].y));
        QVERIFY2(apart > h + d.crossArm + d.crossWidth / 2,
                 qPrintable(QStringLiteral("letter %1 touches cross %2").arg(i).arg(j)));
        if (j != i) {
          // Its own point is the nearest: a letter names the point beside it.
          const auto distance = [&](Spot at) {
            return std::hypot(label.at.x - at.x, label.at.y - at.y);
          };
          QVERIFY(distance(p[i]) < distance(p[j]));
          const Spot other = d.labels[j].at;
          QVERIFY(std::max(std::abs(label.at.x - other.x), std::abs(label.at.y - other.y)) > 2 * h);
        }
      }
      for (const Stroke& line : d.lines) {
        QVERIFY2(!Touches(line, label.at, h + d.lineWidth / 2),
                 qPrintable(QStringLiteral("letter %1 touches a line").arg(i)));
      }
    }
  }

  void eachExerciseOwnContent_data() {
    QTest::addColumn<uint>("number");
    for (const std::uint32_t n : TableNumbers()) {
      const ExerciseState s = NumberedExercise(n).state;
      QTest::addRow("%u: config %d, %s", n, s.FigureConfig,
                    s.ParallelChoice == 1 ? "parallel" : "not parallel")
          << uint{n};
    }
  }
  // Each exercise among others on one sheet keeps its own figure, statement
  // and correction, the pupil's own.
  void eachExerciseOwnContent() {
    QFETCH(uint, number);
    const std::vector<std::uint32_t> numbers{7, number, 999999};
    const Sheet sheet = SheetOf(ParallelLines(), numbers, U"3e B, 12 mars");
    QCOMPARE(sheet.title, Text(U"3e B, 12 mars"));
    QCOMPARE(sheet.exercises.size(), 3u);
    const SheetExercise& e = sheet.exercises[1];
    const Exercise x = NumberedExercise(number);
    QCOMPARE(e.number, number);
    QCOMPARE(Q(e.heading), QStringLiteral("Exercice n°\u00a0%1").arg(number));
    QCOMPARE(e.statement.size(), 3u);
    QCOMPARE(Q(e.statement[0]), QStringLiteral("Dans la figure ci-dessus, on donne :"));
    QCOMPARE(e.statement[1], x.statement.consigne2);
    QCOMPARE(e.statement[2], x.statement.consigne3);
    QCOMPARE(e.question, x.statement.consigne4);
    const WorkedSolution solution = WorkedSolutionOf(x.state);
    QCOMPARE(e.solution.heading, solution.heading);
    QCOMPARE(e.solution.lines.size(), solution.lines.size());
    for (std::size_t i = 0; i < solution.lines.size(); ++i) {
      QCOMPARE(e.solution.lines[i].shown, solution.lines[i].shown);
    }
    const Drawing figure = ParallelLinesFigure(FigureOf(x.state), x.state.PointLetters);
    QCOMPARE(e.figure.points.size(), figure.points.size());
    for (std::size_t i = 0; i < figure.points.size(); ++i) {
      QCOMPARE(e.figure.points[i].x, figure.points[i].x);
      QCOMPARE(e.figure.labels[i].text, figure.labels[i].text);
    }
    QVERIFY(e.link.empty());
    QCOMPARE(Q(sheet.numbers),
             QStringLiteral("Exercices de la fiche\u00a0: 7, %1, 999999.").arg(number));
  }

  // The rows to fill are the window's, blanks in place of the answers.
  void skeleton() {
    const Sheet sheet = SheetOf(ParallelLines(), std::vector<std::uint32_t>{48213}, U"");
    const auto& steps = sheet.exercises[0].steps;
    QCOMPARE(steps.size(), 5u);
    QCOMPARE(Q(steps[0].heading), QStringLiteral("Étape 1"));
    const auto count = [](const SkeletonStep& step, Piece piece) {
      int n = 0;
      for (const auto& line : step.lines) {
        n += static_cast<int>(
            std::count_if(line.begin(), line.end(),
                          [piece](const SkeletonPiece& p) { return p.piece == piece; }));
      }
      return n;
    };
    QCOMPARE(count(steps[0], Piece::Blank), 6);
    QCOMPARE(steps[0].lines.size(), 1u);
    QCOMPARE(count(steps[1], Piece::Blank), 4);
    QCOMPARE(count(steps[1], Piece::Bar), 2);
    QCOMPARE(steps[2].lines.size(), 2u);  // the two products, one under the other
    QCOMPARE(count(steps[2], Piece::Blank), 10);
    QCOMPARE(count(steps[3], Piece::Options), 1);
    QCOMPARE(count(steps[3], Piece::Box), 2);  // the choices about the converse
    QCOMPARE(steps[3].lines.back()[0].text,
             Text(U"Je ne peux pas utiliser la réciproque du théorème de Thalès"));
    const auto& last = steps[4].lines[0];
    const auto options = std::find_if(
        last.begin(), last.end(), [](const SkeletonPiece& p) { return p.piece == Piece::Options; });
    QVERIFY(options != last.end());
    QCOMPARE(options->options, (std::vector<Text>{U"sont", U"ne sont pas"}));
    QCOMPARE(last.back().text, Text(U"parallèles"));
  }

  void links() {
    for (const Text& address : {Text(U"https://example.org/maths/paraline/"),
                                Text(U"https://example.org/maths/paraline/#enseignant")}) {
      const Sheet sheet = SheetOf(ParallelLines(), std::vector<std::uint32_t>{48213}, U"", address);
      QCOMPARE(Q(sheet.exercises[0].link),
               QStringLiteral("En ligne\u00a0: https://example.org/maths/paraline/#48213"));
    }
  }

  void numbers_data() {
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("read");  // the numbers, or the start of the error
    QTest::addRow("spaces") << "48213 48214"
                            << "48213 48214";
    QTest::addRow("commas, semicolons, lines") << " 4,10;\n999999 , 1 "
                                               << "4 10 999999 1";
    QTest::addRow("twice the same") << "12 12"
                                    << "12 12";
    QTest::addRow("nothing") << ""
                             << "une fiche compte de 1 à 60 exercices";
    QTest::addRow("only commas") << ",, ;"
                                 << "une fiche compte de 1 à 60 exercices";
    QTest::addRow("zero") << "12 0"
                          << "« 0 » n'est pas un numéro d'exercice";
    QTest::addRow("too large") << "1000000"
                               << "« 1000000 » n'est pas un numéro d'exercice";
    QTest::addRow("letters") << "12a"
                             << "« 12a » n'est pas un numéro d'exercice";
    QTest::addRow("sixty") << QStringLiteral("5 ").repeated(60)
                           << QStringLiteral("5 ").repeated(60).trimmed();
    QTest::addRow("sixty-one") << QStringLiteral("5 ").repeated(61)
                               << "une fiche compte de 1 à 60 exercices";
    QTest::addRow("a list without spaces") << "48213,48214;4"
                                           << "48213 48214 4";
    QTest::addRow("sixty-one without spaces")
        << QStringLiteral("5,").repeated(61) << "une fiche compte de 1 à 60 exercices";
    QTest::addRow("zero without spaces") << "12;0"
                                         << "« 0 » n'est pas un numéro d'exercice";
  }
  // The same numbers from one text (the page) or from arguments, each holding
  // one number or a list (the command line's, split by the shell at spaces).
  void numbers() {
    QFETCH(QString, given);
    QFETCH(QString, read);
    const std::string text = given.toStdString();
    const SheetNumbers fromText = ReadSheetNumbers(std::string_view(text));
    const auto fromArgs = [&](const QString& separators) {
      std::vector<std::string> held;
      for (const QString& word : given.split(QRegularExpression(separators), Qt::SkipEmptyParts))
        held.push_back(word.toStdString());
      const std::vector<std::string_view> args(held.begin(), held.end());
      return ReadSheetNumbers(std::span<const std::string_view>(args));
    };
    for (const SheetNumbers& got :
         {fromText, fromArgs(QStringLiteral("[ ,;\n]+")), fromArgs(QStringLiteral("[ \n]+"))}) {
      if (got.error.empty()) {
        QStringList shown;
        for (const std::uint32_t n : got.numbers) shown << QString::number(n);
        QCOMPARE(shown.join(QLatin1Char(' ')), read);
      } else {
        QVERIFY(got.numbers.empty());
        QVERIFY2(QString::fromStdString(got.error).startsWith(read), got.error.c_str());
        QVERIFY(got.error.find('\n') == std::string::npos);
      }
    }
  }

  void title_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("taken");
    const QString emoji = QStringLiteral("\U0001F4D0");  // two UTF-16 units, four bytes
    QTest::addRow("none") << QString() << true;
    QTest::addRow("200 letters") << QStringLiteral("a").repeated(200) << true;
    QTest::addRow("201 letters") << QStringLiteral("a").repeated(201) << false;
    QTest::addRow("200 accented letters") << QStringLiteral("é").repeated(200) << true;
    QTest::addRow("201 accented letters") << QStringLiteral("é").repeated(201) << false;
    QTest::addRow("200 outside the BMP") << emoji.repeated(200) << true;
    QTest::addRow("201 outside the BMP") << emoji.repeated(201) << false;
  }
  // At most 200 characters, whatever their size in bytes.
  void title() {
    QFETCH(QString, title);
    QFETCH(bool, taken);
    const std::string error = SheetTitleError(title.toStdU32String());
    QCOMPARE(QString::fromStdString(error),
             taken ? QString() : QStringLiteral("Le titre compte au plus 200 caractères."));
  }

  void count_data() {
    QTest::addColumn<QString>("given");
    QTest::addColumn<int>("drawn");  // 0: refused
    QTest::addRow("one") << "1" << 1;
    QTest::addRow("twenty") << "20" << 20;
    QTest::addRow("sixty") << "60" << 60;
    QTest::addRow("zero") << "0" << 0;
    QTest::addRow("sixty-one") << "61" << 0;
    QTest::addRow("leading zero") << "07" << 0;
    QTest::addRow("sign") << "-3" << 0;
    QTest::addRow("empty") << "" << 0;
    QTest::addRow("long") << QStringLiteral("9").repeated(300) << 0;
  }
  void count() {
    QFETCH(QString, given);
    QFETCH(int, drawn);
    const std::string text = given.toStdString();
    const SheetNumbers got = DrawSheetNumbers(text, SeededDraw(5));
    QCOMPARE(static_cast<int>(got.numbers.size()), drawn);
    if (drawn == 0) {
      QVERIFY(QString::fromStdString(got.error).contains(QStringLiteral("de 1 à 60")));
      QVERIFY(got.error.size() < 120);
      return;
    }
    QVERIFY(got.error.empty());
    QCOMPARE(std::set<std::uint32_t>(got.numbers.begin(), got.numbers.end()).size(),
             got.numbers.size());
    for (const std::uint32_t n : got.numbers)
      QVERIFY(n >= kFirstExerciseNumber && n <= kLastExerciseNumber);
    QCOMPARE(DrawSheetNumbers(text, SeededDraw(5)).numbers, got.numbers);  // the core's draw
  }
};

QTEST_APPLESS_MAIN(SheetTest)
#include "test_sheet.moc"

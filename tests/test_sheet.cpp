// The teacher's sheet: the figure's geometry (every letter clear of every
// cross and line, inside its box), each exercise's own statement, steps and
// correction on the sheet, the rows to fill as printed (signs, fractions,
// choices to circle, blanks that hold their values), what the pupil reads
// besides, and the numbers and title a sheet takes.
#include <QRegularExpression>
#include <QtTest>
#include <algorithm>
#include <map>
#include <set>
#include <string_view>
#include <vector>

#include "kinds/kinds.h"
#include "kinds/lengths/kind.h"
#include "kinds/parallel_lines/checks.h"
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

// A step's rows in one line of text: a blank "_" and its characters, a
// fraction in brackets, a choice in braces, an instruction in parentheses,
// a box "☐", rows apart by " | ".
QString Shown(const SkeletonStep& step) {
  QStringList rows;
  for (const SkeletonLine& line : step.lines) {
    QStringList pieces;
    for (const SkeletonPiece& p : line) {
      const QString blank = QStringLiteral("_%1").arg(p.characters);
      QStringList options;
      for (const Text& option : p.options) options << Q(option);
      switch (p.piece) {
        case Piece::Words:
          pieces << Q(p.text);
          break;
        case Piece::Blank:
          pieces << blank;
          break;
        case Piece::Fraction:
          pieces << QStringLiteral("[%1 %2 %1]").arg(blank, Q(p.text));
          break;
        case Piece::Options:
          pieces << QStringLiteral("{%1}").arg(options.join(QStringLiteral(" %1 ").arg(Q(p.text))));
          break;
        case Piece::Box:
          pieces << QStringLiteral("☐ ") + Q(p.text);
          break;
        case Piece::Note:
          pieces << QStringLiteral("(%1)").arg(Q(p.text));
          break;
      }
    }
    rows << pieces.join(QLatin1Char(' '));
  }
  return rows.join(QStringLiteral(" | "));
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
    QCOMPARE(e.id.number, number);
    QCOMPARE(Q(e.heading), QStringLiteral("Exercice 2"));
    QCOMPARE(Q(e.reference), QStringLiteral("n°\u00a0%1").arg(number));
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

  void skeleton_data() {
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("rows");
    QTest::addRow("1: the alignments")
        << 1 << "_1 , _1 et _1 sont alignés dans le même ordre que le sont _1 , _1 et _1";
    QTest::addRow("2: the ratios, stacked") << 2 << "Comparons [_2 sur _2] et [_2 sur _2]";
    QTest::addRow("3: the products, with the sign ×")
        << 3 << "_2 × _2 = _7 × _7 = _7 | _2 × _2 = _7 × _7 = _7";
    QTest::addRow("4: the sign to circle, then the boxes")
        << 4
        << "Donc [_2 sur _2] {= ou ≠} [_2 sur _2] (Entourer la bonne réponse.) | "
           "☐ Je peux utiliser la réciproque du théorème de Thalès | "
           "☐ Je ne peux pas utiliser la réciproque du théorème de Thalès";
    QTest::addRow("5: the lead-in and the words to circle")
        << 5
        << "{Donc, d'après la réciproque du théorème de Thalès, ou Donc,} _4 et _4 "
           "{sont ou ne sont pas} parallèles (Entourer la bonne réponse.)";
  }
  // The rows to fill are the window's, blanks in place of the answers; the
  // words the window writes as the pupil goes are printed, those to choose
  // to circle, with the instruction where there are.
  void skeleton() {
    QFETCH(int, step);
    QFETCH(QString, rows);
    const Sheet sheet = SheetOf(ParallelLines(), std::vector<std::uint32_t>{48213, 4}, U"");
    for (const SheetExercise& e : sheet.exercises) {
      QCOMPARE(e.steps.size(), 5u);
      const SkeletonStep& shown = e.steps[static_cast<std::size_t>(step - 1)];
      QCOMPARE(Q(shown.heading), QStringLiteral("Étape %1").arg(step));
      QCOMPARE(Shown(shown), rows);
    }
  }

  // Each blank holds the longest right answer of its field, and is no wider:
  // the fields of a step in the table's order, one blank each, two a fraction.
  void blanksHoldTheirValues() {
    const ExerciseKind& kind = ParallelLines();
    const Sheet sheet = SheetOf(kind, std::vector<std::uint32_t>{1}, U"");
    std::map<int, int> room;  // by field number
    std::map<Takes, int> byTakes;
    for (int step = 1; step <= 5; ++step) {
      std::vector<int> fields;
      for (const ControlRow& row : kind.Controls()) {
        if (row.step == step && row.widget == Widget::Field) fields.push_back(row.number);
      }
      std::vector<int> blanks;
      for (const SkeletonLine& line :
           sheet.exercises[0].steps[static_cast<std::size_t>(step - 1)].lines) {
        for (const SkeletonPiece& p : line) {
          if (p.piece == Piece::Blank) blanks.push_back(p.characters);
          if (p.piece == Piece::Fraction) blanks.insert(blanks.end(), 2, p.characters);
        }
      }
      QCOMPARE(blanks.size(), fields.size());
      for (std::size_t i = 0; i < fields.size(); ++i) room[fields[i]] = blanks[i];
    }
    std::map<int, std::size_t> longest;
    // One exercise in 31: products of seven digits are among them.
    for (std::uint32_t n = kFirstExerciseNumber; n <= kLastExerciseNumber; n += 31) {
      const ExerciseState state = NumberedExercise(n).state;
      for (const Stage stage : {Stage::Alignment, Stage::Ratios, Stage::Products, Stage::Comparison,
                                Stage::Conclusion}) {
        for (const auto& [field, text] : RightAnswer(state, stage).fields) {
          longest[field] = std::max(longest[field], text.size());
        }
      }
    }
    QCOMPARE(longest.size(), room.size());
    std::map<int, std::size_t> widest;  // the longest value of each field's room
    for (const auto& [field, characters] : room) {
      QVERIFY2(longest[field] <= static_cast<std::size_t>(characters),
               qPrintable(QStringLiteral("field %1: %2 characters in %3")
                              .arg(field)
                              .arg(longest[field])
                              .arg(characters)));
      widest[characters] = std::max(widest[characters], longest[field]);
    }
    for (const auto& [characters, value] : widest) QCOMPARE(value, std::size_t(characters));
  }

  // Numbered by their place on the sheet, each with its own number beside;
  // what the pupil reads besides the exercises.
  void headingsAndInstructions() {
    const Sheet sheet =
        SheetOf(ParallelLines(), std::vector<std::uint32_t>{969606, 7, 969606}, U"3e B");
    QStringList headings;
    for (const SheetExercise& e : sheet.exercises) headings << Q(e.heading) + " " + Q(e.reference);
    QCOMPARE(headings, (QStringList{"Exercice 1 n°\u00a0969606", "Exercice 2 n°\u00a07",
                                    "Exercice 3 n°\u00a0969606"}));
    QCOMPARE(Q(sheet.nameLine), QStringLiteral("Nom, prénom, classe\u00a0:"));
    QCOMPARE(Q(sheet.instruction), QStringLiteral("Compléter, puis rédiger la démonstration."));
    QCOMPARE(Q(sheet.figureNote), QStringLiteral("La figure n'est pas en vraie grandeur."));
    QCOMPARE(Q(sheet.working.heading), QStringLiteral("Calculs\u00a0:"));
    QCOMPARE(Q(sheet.proof.heading), QStringLiteral("Démonstration\u00a0:"));
    QVERIFY(sheet.working.lines >= 2);
    // A line or two for each step.
    QVERIFY(sheet.proof.lines >= 5);
  }

  void links() {
    for (const Text& address : {Text(U"https://example.org/maths/paraline/"),
                                Text(U"https://example.org/maths/paraline/#enseignant")}) {
      const Sheet sheet = SheetOf(ParallelLines(), std::vector<std::uint32_t>{48213}, U"", address);
      QCOMPARE(Q(sheet.exercises[0].link),
               QStringLiteral("En ligne\u00a0: https://example.org/maths/paraline/#48213"));
    }
    // A test without help: its links open the exercises without help.
    const Sheet test = SheetOf(ParallelLines(), std::vector<std::uint32_t>{48213}, U"",
                               U"https://example.org/maths/paraline/", true);
    QCOMPARE(Q(test.exercises[0].link),
             QStringLiteral("En ligne\u00a0: https://example.org/maths/paraline/#48213-sans-aide"));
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
    QTest::addRow("both kinds") << "48213, longueurs-12 paralleles-7"
                                << "48213 longueurs-12 7";
    QTest::addRow("no such kind") << "48213 carres-3"
                                  << "« carres-3 » n'est pas un numéro d'exercice";
  }
  // The same numbers from one text (the page) or from arguments, each holding
  // one number or a list (the command line's, split by the shell at spaces).
  void numbers() {
    QFETCH(QString, given);
    QFETCH(QString, read);
    const std::string text = given.toStdString();
    const SheetNumbers fromText = ReadSheetNumbers(std::string_view(text), AllKinds());
    const auto fromArgs = [&](const QString& separators) {
      std::vector<std::string> held;
      for (const QString& word : given.split(QRegularExpression(separators), Qt::SkipEmptyParts))
        held.push_back(word.toStdString());
      const std::vector<std::string_view> args(held.begin(), held.end());
      return ReadSheetNumbers(std::span<const std::string_view>(args), AllKinds());
    };
    for (const SheetNumbers& got :
         {fromText, fromArgs(QStringLiteral("[ ,;\n]+")), fromArgs(QStringLiteral("[ \n]+"))}) {
      if (got.error.empty()) {
        QStringList shown;
        for (const ExerciseId& id : got.exercises)
          shown << QString::fromStdString(AddressOf({id.kind, id.number, false}, AllKinds()));
        QCOMPARE(shown.join(QLatin1Char(' ')), read);
      } else {
        QVERIFY(got.exercises.empty());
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
    const SheetNumbers got = DrawSheetNumbers(text, SeededDraw(5), AllKinds());
    std::vector<std::uint32_t> numbers;
    for (const ExerciseId& id : got.exercises) numbers.push_back(id.number);
    QCOMPARE(static_cast<int>(numbers.size()), drawn);
    if (drawn == 0) {
      QVERIFY(QString::fromStdString(got.error).contains(QStringLiteral("de 1 à 60")));
      QVERIFY(got.error.size() < 120);
      return;
    }
    QVERIFY(got.error.empty());
    QCOMPARE(std::set<std::uint32_t>(numbers.begin(), numbers.end()).size(), numbers.size());
    for (const std::uint32_t n : numbers)
      QVERIFY(n >= kFirstExerciseNumber && n <= kLastExerciseNumber);
    QCOMPARE(DrawSheetNumbers(text, SeededDraw(5), AllKinds()).exercises,
             got.exercises);  // the core's draw
    // Drawn from the kind asked.
    for (const ExerciseId& id :
         DrawSheetNumbers(text, SeededDraw(5), AllKinds(), {{"type", "longueurs"}}).exercises)
      QCOMPARE(id.kind, std::string("longueurs"));
    QCOMPARE(DrawSheetNumbers(text, SeededDraw(5), AllKinds(), {{"type", "carres"}}).error,
             std::string("« carres » n'est pas un type d'exercice : paralleles ou longueurs."));
  }

  // Both kinds on one sheet: each exercise with its own kind's rows, named
  // as the page's address names it, under the program's heading; a sheet of
  // one kind is headed by what it practises.
  void bothKinds() {
    const std::vector<ExerciseId> mixed{{"paralleles", 48213}, {"longueurs", 12}};
    const Sheet sheet = SheetOf(mixed, AllKinds(), U"", U"https://example.org/p/");
    QCOMPARE(Q(sheet.heading), QStringLiteral("Le théorème de Thalès"));
    QCOMPARE(Q(sheet.exercises[1].reference), QStringLiteral("n° longueurs-12"));
    QCOMPARE(Q(sheet.exercises[1].link),
             QStringLiteral("En ligne : https://example.org/p/#longueurs-12"));
    QCOMPARE(Q(sheet.numbers), QStringLiteral("Exercices de la fiche : 48213, longueurs-12."));
    QCOMPARE(sheet.exercises[1].steps.size(), 5u);
    QVERIFY(Q(sheet.exercises[1].question).contains(QStringLiteral("Calculer")));
    const auto words = [](const SkeletonStep& step) {
      QString all;
      for (const SkeletonLine& line : step.lines)
        for (const SkeletonPiece& piece : line) all += Q(piece.text) + ' ';
      return all;
    };
    QVERIFY(words(sheet.exercises[1].steps[1])
                .contains(QStringLiteral("D'après le théorème de Thalès")));
    QVERIFY(!words(sheet.exercises[0].steps[1]).contains(QStringLiteral("D'après")));
    const std::vector<ExerciseId> lengths{{"longueurs", 12}};
    QCOMPARE(Q(SheetOf(lengths, AllKinds(), U"").heading),
             QStringLiteral("Calculer des longueurs avec le théorème de Thalès"));
  }
};

QTEST_APPLESS_MAIN(SheetTest)
#include "test_sheet.moc"

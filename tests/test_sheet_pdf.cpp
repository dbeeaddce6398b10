// The teacher's sheet as the desktop writes it, read back as poppler reads
// it: A4, the name line atop the first page, each exercise whole on one page
// with its heading, instruction, note, statement, steps and room, the
// correction from a new page on; a file that cannot be written leaves none.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <set>
#include <vector>

#include "app/sheet_pdf.h"
#include "kinds/parallel_lines/kind.h"

using namespace paraline;

namespace {

QString Q(const Text& text) {
  return QString::fromStdU32String(text);
}

// Spaces of every width as one, so that the PDF's spacing does not matter.
QString Words(const QString& text) {
  QString out = text;
  out.replace(QRegularExpression(QStringLiteral("[\\s\\x{00a0}\\x{202f}]+")), QStringLiteral(" "));
  return out.trimmed();
}

QString Run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(60000) || process.exitCode() != 0) {
    qWarning("%s failed (the tests need poppler-utils): %s", qPrintable(program),
             process.readAllStandardError().constData());
    return {};
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

QString PageText(const QString& pdf, int first, int last) {
  return Words(Run(QStringLiteral("pdftotext"),
                   {QStringLiteral("-f"), QString::number(first), QStringLiteral("-l"),
                    QString::number(last), pdf, QStringLiteral("-")}));
}

// Whether anything is drawn on a page within points of its bottom edge,
// inside the sheet's margin: what runs past the page's end shows there.
bool InkAtBottom(const QString& pdf, int page, qreal points) {
  const QString image = pdf + QStringLiteral("-page");
  Run(QStringLiteral("pdftoppm"),
      {QStringLiteral("-r"), QStringLiteral("36"), QStringLiteral("-gray"),
       QStringLiteral("-singlefile"), QStringLiteral("-f"), QString::number(page),
       QStringLiteral("-l"), QString::number(page), pdf, image});
  const QImage shot(image + QStringLiteral(".pgm"));
  if (shot.isNull()) return true;
  for (int y = shot.height() - qRound(points / 2); y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      if (qGray(shot.pixel(x, y)) < 200) return true;
    }
  }
  return false;
}

// The first numbered exercise of each configuration, parallel and not.
std::vector<std::uint32_t> TableNumbers() {
  std::vector<std::uint32_t> numbers{48213};
  std::set<Text> covered;
  for (std::uint32_t n = 1; numbers.size() < 17; ++n) {
    const Exercise x = NumberedExercise(n);
    const Text key = DecimalText(x.state.FigureConfig) + DecimalText(x.state.ParallelChoice);
    if (covered.insert(key).second) numbers.push_back(n);
  }
  return numbers;
}

}  // namespace

class SheetPdfTest : public QObject {
  Q_OBJECT

 private slots:
  void holdsEachExerciseAndItsCorrection() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("fiche.pdf"));
    const std::vector<std::uint32_t> numbers = TableNumbers();
    const Sheet sheet =
        SheetOf(ParallelLines(), numbers, U"3e B, 12 mars", U"https://example.org/maths/paraline/");
    QCOMPARE(QString::fromStdString(WriteSheetPdf(sheet, pdf)), QString());

    const QString info = Run(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY2(info.contains(QRegularExpression(
                 QStringLiteral("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)"))),
             qPrintable(info));
    const int pages =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
    int correctionPage = 1;
    while (correctionPage <= pages &&
           !PageText(pdf, correctionPage, correctionPage).startsWith(QStringLiteral("Correction")))
      ++correctionPage;
    QVERIFY2(correctionPage <= pages, "no page opens with the correction");

    const QString first = PageText(pdf, 1, 1);
    QVERIFY(first.startsWith(QStringLiteral("Nom, prénom, classe :")));
    QVERIFY(first.contains(QStringLiteral("3e B, 12 mars")));
    // Each exercise under its heading on one page, in order, whole: every
    // part of an exercise as often on a page as there are headings.
    const auto heading = [](const SheetExercise& e) {
      return Words(Q(e.heading) + QLatin1Char(' ') + Q(e.reference)) + QLatin1Char(' ');
    };
    std::size_t next = 0;
    for (int page = 1; page < correctionPage; ++page) {
      const QString text = PageText(pdf, page, page);
      QCOMPARE(text.contains(QStringLiteral("Nom, prénom, classe")), page == 1);
      int here = 0;
      for (std::size_t i = 0; i < numbers.size(); ++i) {
        const SheetExercise& e = sheet.exercises[i];
        if (!text.contains(heading(e))) continue;
        QCOMPARE(i, next++);
        ++here;
        for (const Text& line : e.statement)
          QVERIFY2(text.contains(Words(Q(line))), qPrintable(Q(line)));
        QVERIFY2(text.contains(Words(Q(e.question))), qPrintable(Q(e.question)));
        QVERIFY(text.contains(
            QStringLiteral("https://example.org/maths/paraline/#%1").arg(e.id.number)));
        // The figure's letters.
        for (const Lettering& label : e.figure.labels) QVERIFY(text.contains(Q(label.text)));
      }
      QVERIFY2(here > 0, qPrintable(QStringLiteral("page %1 holds no exercise").arg(page)));
      QVERIFY2(!InkAtBottom(pdf, page, 30),
               qPrintable(QStringLiteral("page %1 runs past its end").arg(page)));
      for (const QString& part :
           {QStringLiteral("Compléter, puis rédiger la démonstration."),
            QStringLiteral("La figure n'est pas en vraie grandeur."),
            QStringLiteral("sont alignés dans le même"), QStringLiteral("Étape 5"),
            QStringLiteral("Calculs :"), QStringLiteral("Démonstration :"),
            QStringLiteral("Donc, d'après la réciproque du théorème de Thalès, ou Donc,")}) {
        QVERIFY2(text.count(part) == here,
                 qPrintable(QStringLiteral("page %1: %2").arg(page).arg(part)));
      }
      // The choices to circle, each with its instruction; the product's sign.
      QCOMPARE(text.count(QStringLiteral("= ou ≠")), here);
      QCOMPARE(text.count(QStringLiteral("sont ou ne sont pas")), here);
      QCOMPARE(text.count(QStringLiteral("Entourer la bonne réponse.")), 2 * here);
      QCOMPARE(text.count(QStringLiteral("×")), 4 * here);
      QVERIFY(!text.contains(QStringLiteral(" x ")));
    }
    QCOMPARE(next, numbers.size());
    // The correction starts on a page of its own, after every exercise,
    // each under both its headings.
    const QString correction = PageText(pdf, correctionPage, pages);
    QVERIFY(!correction.contains(QStringLiteral("Étape 1")));
    qsizetype at = 0;
    for (const SheetExercise& e : sheet.exercises) {
      at = correction.indexOf(heading(e), at);
      QVERIFY2(at >= 0, qPrintable(heading(e)));
      for (const SolutionLine& line : e.solution.lines) {
        at = correction.indexOf(Words(Q(line.shown)), at);
        QVERIFY2(at >= 0, qPrintable(Q(line.shown)));
      }
    }
  }

  void refusesWhatCannotBeWritten_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("said");
    QTest::addRow("no such folder") << "missing/fiche.pdf"
                                    << "n'existe pas";
    QTest::addRow("a folder") << "."
                              << "c'est un dossier";
  }
  void refusesWhatCannotBeWritten() {
    QFETCH(QString, path);
    QFETCH(QString, said);
    QTemporaryDir dir;
    const std::vector<std::uint32_t> numbers{48213};
    const std::string error =
        WriteSheetPdf(SheetOf(ParallelLines(), numbers, U""), dir.filePath(path));
    QVERIFY2(QString::fromStdString(error).contains(said), error.c_str());
    QVERIFY(
        QString::fromStdString(error).startsWith(QStringLiteral("impossible d'écrire la fiche")));
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
  }
};

QTEST_MAIN(SheetPdfTest)
#include "test_sheet_pdf.moc"

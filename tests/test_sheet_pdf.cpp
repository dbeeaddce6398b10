// The teacher's sheet as the desktop writes it, read back as poppler reads
// it: A4, two exercises a page, each exercise's own statement and steps, the
// correction from a new page on; a file that cannot be written leaves none.
#include <QDir>
#include <QFile>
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
    const int exercisePages = static_cast<int>((numbers.size() + 1) / 2);
    QVERIFY2(pages > exercisePages, qPrintable(info));

    const QString first = PageText(pdf, 1, 1);
    QVERIFY(first.contains(QStringLiteral("3e B, 12 mars")));
    // Two exercises a page, each under its own number.
    for (int page = 1; page <= exercisePages; ++page) {
      const QString text = PageText(pdf, page, page);
      for (std::size_t i = 0; i < numbers.size(); ++i) {
        const SheetExercise& e = sheet.exercises[i];
        const bool here = static_cast<int>(i / 2) + 1 == page;
        QCOMPARE(text.contains(Words(Q(e.heading)) + QLatin1Char(' ')) ||
                     text.endsWith(Words(Q(e.heading))),
                 here);
        if (!here) continue;
        for (const Text& line : e.statement)
          QVERIFY2(text.contains(Words(Q(line))), qPrintable(Q(line)));
        QVERIFY2(text.contains(Words(Q(e.question))), qPrintable(Q(e.question)));
        QVERIFY(
            text.contains(QStringLiteral("https://example.org/maths/paraline/#%1").arg(e.number)));
        // The figure's letters, and the steps to fill.
        for (const Lettering& label : e.figure.labels) QVERIFY(text.contains(Q(label.text)));
        QVERIFY(text.contains(QStringLiteral("sont alignés dans le même")));
        QVERIFY(text.contains(QStringLiteral("Étape 5")));
      }
    }
    // The correction starts on a page of its own, after every exercise.
    const QString correction = PageText(pdf, exercisePages + 1, pages);
    QVERIFY2(correction.startsWith(QStringLiteral("Correction")), qPrintable(correction.left(80)));
    QVERIFY(!correction.contains(QStringLiteral("Étape 1")));
    qsizetype at = 0;
    for (const SheetExercise& e : sheet.exercises) {
      at = correction.indexOf(Words(Q(e.heading)) + QLatin1Char(' '), at);
      QVERIFY2(at >= 0, qPrintable(Q(e.heading)));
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

#include "sheet_pdf.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QStringList>
#include <cstdio>
#include <cstring>

#include "kinds/kinds.h"
#include "startup.h"

namespace paraline {

namespace {

// The window's fonts; Comic Neue is the one packaged.
const QStringList kFamilies{QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue")};

// In points: the writer's resolution is 72 dots an inch.
constexpr int kResolution = 72;
constexpr qreal kMargin = 40;  // about 14 mm, inside every printer's margins
constexpr qreal kFigureSide = 150;
constexpr qreal kBlankWidth = 46;
constexpr qreal kStepIndent = 50;
// The figure and its statement's column.
constexpr qreal kGivenWidth = 165;

QString Q(const Text& text) {
  return QString::fromStdU32String(text);
}

QFont Font(qreal points, bool bold = false) {
  QFont font;
  font.setFamilies(kFamilies);
  font.setPointSizeF(points);
  font.setBold(bold);
  // Measured as drawn: at 72 dots an inch hinting would round every advance.
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

// One element of a step's row as laid out: a word, a blank, a box.
struct Token {
  enum { Word, Blank, Box } kind;
  QString text;
};

std::vector<Token> Tokens(const SkeletonLine& line) {
  std::vector<Token> tokens;
  const auto words = [&tokens](const QString& text) {
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      tokens.push_back({Token::Word, word});
    }
  };
  for (const SkeletonPiece& piece : line) {
    switch (piece.piece) {
      case Piece::Words:
        words(Q(piece.text));
        break;
      case Piece::Blank:
        tokens.push_back({Token::Blank, {}});
        break;
      case Piece::Bar:
        tokens.push_back({Token::Word, QStringLiteral("/")});
        break;
      case Piece::Options: {
        QStringList options;
        for (const Text& option : piece.options) options << Q(option);
        tokens.push_back({Token::Word, options.join(QStringLiteral(" / "))});
        break;
      }
      case Piece::Box:
        tokens.push_back({Token::Box, {}});
        words(Q(piece.text));
        break;
    }
  }
  return tokens;
}

class SheetPainter {
 public:
  SheetPainter(QPdfWriter& writer, const Sheet& sheet)
      : writer_(writer),
        sheet_(sheet),
        painter_(&writer),
        page_(kMargin, kMargin, writer.width() - 2 * kMargin, writer.height() - 2 * kMargin) {}

  bool Paint() {
    if (!painter_.isActive()) return false;
    painter_.setRenderHint(QPainter::Antialiasing);
    qreal y = Heading(page_.top());
    const std::size_t count = sheet_.exercises.size();
    for (std::size_t i = 0; i < count; i += 2) {
      if (i > 0) {
        writer_.newPage();
        y = page_.top();
      }
      const qreal slot = (page_.bottom() - y) / 2;
      Exercise(sheet_.exercises[i], y);
      if (i + 1 < count) {
        painter_.setPen(QPen(Qt::gray, 0.5, Qt::DashLine));
        painter_.drawLine(QPointF(page_.left(), y + slot - 6),
                          QPointF(page_.right(), y + slot - 6));
        Exercise(sheet_.exercises[i + 1], y + slot + 6);
      }
    }
    Correction();
    return painter_.end();
  }

 private:
  // Draws text wrapped to a width from top; returns the bottom.
  qreal Paragraph(const QString& text, const QFont& font, qreal left, qreal top, qreal width) {
    painter_.setFont(font);
    painter_.setPen(Qt::black);
    const QRectF area(left, top, width, page_.height());
    const QRectF used = painter_.boundingRect(area, Qt::TextWordWrap, text);
    painter_.drawText(area, Qt::TextWordWrap, text);
    return top + used.height();
  }
  qreal Measure(const QString& text, const QFont& font, qreal width) {
    return QFontMetricsF(font, &writer_)
        .boundingRect(QRectF(0, 0, width, page_.height()), Qt::TextWordWrap, text)
        .height();
  }

  // The sheet's heading, the teacher's title and the numbers.
  qreal Heading(qreal y) {
    y = Paragraph(Q(sheet_.heading), Font(15, true), page_.left(), y, page_.width());
    if (!sheet_.title.empty())
      y = Paragraph(Q(sheet_.title), Font(13), page_.left(), y, page_.width());
    return y + 8;
  }

  // The statement under its figure ("ci-dessus"), the steps beside them.
  void Exercise(const SheetExercise& exercise, qreal y) {
    y = Paragraph(Q(exercise.heading), Font(22, true), page_.left(), y, page_.width());
    if (!exercise.link.empty()) {
      y = Paragraph(Q(exercise.link), Font(9), page_.left(), y, page_.width());
    }
    y += 4;
    DrawFigure(painter_, exercise.figure, QRectF(page_.left(), y, kFigureSide, kFigureSide));
    qreal given = y + kFigureSide + 4;
    for (const Text& line : exercise.statement) {
      given = Paragraph(Q(line), Font(10), page_.left(), given, kGivenWidth) + 2;
    }
    Paragraph(Q(exercise.question), Font(10, true), page_.left(), given + 3, kGivenWidth);
    const qreal steps = page_.left() + kGivenWidth + 14;
    qreal row = y + 4;
    for (const SkeletonStep& step : exercise.steps) {
      // On the first line's baseline.
      Paragraph(Q(step.heading), Font(10, true), steps, row + 3, kStepIndent);
      for (const SkeletonLine& line : step.lines) row = Row(line, row, steps + kStepIndent);
      row += 3;
    }
  }

  // A step's row, wrapped at the page's width; returns its bottom.
  qreal Row(const SkeletonLine& line, qreal top, qreal left) {
    const QFont font = Font(10);
    painter_.setFont(font);
    const QFontMetricsF metrics(font, &writer_);
    // Room to write by hand.
    const qreal height = metrics.height() + 10;
    const qreal space = metrics.horizontalAdvance(QLatin1Char(' '));
    qreal x = left;
    qreal y = top;
    for (const Token& token : Tokens(line)) {
      const qreal width = token.kind == Token::Word    ? metrics.horizontalAdvance(token.text)
                          : token.kind == Token::Blank ? kBlankWidth
                                                       : metrics.ascent() * 0.8;
      if (x > left && x + width > page_.right()) {
        x = left;
        y += height;
      }
      const qreal baseline = y + metrics.ascent() + 3;
      switch (token.kind) {
        case Token::Word:
          painter_.setPen(Qt::black);
          painter_.drawText(QPointF(x, baseline), token.text);
          break;
        case Token::Blank:
          painter_.setPen(QPen(Qt::black, 0.6, Qt::DotLine));
          painter_.drawLine(QPointF(x, baseline + 2), QPointF(x + width, baseline + 2));
          break;
        case Token::Box:
          painter_.setPen(QPen(Qt::black, 0.8));
          painter_.drawRect(QRectF(x, baseline - width, width, width));
          break;
      }
      x += width + space;
    }
    return y + height;
  }

  // From a new page: each exercise's worked solution, as many a page as fit.
  void Correction() {
    writer_.newPage();
    qreal y = Paragraph(Q(sheet_.correctionHeading), Font(20, true), page_.left(), page_.top(),
                        page_.width());
    if (!sheet_.title.empty())
      y = Paragraph(Q(sheet_.title), Font(12), page_.left(), y, page_.width());
    y = Paragraph(Q(sheet_.numbers), Font(10), page_.left(), y, page_.width()) + 10;
    for (const SheetExercise& exercise : sheet_.exercises) {
      qreal needed = Measure(Q(exercise.heading), Font(16, true), page_.width()) + 8;
      for (const SolutionLine& line : exercise.solution.lines) {
        needed += Measure(Q(line.shown), Font(11), page_.width()) + 3;
      }
      if (y + needed > page_.bottom()) {
        writer_.newPage();
        y = page_.top();
      }
      y = Paragraph(Q(exercise.heading), Font(16, true), page_.left(), y, page_.width()) + 2;
      for (const SolutionLine& line : exercise.solution.lines) {
        y = Paragraph(Q(line.shown), Font(11), page_.left(), y, page_.width()) + 3;
      }
      y += 10;
    }
  }

  QPdfWriter& writer_;
  const Sheet& sheet_;
  QPainter painter_;
  QRectF page_;
};

}  // namespace

void DrawFigure(QPainter& painter, const Drawing& drawing, const QRectF& square) {
  const qreal side = square.width();
  const auto at = [&](Spot spot) {
    return QPointF(square.left() + spot.x * side, square.top() + spot.y * side);
  };
  painter.save();
  painter.setPen(QPen(Qt::black, drawing.lineWidth * side, Qt::SolidLine, Qt::RoundCap));
  for (const Stroke& line : drawing.lines) painter.drawLine(at(line.from), at(line.to));
  painter.setPen(QPen(Qt::black, drawing.crossWidth * side, Qt::SolidLine, Qt::RoundCap));
  const qreal arm = drawing.crossArm * side;
  for (const Spot& point : drawing.points) {
    const QPointF c = at(point);
    painter.drawLine(c + QPointF(-arm, -arm), c + QPointF(arm, arm));
    painter.drawLine(c + QPointF(-arm, arm), c + QPointF(arm, -arm));
  }
  QFont font = painter.font();
  font.setFamilies(kFamilies);
  font.setPixelSize(std::max(1, qRound(drawing.letterSize * side)));
  painter.setFont(font);
  painter.setPen(Qt::black);
  const qreal box = drawing.letterSize * side;
  for (const Lettering& label : drawing.labels) {
    const QPointF c = at(label.at);
    painter.drawText(QRectF(c.x() - box, c.y() - box, 2 * box, 2 * box), Qt::AlignCenter,
                     Q(label.text));
  }
  painter.restore();
}

int WriteSheet(const CommandLine& command, int argc, char** argv) {
  // Drawn without a window, so with or without a display.
  bool platformAsked = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
  for (int i = 1; i < argc; ++i)
    platformAsked = platformAsked || std::strcmp(argv[i], "-platform") == 0;
  if (!platformAsked) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt's own remarks (no XDG_RUNTIME_DIR, ...) would bury the one line that
  // says what went wrong.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  BeginPlatformStart(argc, argv);
  QGuiApplication application(argc, argv);
  EndPlatformStart();
  const Sheet sheet = SheetOf(DefaultKind(), command.sheetNumbers,
                              QString::fromLocal8Bit(command.title.c_str()).toStdU32String(),
                              QString::fromLocal8Bit(command.address.c_str()).toStdU32String());
  const std::string error = WriteSheetPdf(sheet, QString::fromLocal8Bit(command.output.c_str()));
  if (!error.empty()) return Fail(error, 1);
  // Numbers drawn at random are said, so that the sheet can be made again.
  if (command.sheetDrawn) std::printf("%s\n", Q(sheet.numbers).toUtf8().constData());
  return 0;
}

std::string WriteSheetPdf(const Sheet& sheet, const QString& path) {
  QSaveFile file(path);
  const auto failed = [&path](const QString& why) {
    return "impossible d'écrire la fiche « " + path.toStdString() + " » : " + why.toStdString() +
           ".";
  };
  if (QFileInfo(path).isDir()) return failed(QStringLiteral("c'est un dossier"));
  // Qt's own reasons are in English; the teacher reads French.
  const auto why = [&path]() {
    const QFileInfo info(path);
    return info.absoluteDir().exists()
               ? QStringLiteral("écriture refusée dans ce dossier, ou disque plein")
               : QStringLiteral("le dossier « %1 » n'existe pas").arg(info.absolutePath());
  };
  if (!file.open(QIODevice::WriteOnly)) return failed(why());
  {
    QPdfWriter writer(&file);
    writer.setResolution(kResolution);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(Q(sheet.title.empty() ? sheet.heading : sheet.title));
    writer.setCreator(QStringLiteral("PARALINE"));
    SheetPainter painter(writer, sheet);
    if (!painter.Paint()) {
      file.cancelWriting();
      return failed(QStringLiteral("le PDF n'a pas pu être dessiné"));
    }
  }
  if (!file.commit()) return failed(why());
  return {};
}

}  // namespace paraline

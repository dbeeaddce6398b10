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
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "kinds/kinds.h"
#include "startup.h"

namespace paraline {

namespace {

// The window's fonts; Comic Neue is the one packaged.
const QStringList kFamilies{QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue")};

// In points: the writer's resolution is 72 dots an inch. The page's print
// (teacher.css) takes the same measures.
constexpr int kResolution = 72;
constexpr qreal kMargin = 40;       // about 14 mm, inside every printer's margins
constexpr qreal kFigureSide = 119;  // 42 mm
// The figure and its statement's column, and the gap to the steps.
constexpr qreal kGivenWidth = 160;
constexpr qreal kColumnGap = 12;
constexpr qreal kStepIndent = 44;
constexpr qreal kText = 10;    // the sheet's text
constexpr qreal kSmall = 8.5;  // instructions and notes
// Ruled lines 8 mm apart, a pupil's handwriting.
constexpr qreal kRuleGap = 22.7;
// A handwritten character, and the room a blank has beyond its characters.
constexpr qreal kHandwritten = 0.8 * kText;
// A fraction's blanks stand above and below the row's own room to write.
constexpr qreal kAboveBar = 13;
constexpr qreal kBelowBar = 8;
// Room around a choice's options, to circle one.
constexpr qreal kAroundOption = 3;

QString Q(const Text& text) {
  return QString::fromStdU32String(text);
}

QFont Font(qreal points, bool bold = false, bool italic = false) {
  QFont font;
  font.setFamilies(kFamilies);
  font.setPointSizeF(points);
  font.setBold(bold);
  font.setItalic(italic);
  // Measured as drawn: at 72 dots an inch hinting would round every advance.
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

qreal BlankWidth(int characters) {
  return (characters + 1) * kHandwritten;
}

// One element of a step's row as laid out: a word, an instruction or an
// option to circle (each kept whole), a blank, a fraction, a box.
struct Token {
  enum { Word, Note, Option, Blank, Fraction, Box } kind;
  QString text;
  qreal width = 0;  // a blank's or fraction's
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
        tokens.push_back({Token::Blank, {}, BlankWidth(piece.characters)});
        break;
      case Piece::Fraction:
        tokens.push_back({Token::Fraction, {}, BlankWidth(piece.characters)});
        break;
      case Piece::Options:
        for (std::size_t i = 0; i < piece.options.size(); ++i) {
          if (i > 0) words(Q(piece.text));
          tokens.push_back({Token::Option, Q(piece.options[i])});
        }
        break;
      case Piece::Box:
        tokens.push_back({Token::Box, {}});
        words(Q(piece.text));
        break;
      case Piece::Note:
        tokens.push_back({Token::Note, Q(piece.text)});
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

  // The exercises one after another, as many a page as fit whole, each page
  // but the first starting with an exercise; then the correction.
  bool Paint() {
    if (!painter_.isActive()) return false;
    painter_.setRenderHint(QPainter::Antialiasing);
    qreal y = Heading(page_.top());
    bool first = true;  // on its page
    constexpr qreal kGap = 16;
    for (const SheetExercise& exercise : sheet_.exercises) {
      draw_ = false;
      const qreal height = Exercise(exercise, 0);
      draw_ = true;
      if (!first && y + kGap + height > page_.bottom()) {
        writer_.newPage();
        y = page_.top();
        first = true;
      } else if (!first) {
        painter_.setPen(QPen(Qt::gray, 0.5, Qt::DashLine));
        painter_.drawLine(QPointF(page_.left(), y + kGap / 2),
                          QPointF(page_.right(), y + kGap / 2));
        y += kGap;
      }
      y = Exercise(exercise, y);
      first = false;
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
    if (draw_) painter_.drawText(area, Qt::TextWordWrap, text);
    return top + used.height();
  }
  qreal Advance(const QString& text, const QFont& font) {
    return QFontMetricsF(font, &writer_).horizontalAdvance(text);
  }
  void Words(const QString& text, const QFont& font, QPointF baseline) {
    if (!draw_) return;
    painter_.setFont(font);
    painter_.setPen(Qt::black);
    painter_.drawText(baseline, text);
  }
  void Dotted(qreal left, qreal right, qreal y) {
    if (!draw_) return;
    painter_.setPen(QPen(Qt::black, 0.6, Qt::DotLine));
    painter_.drawLine(QPointF(left, y), QPointF(right, y));
  }

  // The line for the pupil's name, the sheet's heading and the teacher's title.
  qreal Heading(qreal y) {
    const QFont font = Font(11);
    const qreal baseline = y + 18;
    Words(Q(sheet_.nameLine), font, QPointF(page_.left(), baseline));
    Dotted(page_.left() + Advance(Q(sheet_.nameLine), font) + 6, page_.right(), baseline + 1);
    y = baseline + 14;
    y = Paragraph(Q(sheet_.heading), Font(15, true), page_.left(), y, page_.width());
    if (!sheet_.title.empty())
      y = Paragraph(Q(sheet_.title), Font(13), page_.left(), y, page_.width());
    return y + 10;
  }

  // "Exercice 2" in large print, its number small beside it, and its link, if
  // asked, at the right of the line, or under it when there is no room;
  // returns the bottom.
  qreal ExerciseHeading(const SheetExercise& exercise, qreal y, qreal points, bool link) {
    const QFont large = Font(points, true);
    const QFont small = Font(9);
    const QFontMetricsF metrics(large, &writer_);
    const qreal baseline = y + metrics.ascent();
    Words(Q(exercise.heading), large, QPointF(page_.left(), baseline));
    const qreal x = page_.left() + metrics.horizontalAdvance(Q(exercise.heading)) + 8;
    Words(Q(exercise.reference), small, QPointF(x, baseline));
    y += metrics.height();
    if (!link || exercise.link.empty()) return y;
    const QFont font = Font(kSmall);
    const QString text = Q(exercise.link);
    const qreal width = Advance(text, font);
    if (x + Advance(Q(exercise.reference), small) + 16 + width <= page_.right()) {
      Words(text, font, QPointF(page_.right() - width, baseline));
      return y;
    }
    return Paragraph(text, font, page_.left(), y, page_.width());
  }

  // Ruled lines under their heading; returns the bottom.
  qreal Room(const RuledRoom& room, qreal left, qreal top, qreal width) {
    qreal y = Paragraph(Q(room.heading), Font(kText, true), left, top, width);
    for (int i = 0; i < room.lines; ++i) {
      y += kRuleGap;
      if (draw_) {
        painter_.setPen(QPen(Qt::gray, 0.5));
        painter_.drawLine(QPointF(left, y), QPointF(left + width, y));
      }
    }
    return y + 2;
  }

  // The heading and the instruction; the figure with its note, the statement
  // and the room to work out a length, the steps beside them; the room for
  // the proof across. Returns the bottom; draws only when draw_.
  qreal Exercise(const SheetExercise& exercise, qreal top) {
    qreal y = ExerciseHeading(exercise, top, 20, true) + 2;
    y = Paragraph(Q(sheet_.instruction), Font(kText, false, true), page_.left(), y, page_.width()) +
        6;
    if (draw_) {
      DrawFigure(painter_, exercise.figure, QRectF(page_.left(), y, kFigureSide, kFigureSide));
    }
    qreal given = y + kFigureSide + 2;
    given = Paragraph(Q(sheet_.figureNote), Font(kSmall, false, true), page_.left(), given,
                      kGivenWidth) +
            6;
    for (const Text& line : exercise.statement) {
      given = Paragraph(Q(line), Font(kText), page_.left(), given, kGivenWidth) + 2;
    }
    given =
        Paragraph(Q(exercise.question), Font(kText, true), page_.left(), given + 3, kGivenWidth);
    given = Room(sheet_.working, page_.left(), given + 10, kGivenWidth);
    const qreal steps = page_.left() + kGivenWidth + kColumnGap;
    qreal row = y;
    for (const SkeletonStep& step : exercise.steps) {
      bool first = true;
      for (const SkeletonLine& line : step.lines) {
        const auto [bottom, baseline] = Row(line, row, steps + kStepIndent);
        // On the first line's baseline.
        if (first) Words(Q(step.heading), Font(kText, true), QPointF(steps, baseline));
        first = false;
        row = bottom;
      }
      row += 3;
    }
    return Room(sheet_.proof, page_.left(), std::max(given, row) + 10, page_.width());
  }

  struct Placed {
    const Token* token;
    qreal x;
  };
  // A step's row, wrapped at the page's width: its bottom and its first
  // line's baseline. A line with a fraction is higher, its words on the bar.
  std::pair<qreal, qreal> Row(const SkeletonLine& line, qreal top, qreal left) {
    const QFont font = Font(kText);
    const QFont note = Font(kSmall, false, true);
    const QFontMetricsF metrics(font, &writer_);
    const QFontMetricsF noteMetrics(note, &writer_);
    // Room to write by hand.
    const qreal height = metrics.height() + 10;
    const qreal space = metrics.horizontalAdvance(QLatin1Char(' '));
    const std::vector<Token> tokens = Tokens(line);
    std::vector<std::vector<Placed>> lines(1);
    qreal x = left;
    for (const Token& token : tokens) {
      const qreal width = token.kind == Token::Word   ? metrics.horizontalAdvance(token.text)
                          : token.kind == Token::Note ? noteMetrics.horizontalAdvance(token.text)
                          : token.kind == Token::Option
                              ? metrics.horizontalAdvance(token.text) + 2 * kAroundOption
                          : token.kind == Token::Box ? metrics.ascent() * 0.8
                                                     : token.width;
      if (x > left && x + width > page_.right()) {
        x = left;
        lines.emplace_back();
      }
      lines.back().push_back({&token, x});
      x += width + space;
    }
    qreal y = top;
    qreal firstBaseline = 0;
    for (const std::vector<Placed>& placed : lines) {
      const bool fraction = std::any_of(placed.begin(), placed.end(), [](const Placed& p) {
        return p.token->kind == Token::Fraction;
      });
      const qreal baseline = y + metrics.ascent() + 3 + (fraction ? kAboveBar : 0);
      if (firstBaseline == 0) firstBaseline = baseline;
      for (const Placed& p : placed) {
        const Token& token = *p.token;
        switch (token.kind) {
          case Token::Word:
            Words(token.text, font, QPointF(p.x, baseline));
            break;
          case Token::Note:
            Words(token.text, note, QPointF(p.x, baseline));
            break;
          case Token::Option:
            Words(token.text, font, QPointF(p.x + kAroundOption, baseline));
            break;
          case Token::Blank:
            Dotted(p.x, p.x + token.width, baseline + 2);
            break;
          case Token::Fraction: {
            // The bar on the words' middle; the numerator written on its
            // dots just above it, the denominator under it, over its dots.
            const qreal bar = baseline - metrics.xHeight() / 2;
            Dotted(p.x, p.x + token.width, bar - 5);
            Dotted(p.x, p.x + token.width, bar + height - 6);
            if (draw_) {
              painter_.setPen(QPen(Qt::black, 0.8));
              painter_.drawLine(QPointF(p.x, bar), QPointF(p.x + token.width, bar));
            }
            break;
          }
          case Token::Box:
            if (draw_) {
              const qreal side = metrics.ascent() * 0.8;
              painter_.setPen(QPen(Qt::black, 0.8));
              painter_.drawRect(QRectF(p.x, baseline - side, side, side));
            }
            break;
        }
      }
      y += height + (fraction ? kAboveBar + kBelowBar : 0);
    }
    return {y, firstBaseline};
  }

  // From a new page: each exercise's worked solution, as many a page as fit.
  void Correction() {
    writer_.newPage();
    qreal y = Paragraph(Q(sheet_.correctionHeading), Font(20, true), page_.left(), page_.top(),
                        page_.width());
    if (!sheet_.title.empty())
      y = Paragraph(Q(sheet_.title), Font(12), page_.left(), y, page_.width());
    y = Paragraph(Q(sheet_.numbers), Font(kText), page_.left(), y, page_.width()) + 10;
    for (const SheetExercise& exercise : sheet_.exercises) {
      draw_ = false;
      const qreal needed = Solution(exercise, 0);
      draw_ = true;
      if (y + needed > page_.bottom()) {
        writer_.newPage();
        y = page_.top();
      }
      y = Solution(exercise, y) + 10;
    }
  }
  qreal Solution(const SheetExercise& exercise, qreal y) {
    y = ExerciseHeading(exercise, y, 15, false) + 2;
    for (const SolutionLine& line : exercise.solution.lines) {
      y = Paragraph(Q(line.shown), Font(11), page_.left(), y, page_.width()) + 3;
    }
    return y;
  }

  QPdfWriter& writer_;
  const Sheet& sheet_;
  QPainter painter_;
  QRectF page_;
  bool draw_ = true;  // false: only measured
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
  const Sheet sheet = SheetOf(command.sheetExercises, AllKinds(),
                              QString::fromLocal8Bit(command.title.c_str()).toStdU32String(),
                              QString::fromLocal8Bit(command.address.c_str()).toStdU32String(),
                              command.withoutHelp);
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

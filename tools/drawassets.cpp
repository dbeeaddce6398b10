// Draws PARALINE's pictures: the two figures and the mascot as 1-bit
// black-on-white PNG files, and the icon, smoothed on a transparent ground, at
// each size the desktop and the browsers ask for. Run it through the build's
// redraw-assets target, which writes into assets/.
//
// The figures are the core's geometry (kinds/parallel_lines/figure.cpp), whose
// points the window's point letters are placed for.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>
#include <cstdio>

#include "kinds/kinds.h"
#include "tutor/mascot.h"

namespace {

constexpr int kFigureSide = 400;

QImage Blank(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

QPen Pen(qreal width) {
  return QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap);
}

void Cross(QPainter& painter, QPointF at, qreal arm) {
  painter.drawLine(at + QPointF(-arm, -arm), at + QPointF(arm, arm));
  painter.drawLine(at + QPointF(-arm, arm), at + QPointF(arm, -arm));
}

// A figure as the core draws it, on the bitmap's square of the unit box; the
// letters are the window's labels, not drawn here.
QImage Figure(const paraline::Drawing& drawing) {
  const qreal scale = kFigureSide / (1 - 2 * paraline::kBitmapInset);
  const auto at = [scale](paraline::Spot spot) {
    return QPointF((spot.x - paraline::kBitmapInset) * scale,
                   (spot.y - paraline::kBitmapInset) * scale);
  };
  QImage image = Blank(kFigureSide, kFigureSide);
  QPainter painter(&image);
  painter.setPen(Pen(drawing.lineWidth * scale));
  for (const paraline::Stroke& line : drawing.lines) painter.drawLine(at(line.from), at(line.to));
  painter.setPen(Pen(drawing.crossWidth * scale));
  for (const paraline::Spot& point : drawing.points)
    Cross(painter, at(point), drawing.crossArm * scale);
  return image;
}

// A speech bubble in the upper left whose tail points at a small smiling
// triangle in the lower right corner.
QImage Mascot() {
  const paraline::MascotDrawing& m = paraline::kMascot;
  const auto at = [](paraline::Spot spot) { return QPointF(spot.x, spot.y); };
  QImage image = Blank(static_cast<int>(m.width), static_cast<int>(m.height));
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(Pen(m.lineWidth));
  QPainterPath bubble;
  bubble.addRoundedRect(QRectF(at(m.bubbleCorner), QSizeF(m.bubbleWidth, m.bubbleHeight)),
                        m.bubbleRadius, m.bubbleRadius);
  QPainterPath tail;
  tail.addPolygon(QPolygonF({at(m.tail[0]), at(m.tail[1]), at(m.tail[2])}));
  tail.closeSubpath();
  painter.drawPath(bubble.united(tail));
  painter.drawPolygon(QPolygonF({at(m.face[0]), at(m.face[1]), at(m.face[2])}));
  painter.setBrush(Qt::black);
  for (const paraline::Spot eye : m.eyes) painter.drawEllipse(at(eye), m.eyeRadius, m.eyeRadius);
  painter.setBrush(Qt::NoBrush);
  painter.drawArc(QRectF(at(m.smileCorner), QSizeF(m.smileWidth, m.smileHeight)),
                  static_cast<int>(m.smileStart * 16), static_cast<int>(m.smileSpan * 16));
  return image;
}

// Two secant lines cut by two parallels, in the spirit of the exercise, on a
// 32-unit grid: a painter scaled to it draws the same picture at every size.
void IconLines(QPainter& painter) {
  painter.setPen(Pen(2));
  painter.drawLine(QPointF(3, 3), QPointF(29, 20));
  painter.drawLine(QPointF(3, 3), QPointF(8, 29));
  painter.drawLine(QPointF(6, 17), QPointF(17, 11));
  painter.drawLine(QPointF(8, 29), QPointF(29, 20));
}

QImage Transparent(int side) {
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

// The lines on a sheet of paper with rounded corners, the rest transparent:
// black lines alone would vanish on a dark panel or launcher.
QImage Icon(int side) {
  QImage image = Transparent(side);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(side / 32.0, side / 32.0);
  painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
  painter.setBrush(Qt::white);
  painter.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 5, 5);
  // Shrunk a little about the centre, so that the lines' ends clear the
  // rounded corners.
  painter.translate(16, 16);
  painter.scale(0.8, 0.8);
  painter.translate(-16, -16);
  IconLines(painter);
  return image;
}

// For a home screen that cuts its own shape out of the icon: paper to every
// edge, and the lines inside the central 60 %, which every mask leaves.
QImage MaskableIcon(int side) {
  QImage image = Blank(side, side);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(side * 0.2, side * 0.2);
  painter.scale(side * 0.6 / 32, side * 0.6 / 32);
  IconLines(painter);
  return image;
}

// quality as QImage::save has it: 0 is the smallest file, -1 the default.
bool Write(const QImage& image, const QString& folder, const QString& name, int quality = -1) {
  const QString path = folder + QLatin1Char('/') + name;
  if (!image.save(path, "PNG", quality)) {
    std::fprintf(stderr, "drawassets: cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

bool SaveOneBit(const QImage& image, const QString& folder, const QString& name) {
  return Write(image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither), folder, name);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fputs("usage: drawassets FOLDER\n", stderr);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  const QString folder = QString::fromLocal8Bit(argv[1]);
  bool saved = true;
  // Every kind's figures, as its pictures name them.
  for (const paraline::ExerciseKind* kind : paraline::AllKinds()) {
    for (const paraline::ControlRow& row : kind->Controls()) {
      if (row.role != paraline::Role::Figure) continue;
      const QString name = QString::fromUtf8(row.picture.data(), qsizetype(row.picture.size()));
      saved = saved && SaveOneBit(Figure(kind->Picture(row.number)), folder, name + ".png");
    }
  }
  saved = saved && SaveOneBit(Mascot(), folder, QStringLiteral("mascot.png")) &&
          Write(MaskableIcon(512), folder, QStringLiteral("icons/maskable-512.png"), 0);
  // The desktop's icon theme sizes, the window's, the browser tab's and the
  // home screens'.
  for (int side : {16, 24, 32, 48, 64, 128, 192, 256, 512}) {
    saved = saved && Write(Icon(side), folder, QStringLiteral("icons/%1.png").arg(side), 0);
  }
  return saved ? 0 : 1;
}

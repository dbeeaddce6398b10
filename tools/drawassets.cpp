// Draws PARALINE's pictures as 1-bit black-on-white PNG files: the two
// figures, the mascot and the window icon. Run it through the build's
// redraw-assets target, which writes into assets/.
//
// The point coordinates are those the window's point letters are placed for:
// move a point here and its letter no longer stands beside it.
#include <QGuiApplication>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>
#include <cstdio>

namespace {

constexpr int kFigureSide = 400;
constexpr qreal kLineWidth = 4;

QImage Blank(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

QPen Pen(qreal width) {
  return QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap);
}

// A line from a to b, continued a little past both ends.
void Overshooting(QPainter& painter, QPointF a, QPointF b, qreal overshoot) {
  QLineF line(a, b);
  const QPointF step = (b - a) / line.length() * overshoot;
  painter.drawLine(a - step, b + step);
}

void Cross(QPainter& painter, QPointF at) {
  constexpr qreal arm = 7;
  painter.drawLine(at + QPointF(-arm, -arm), at + QPointF(arm, arm));
  painter.drawLine(at + QPointF(-arm, arm), at + QPointF(arm, -arm));
}

// The point of the line through from and to whose ordinate (or abscissa) is given.
QPointF AtY(QPointF from, QPointF to, qreal y) {
  return from + (to - from) * ((y - from.y()) / (to.y() - from.y()));
}
QPointF AtX(QPointF from, QPointF to, qreal x) {
  return from + (to - from) * ((x - from.x()) / (to.x() - from.x()));
}

// P0 is the vertex; P1 and P3 lie down to the right, P2 and P4 straight down.
QImage FigureOne() {
  QImage image = Blank(kFigureSide, kFigureSide);
  QPainter painter(&image);
  painter.setPen(Pen(kLineWidth));
  const QPointF p0(17, 34), p3(390, 260), p4(35, 385);
  const QPointF p1 = AtX(p0, p3, 238);
  const QPointF p2 = AtY(p0, p4, 243);
  painter.drawLine(p0, p3);
  painter.drawLine(p0, p4);
  Overshooting(painter, p2, p1, 12);
  Overshooting(painter, p4, p3, 12);
  painter.setPen(Pen(3));
  for (QPointF point : {p0, p1, p2, p3, p4}) Cross(painter, point);
  return image;
}

// P0 lies between: P1, P0, P3 on one line and P2, P0, P4 on the other.
QImage FigureTwo() {
  QImage image = Blank(kFigureSide, kFigureSide);
  QPainter painter(&image);
  painter.setPen(Pen(kLineWidth));
  const QPointF p1(15, 38), p3(388, 300), p2(135, 15), p4(22, 384);
  QPointF p0;
  QLineF(p1, p3).intersects(QLineF(p2, p4), &p0);
  painter.drawLine(p1, p3);
  painter.drawLine(p2, p4);
  painter.drawLine(p1, p2);
  painter.drawLine(p3, p4);
  painter.setPen(Pen(3));
  for (QPointF point : {p0, p1, p2, p3, p4}) Cross(painter, point);
  return image;
}

// A speech bubble in the upper left whose tail points at a small smiling
// triangle in the lower right corner.
QImage Mascot() {
  QImage image = Blank(250, 210);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(Pen(3));
  QPainterPath bubble;
  bubble.addRoundedRect(QRectF(4, 4, 186, 132), 28, 28);
  QPainterPath tail;
  tail.addPolygon(QPolygonF({QPointF(138, 126), QPointF(172, 118), QPointF(200, 166)}));
  tail.closeSubpath();
  painter.drawPath(bubble.united(tail));
  const QPolygonF triangle({QPointF(222, 152), QPointF(247, 206), QPointF(197, 206)});
  painter.drawPolygon(triangle);
  painter.setBrush(Qt::black);
  painter.drawEllipse(QPointF(215, 181), 2.5, 2.5);
  painter.drawEllipse(QPointF(229, 181), 2.5, 2.5);
  painter.setBrush(Qt::NoBrush);
  painter.drawArc(QRectF(213, 184, 18, 12), 200 * 16, 140 * 16);
  return image;
}

// Two secant lines cut by two parallels, in the spirit of the exercise. Drawn
// on a 32-unit grid and scaled, so every size shows the same picture.
QImage Icon(int side) {
  QImage image = Blank(side, side);
  QPainter painter(&image);
  painter.scale(side / 32.0, side / 32.0);
  painter.setPen(QPen(Qt::black, 2));
  painter.drawLine(QPointF(3, 3), QPointF(29, 20));
  painter.drawLine(QPointF(3, 3), QPointF(8, 29));
  painter.drawLine(QPointF(6, 17), QPointF(17, 11));
  painter.drawLine(QPointF(8, 29), QPointF(29, 20));
  return image;
}

bool Save(const QImage& image, const QString& folder, const QString& name) {
  const QString path = folder + QLatin1Char('/') + name;
  const QImage mono = image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
  if (!mono.save(path, "PNG")) {
    std::fprintf(stderr, "drawassets: cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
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
  bool saved = Save(FigureOne(), folder, QStringLiteral("figure1.png")) &&
               Save(FigureTwo(), folder, QStringLiteral("figure2.png")) &&
               Save(Mascot(), folder, QStringLiteral("mascot.png")) &&
               Save(Icon(32), folder, QStringLiteral("icon.png"));
  // The desktop's icon theme sizes.
  for (int side : {16, 24, 32, 48, 64, 128, 256}) {
    saved = saved && Save(Icon(side), folder, QStringLiteral("icons/%1.png").arg(side));
  }
  return saved ? 0 : 1;
}

#include "figure.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

namespace paraline {
namespace {

// Worked out on the window's 400-unit bitmaps, whose letters were placed for
// these points; a margin round them holds the letters.
constexpr double kSide = 400;
constexpr double kMargin = kSide * kBitmapInset / (1 - 2 * kBitmapInset);
constexpr double kBox = kSide + 2 * kMargin;
constexpr double kLineWidth = 4;
constexpr double kCrossArm = 7;
constexpr double kCrossWidth = 3;
constexpr double kLetterSize = 30;
// A letter's box is its font's whole line, ascent and descent, which some
// browsers measure up to 1.4 times the font's size.
constexpr double kLetterRoom = 0.7;
// Room left between a letter and a cross or a line.
constexpr double kClearance = 3;

Spot operator+(Spot a, Spot b) {
  return {a.x + b.x, a.y + b.y};
}
Spot operator-(Spot a, Spot b) {
  return {a.x - b.x, a.y - b.y};
}
Spot operator*(Spot a, double k) {
  return {a.x * k, a.y * k};
}
double Length(Spot a) {
  return std::hypot(a.x, a.y);
}

// The point of the line through from and to whose ordinate (or abscissa) is given.
Spot AtY(Spot from, Spot to, double y) {
  return from + (to - from) * ((y - from.y) / (to.y - from.y));
}
Spot AtX(Spot from, Spot to, double x) {
  return from + (to - from) * ((x - from.x) / (to.x - from.x));
}

// A line from a to b, continued a little past both ends.
Stroke Overshooting(Spot a, Spot b, double overshoot) {
  const Spot step = (b - a) * (overshoot / Length(b - a));
  return {a - step, b + step};
}

Spot Crossing(Stroke one, Stroke other) {
  const Spot r = one.to - one.from;
  const Spot s = other.to - other.from;
  const Spot q = other.from - one.from;
  const double t = (q.x * s.y - q.y * s.x) / (r.x * s.y - r.y * s.x);
  return one.from + r * t;
}

// Whether a stroke passes through the square of half side h about centre
// (Liang-Barsky clipping).
bool Crosses(Stroke stroke, Spot centre, double h) {
  const Spot d = stroke.to - stroke.from;
  double enter = 0;
  double leave = 1;
  const double p[] = {-d.x, d.x, -d.y, d.y};
  const double q[] = {stroke.from.x - (centre.x - h), (centre.x + h) - stroke.from.x,
                      stroke.from.y - (centre.y - h), (centre.y + h) - stroke.from.y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
    } else {
      const double t = q[i] / p[i];
      if (p[i] < 0) {
        enter = std::max(enter, t);
      } else {
        leave = std::min(leave, t);
      }
    }
  }
  return enter <= leave;
}

// The directions (angles) in which lines leave a point.
std::vector<double> Rays(Spot point, const std::vector<Stroke>& lines) {
  std::vector<double> rays;
  for (const Stroke& line : lines) {
    const Spot d = line.to - line.from;
    const Spot v = point - line.from;
    const double across = std::abs(d.x * v.y - d.y * v.x) / Length(d);
    if (across > 0.5) continue;
    for (Spot end : {line.from, line.to}) {
      if (Length(end - point) > 1) rays.push_back(std::atan2(end.y - point.y, end.x - point.x));
    }
  }
  std::sort(rays.begin(), rays.end());
  return rays;
}

// Where a point's letter stands: along the middle of the widest angle the
// lines leave free about the point, as close as it may be without touching
// any cross or line, inside the box.
Spot LetterPlace(Spot point, const std::array<Spot, 5>& points, const std::vector<Stroke>& lines) {
  const std::vector<double> rays = Rays(point, lines);
  double best = 0;
  double widest = -1;
  for (std::size_t i = 0; i < rays.size(); ++i) {
    const double next = i + 1 < rays.size() ? rays[i + 1] : rays[0] + 2 * std::numbers::pi;
    if (next - rays[i] > widest) {
      widest = next - rays[i];
      best = (rays[i] + next) / 2;
    }
  }
  const Spot direction{std::cos(best), std::sin(best)};
  const double h = kLetterRoom * kLetterSize + kClearance;
  const double low = -kMargin + h;
  const double high = kSide + kMargin - h;
  // Clear of the cross first, then of the lines.
  const double along = std::max(std::abs(direction.x), std::abs(direction.y));
  for (double r = (kCrossArm + h) / along;; r += 0.5) {
    Spot at = point + direction * r;
    at = {std::clamp(at.x, low, high), std::clamp(at.y, low, high)};
    const bool clear = std::all_of(points.begin(), points.end(),
                                   [&](Spot cross) {
                                     return std::max(std::abs(at.x - cross.x),
                                                     std::abs(at.y - cross.y)) >= kCrossArm + h;
                                   }) &&
                       std::none_of(lines.begin(), lines.end(),
                                    [&](const Stroke& line) { return Crosses(line, at, h); });
    if (clear || r > kSide) return at;
  }
}

// Figure 1: P0 is the vertex; P1 and P3 lie down to the right, P2 and P4
// straight down.
void FigureOne(std::array<Spot, 5>& p, std::vector<Stroke>& lines) {
  p[0] = {17, 34};
  p[3] = {390, 260};
  p[4] = {35, 385};
  p[1] = AtX(p[0], p[3], 238);
  p[2] = AtY(p[0], p[4], 243);
  lines = {{p[0], p[3]}, {p[0], p[4]}, Overshooting(p[2], p[1], 12), Overshooting(p[4], p[3], 12)};
}

// Figure 2: P0 lies between, P1, P0, P3 on one line and P2, P0, P4 on the other.
void FigureTwo(std::array<Spot, 5>& p, std::vector<Stroke>& lines) {
  p[1] = {15, 38};
  p[3] = {388, 300};
  p[2] = {135, 15};
  p[4] = {22, 384};
  p[0] = Crossing({p[1], p[3]}, {p[2], p[4]});
  lines = {{p[1], p[3]}, {p[2], p[4]}, {p[1], p[2]}, {p[3], p[4]}};
}

Spot Unit(Spot at) {
  return {(at.x + kMargin) / kBox, (at.y + kMargin) / kBox};
}

}  // namespace

Drawing ParallelLinesFigure(int figure, const std::array<char32_t, 5>& letters) {
  std::array<Spot, 5> points;
  std::vector<Stroke> lines;
  if (figure == 2) {
    FigureTwo(points, lines);
  } else {
    FigureOne(points, lines);
  }
  Drawing drawing;
  drawing.lineWidth = kLineWidth / kBox;
  drawing.crossArm = kCrossArm / kBox;
  drawing.crossWidth = kCrossWidth / kBox;
  drawing.letterSize = kLetterSize / kBox;
  for (const Stroke& line : lines) drawing.lines.push_back({Unit(line.from), Unit(line.to)});
  for (std::size_t i = 0; i < points.size(); ++i) {
    drawing.points.push_back(Unit(points[i]));
    drawing.labels.push_back({Unit(LetterPlace(points[i], points, lines)), Text(1, letters[i])});
  }
  return drawing;
}

int PointOnLabel(int figure, int label) {
  // Which label stands beside each point P0 to P4, by figure.
  constexpr int kLetterLabels[2][5] = {{1, 2, 3, 4, 5}, {7, 1, 6, 4, 5}};
  const auto& labels = kLetterLabels[figure - 1];
  const auto* found = std::find(std::begin(labels), std::end(labels), label);
  return found == std::end(labels) ? -1 : static_cast<int>(found - std::begin(labels));
}

bool ShowsOnFigure(int figure, const ControlRow& row) {
  switch (row.shows) {
    case Shows::Figure:
      return figure == row.number;
    case Shows::Letter:
      return PointOnLabel(figure, row.number) >= 0;
    default:
      return true;
  }
}

}  // namespace paraline

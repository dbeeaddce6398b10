// A figure as plain geometry, for any face to draw at any size: the window's
// painter, the page's SVG, the printed sheet. Everything is in a unit box:
// x from 0 (left) to 1 (right), y from 0 (top) to 1 (bottom).
#pragma once

#include <vector>

#include "numbers.h"

namespace paraline {

struct Spot {
  double x = 0;
  double y = 0;
};

// A straight line drawn from one end to the other.
struct Stroke {
  Spot from;
  Spot to;
};

// A letter naming a point, centred on at both ways.
struct Lettering {
  Spot at;
  Text text;
};

struct Drawing {
  std::vector<Stroke> lines;  // drawn lineWidth wide, with round ends
  // Each point is a cross: two diagonal strokes crossArm long on each side
  // of it (so within the square at ± crossArm), crossWidth wide.
  std::vector<Spot> points;
  // In letters letterSize high (the font's size). Everything else stays out
  // of the square at ± 0.7 letterSize about each label's place: the
  // letter's whole line box, whatever the font's ascent and descent.
  std::vector<Lettering> labels;
  double lineWidth = 0;
  double crossArm = 0;
  double crossWidth = 0;
  double letterSize = 0;
};

}  // namespace paraline

// The mascot as plain geometry, in a 250 x 210 box, y downwards: a speech
// bubble in the upper left whose tail points at a small smiling triangle, the
// face, in the lower right corner. Each face draws it: the window's picture
// (tools/drawassets.cpp), and the page's band, where the face alone stands
// beside the words.
#pragma once

#include <array>

#include "drawing.h"

namespace paraline {

struct MascotDrawing {
  double width = 0;
  double height = 0;
  // The bubble: a rounded rectangle, and its tail's three corners.
  Spot bubbleCorner;
  double bubbleWidth = 0;
  double bubbleHeight = 0;
  double bubbleRadius = 0;
  std::array<Spot, 3> tail;
  // The face: a triangle, two filled eyes, and a smile, the arc of the
  // ellipse in its box from smileStart degrees on for smileSpan degrees
  // (counter-clockwise from three o'clock, y up, as a painter's arcs go).
  std::array<Spot, 3> face;
  std::array<Spot, 2> eyes;
  double eyeRadius = 0;
  Spot smileCorner;
  double smileWidth = 0;
  double smileHeight = 0;
  double smileStart = 0;
  double smileSpan = 0;
  double lineWidth = 0;
};

inline constexpr MascotDrawing kMascot{
    .width = 250,
    .height = 210,
    .bubbleCorner = {4, 4},
    .bubbleWidth = 186,
    .bubbleHeight = 132,
    .bubbleRadius = 28,
    .tail = {{{138, 126}, {172, 118}, {200, 166}}},
    .face = {{{222, 152}, {247, 206}, {197, 206}}},
    .eyes = {{{215, 181}, {229, 181}}},
    .eyeRadius = 2.5,
    .smileCorner = {213, 184},
    .smileWidth = 18,
    .smileHeight = 12,
    .smileStart = 200,
    .smileSpan = 140,
    .lineWidth = 3,
};

}  // namespace paraline

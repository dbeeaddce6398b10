// The controls of the exercise screen, as every face lays them out: what each
// one is, where it stands on the 920 x 620 design area, its fixed text and the
// name a screen reader gives it, and when it shows. A face builds its controls
// from this table and names each one by its design name.
#pragma once

#include <array>
#include <string_view>

namespace paraline {

enum class Kind { Picture, Label, FractionBar, Field, Button, Combo, Radio };

// When a control shows; the tutoring session decides the rest (see View).
enum class Shows {
  Always,
  WithExercise,  // from the first exercise on
  Figure1,       // the drawing of an exercise with P0 at the vertex
  Figure2,       // the drawing of an exercise with P0 between the points
  Letter,        // a point letter: unless the figure on screen leaves it out
  Mascot,        // with a message
  StepRow,       // with its step's answer row
  StepButton,    // a step's "valider", until its answer is accepted
  Choice,        // the two choices about the converse
};

// One control. A label with no size takes the size of its text; fontPixels 0
// keeps the window's font. The accessible name tells a screen reader what an
// empty field is for; a control without one is read by its text. number is the
// control's own number in its family (Edit7 is field 7, Noms3 letter label 3,
// Button0, the validate button of step 1, is button 1); step is the answer row it belongs to.
struct ControlRow {
  Kind kind;
  std::string_view name;
  int x, y, width, height;
  std::u32string_view text;
  int fontPixels;
  std::u32string_view accessibleName;
  Shows shows;
  int number;
  int step;
};

// The design area that the controls are laid out on; a little larger than
// their extent so that none is cut.
inline constexpr int kDesignWidth = 920;
inline constexpr int kDesignHeight = 620;
inline constexpr int kFontPixels = 16;

// In stacking order: a later control is drawn over an earlier one.
extern const std::array<ControlRow, 75> kControls;

// Tab moves through the visible controls in this order.
extern const std::array<std::string_view, 37> kFocusOrder;

// The row of a design name; nullptr for none.
const ControlRow* FindControl(std::string_view name);

}  // namespace paraline

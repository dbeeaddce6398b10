// The controls of the exercise screen, as every face builds them: what each
// one is, its fixed text, the name a screen reader gives it, when it shows and
// what an answer field takes. A face builds its controls from this table,
// names each one by its design name, and lays them out its own way (the
// window's design is in design_layout.h).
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

// What an answer field or list takes, so that a face can offer the right
// keyboard: capitals for names, digits for numbers.
enum class Takes {
  Nothing,      // not an answer
  PointLetter,  // one capital letter: "D"
  SegmentName,  // two capital letters: "DH"
  LineName,     // a line: "(HO)"
  WholeNumber,  // digits: "57792"
  ListItem,     // an item of its list, typed or picked: "≠", "ne sont pas"
};

// One control. The accessible name tells a screen reader what an
// empty field is for; a control without one is read by its text. number is the
// control's own number in its family (Edit7 is field 7, Noms3 letter label 3,
// Button0, the validate button of step 1, is button 1); step is the answer row it belongs to.
struct ControlRow {
  Kind kind;
  std::string_view name;
  std::u32string_view text;
  std::u32string_view accessibleName;
  Shows shows;
  int number;
  int step;
  Takes takes;
};

// The text size of every face, in CSS or device-independent pixels.
inline constexpr int kFontPixels = 16;

// In stacking order: a later control is drawn over an earlier one.
extern const std::array<ControlRow, 75> kControls;

// Tab moves through the visible controls in this order.
extern const std::array<std::string_view, 37> kFocusOrder;

// The drawing a picture shows, by the name of its file in assets/ without
// ".png" ("figure1", "figure2", "mascot"); empty for any other control.
std::string_view DrawingOf(const ControlRow& row);

// The answer field that also says the statement, the lengths and the figure in
// words, for a pupil who cannot see them: the first one an exercise focuses.
inline constexpr std::string_view kStatementField = "Edit1";

// The row of a design name; nullptr for none.
const ControlRow* FindControl(std::string_view name);

// The entry of a table of named things (controls, places) that has a name;
// nullptr for none.
template <typename Entry, std::size_t N>
const Entry* FindNamed(const std::array<Entry, N>& table, std::string_view name) {
  for (const Entry& entry : table) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

}  // namespace paraline

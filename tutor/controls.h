// The controls of an exercise screen, as every face builds them: what each one
// is, what it is for, its fixed text, the name a screen reader gives it, when
// it shows and what an answer takes. A face builds its controls from its
// kind's table, names each one by its design name, and lays them out its own
// way; code asks for a control by its role, never by its name.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace paraline {

// What a control is on screen.
// A panel is a block of text of its own, with a heading: the worked solution.
enum class Widget { Picture, Label, FractionBar, Field, Button, List, Choice, Panel };

// What a control is for; the session gives each role its meaning, the same on
// every face.
enum class Role {
  NewExercise,  // a new exercise
  Quit,         // the end of the session
  Validate,     // a step's "valider"
  Answer,       // a field or list of a step's row
  Caption,      // a fixed text
  Choice,       // one of the choices; number says which
  Figure,       // a drawing of the exercise
  Letter,       // a point's letter on the drawing
  Statement,    // a line of the exercise's statement; number says which
  Mascot,       // the mascot, shown while it speaks
  Message,      // what the mascot says
  LeadIn,       // words that an accepted answer writes
  Hint,         // the next hint for the stage at hand
  Correction,   // the worked solution shown
  Solution,     // the worked solution
};

// When a control shows; the tutoring session decides the rest (see View).
enum class Shows {
  Always,
  WithExercise,       // from the first exercise on
  Figure,             // a drawing of the kind: the kind says which exercise shows which
  Letter,             // a point letter: unless the drawing on screen leaves it out
  Mascot,             // with a message
  StepRow,            // with its step's answer row
  StepButton,         // a step's "valider", until its answer is accepted
  Choice,             // the choices
  Unfinished,         // while an exercise is on screen and not finished
  CorrectionOffered,  // once finished, or once the last hint of a stage is given
  CorrectionShown,    // once asked for, until a new exercise
};

// What an answer field or list takes, so that a face can offer the right
// keyboard: capitals for names, digits for numbers.
enum class Takes {
  Nothing,       // not an answer
  PointLetter,   // one capital letter: "D"
  SegmentName,   // two capital letters: "DH"
  LineName,      // a line: "(HO)"
  WholeNumber,   // digits: "57792"
  Decimal,       // a number with a decimal comma: "5,4"
  LengthOrName,  // a length's value or a segment's name: "4,2", "AN"
  ListItem,      // an item of its list, typed or picked: "≠", "ne sont pas"
};

// One control. The accessible name tells a screen reader what an empty field
// is for; a control without one is read by its text. number is the control's
// own number in its family, as the kind counts them; step is the answer row it
// belongs to, 0 for none.
struct ControlRow {
  Widget widget;
  std::string_view name;
  Role role;
  std::u32string_view text;
  std::u32string_view accessibleName;
  Shows shows;
  int number;
  int step;
  Takes takes;
  // A picture's drawing, by the name of its file in assets/ without ".png".
  std::string_view picture = {};
};

// A table of controls, in stacking order: a later control is drawn over an
// earlier one.
using ControlTable = std::span<const ControlRow>;

// The text size of every face, in CSS or device-independent pixels.
inline constexpr int kFontPixels = 16;

// The index of a row of a table.
inline std::size_t IndexOf(ControlTable table, const ControlRow& row) {
  return static_cast<std::size_t>(&row - table.data());
}

// The index of the first control of a role (and of a step, a number, when
// given), or -1 for none.
int FindRole(ControlTable table, Role role, int step = -1, int number = -1);

// The drawing a picture shows, by the name of its file in assets/ without
// ".png" ("figure1", "mascot"); empty for any other control.
inline std::string_view DrawingOf(const ControlRow& row) {
  return row.widget == Widget::Picture ? row.picture : std::string_view{};
}

// The answer field that also says the statement, the lengths and the figure in
// words, for a pupil who cannot see them: the first answer of the first step.
bool CarriesStatement(ControlTable table, const ControlRow& row);

// What widgets, roles, showing rules and answers are called outside the
// program (the page's table): "list", "new-exercise", "row", "segment".
std::u32string_view NameOf(Widget widget);
std::u32string_view NameOf(Role role);
std::u32string_view NameOf(Shows shows);
std::u32string_view NameOf(Takes takes);

// The entry of a table of named things (controls, places) that has a name;
// nullptr for none.
template <typename Range>
auto FindNamed(const Range& table, std::string_view name) -> decltype(&*std::begin(table)) {
  for (const auto& entry : table) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

}  // namespace paraline

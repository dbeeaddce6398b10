/*
 * Looks up rows of a control table and gives the outside names of the control enumerations.
 * FindRole scans in table order and returns the first match's index, and CarriesStatement builds
 * on it. The NameOf overloads map each enumerator to a word that is unique within its enumeration
 * but shared across them ("choice", "figure", "button").
 */
#include "controls.h"

namespace paraline {

// A negative step or number matches any. The index comes from the row's address in the table's
// storage, so the first match in stacking order wins.
int FindRole(ControlTable table, Role role, int step, int number) {
  for (const ControlRow& row : table) {
    if (row.role == role && (step < 0 || row.step == step) &&
        (number < 0 || row.number == number)) {
      return static_cast<int>(IndexOf(table, row));
    }
  }
  return -1;
}

bool CarriesStatement(ControlTable table, const ControlRow& row) {
  const int first = FindRole(table, Role::Answer, 1);
  // Compared by address, so row must be an element of this very table; a copy of the first answer
  // row, equal in every field, does not count.
  return first >= 0 && &table[static_cast<std::size_t>(first)] == &row;
}

// What each is called outside the program: in the page, in its tests.
std::u32string_view NameOf(Widget widget) {
  switch (widget) {
    case Widget::Picture:
      return U"picture";
    case Widget::Label:
      return U"label";
    case Widget::FractionBar:
      return U"bar";
    case Widget::Field:
      return U"field";
    case Widget::Button:
      return U"button";
    case Widget::List:
      return U"list";
    case Widget::Choice:
      return U"choice";
    case Widget::Panel:
      return U"panel";
  }
  // Reached only by a value outside the enumerators, since each case returns; the same fallback
  // ends every overload.
  return U"";
}

std::u32string_view NameOf(Role role) {
  switch (role) {
    case Role::NewExercise:
      return U"new-exercise";
    case Role::Quit:
      return U"quit";
    case Role::Validate:
      return U"validate";
    case Role::Answer:
      return U"answer";
    case Role::Caption:
      return U"caption";
    case Role::Choice:
      return U"choice";
    case Role::Figure:
      return U"figure";
    case Role::Letter:
      return U"letter";
    case Role::Statement:
      return U"statement";
    case Role::Mascot:
      return U"mascot";
    case Role::Message:
      return U"message";
    case Role::LeadIn:
      return U"lead-in";
    case Role::Hint:
      return U"hint";
    case Role::Correction:
      return U"correction";
    case Role::Solution:
      return U"solution";
  }
  return U"";
}

std::u32string_view NameOf(Shows shows) {
  switch (shows) {
    case Shows::Always:
      return U"always";
    case Shows::WithExercise:
      return U"exercise";
    case Shows::Figure:
      return U"figure";
    case Shows::Letter:
      return U"letter";
    case Shows::Mascot:
      return U"mascot";
    case Shows::StepRow:
      return U"row";
    case Shows::StepButton:
      return U"button";
    case Shows::Choice:
      return U"choice";
    case Shows::Unfinished:
      return U"unfinished";
    case Shows::CorrectionOffered:
      return U"correction-offered";
    case Shows::CorrectionShown:
      return U"correction-shown";
  }
  return U"";
}

std::u32string_view NameOf(Takes takes) {
  switch (takes) {
    case Takes::Nothing:
      // Not an answer has no name, the same empty text as the fallback.
      return U"";
    case Takes::PointLetter:
      return U"point";
    case Takes::SegmentName:
      return U"segment";
    case Takes::LineName:
      return U"line";
    case Takes::WholeNumber:
      return U"number";
    case Takes::Decimal:
      return U"decimal";
    case Takes::LengthOrName:
      return U"length-or-name";
    case Takes::ListItem:
      return U"item";
  }
  return U"";
}

}  // namespace paraline

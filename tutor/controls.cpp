#include "controls.h"

namespace paraline {

int FindRole(ControlTable table, Role role, int step, int number) {
  for (const ControlRow& row : table) {
    if (row.role == role && (step < 0 || row.step == step) &&
        (number < 0 || row.number == number)) {
      return static_cast<int>(IndexOf(table, row));
    }
  }
  return -1;
}

std::string_view DrawingOf(const ControlRow& row) {
  if (row.widget != Widget::Picture) return {};
  switch (row.shows) {
    case Shows::Figure1:
      return "figure1";
    case Shows::Figure2:
      return "figure2";
    case Shows::Mascot:
      return "mascot";
    default:
      return {};
  }
}

bool CarriesStatement(ControlTable table, const ControlRow& row) {
  const int first = FindRole(table, Role::Answer, 1);
  return first >= 0 && &table[static_cast<std::size_t>(first)] == &row;
}

}  // namespace paraline

// The tutoring session as the page sees it: the control table, the pupil's
// actions in, and what each control shows out. Texts cross as UTF-8.
#include <emscripten/bind.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "tutor/design_layout.h"
#include "tutor/session.h"
#include "tutor/view.h"

namespace {

using emscripten::val;
using paraline::Text;

std::string Utf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char32_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// The page's strings arrive as well-formed UTF-8: the page replaces a lone
// surrogate by U+FFFD before it sends a text (emscripten's conversion would
// join it with the next character).
Text CodePoints(const std::string& utf8) {
  Text text;
  text.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    const int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? byte : byte & (0x7F >> length);
    for (int k = 1; k < length && i + static_cast<std::size_t>(k) < utf8.size(); ++k) {
      c = (c << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
    }
    text.push_back(c);
    i += static_cast<std::size_t>(length);
  }
  return text;
}

const char* KindName(paraline::Kind kind) {
  switch (kind) {
    case paraline::Kind::Picture:
      return "picture";
    case paraline::Kind::Label:
      return "label";
    case paraline::Kind::FractionBar:
      return "bar";
    case paraline::Kind::Field:
      return "field";
    case paraline::Kind::Button:
      return "button";
    case paraline::Kind::Combo:
      return "list";
    case paraline::Kind::Radio:
      return "choice";
  }
  return "";
}

const char* ShowsName(paraline::Shows shows) {
  switch (shows) {
    case paraline::Shows::Always:
      return "always";
    case paraline::Shows::WithExercise:
      return "exercise";
    case paraline::Shows::Figure1:
    case paraline::Shows::Figure2:
      return "figure";
    case paraline::Shows::Letter:
      return "letter";
    case paraline::Shows::Mascot:
      return "mascot";
    case paraline::Shows::StepRow:
      return "row";
    case paraline::Shows::StepButton:
      return "button";
    case paraline::Shows::Choice:
      return "choice";
  }
  return "";
}

const char* TakesName(paraline::Takes takes) {
  switch (takes) {
    case paraline::Takes::Nothing:
      return "";
    case paraline::Takes::PointLetter:
      return "point";
    case paraline::Takes::SegmentName:
      return "segment";
    case paraline::Takes::LineName:
      return "line";
    case paraline::Takes::WholeNumber:
      return "number";
    case paraline::Takes::ListItem:
      return "item";
  }
  return "";
}

val Controls() {
  val rows = val::array();
  for (const paraline::ControlRow& row : paraline::kControls) {
    val control = val::object();
    control.set("kind", KindName(row.kind));
    control.set("name", std::string(row.name));
    const paraline::DesignPlace& place = *paraline::DesignPlaceOf(row.name);
    val design = val::object();
    design.set("x", place.x);
    design.set("y", place.y);
    design.set("width", place.width);
    design.set("height", place.height);
    design.set("fontPixels", place.fontPixels);
    control.set("design", design);
    control.set("takes", TakesName(row.takes));
    control.set("shows", ShowsName(row.shows));
    control.set("accessibleName", Utf8(row.accessibleName));
    control.set("number", row.number);
    control.set("step", row.step);
    control.set("drawing", std::string(paraline::DrawingOf(row)));
    control.set("carriesStatement", row.name == paraline::kStatementField);
    val items = val::array();
    if (row.kind == paraline::Kind::Combo) {
      for (const Text& item : paraline::ItemsOf(row.number)) {
        items.call<void>("push", Utf8(item));
      }
    }
    control.set("items", items);
    rows.call<void>("push", control);
  }
  return rows;
}

val FocusOrder() {
  val names = val::array();
  for (std::string_view name : paraline::kFocusOrder) names.call<void>("push", std::string(name));
  return names;
}

// One pupil's session, as the page drives it.
class Session {
 public:
  Session() : tutor_(paraline::ClockSeededDraw()) {}

  void newExercise(int number) {
    if (number == 0) {
      tutor_.DoNewExercise();
    } else {
      tutor_.Do(paraline::NewExercise{static_cast<std::uint32_t>(number)});
    }
  }
  void validate(int step) { tutor_.Do(paraline::Validate{step}); }
  void choose(int choice) { tutor_.Do(paraline::Choose{choice}); }
  void editField(int field, const std::string& text) {
    tutor_.Do(paraline::EditField{field, CodePoints(text)});
  }
  void clickField(int field) { tutor_.Do(paraline::ClickField{field}); }
  void editList(int list, const std::string& text) {
    tutor_.Do(paraline::EditList{list, CodePoints(text)});
  }
  // A key in a control, by the key's DOM name ("Enter", "ArrowDown",
  // "ArrowUp"): whether the session took it, so that the page leaves it be.
  bool pressKey(const std::string& control, const std::string& key) {
    static constexpr std::pair<std::string_view, paraline::Key> kKeys[] = {
        {"Enter", paraline::Key::Return},
        {"ArrowDown", paraline::Key::Down},
        {"ArrowUp", paraline::Key::Up}};
    std::optional<paraline::Action> action;
    for (const auto& [name, which] : kKeys) {
      if (name == key) action = paraline::ActionOfKey(control, which);
    }
    if (action) tutor_.Do(*action);
    return action.has_value();
  }

  // What every control shows, in the order of the table.
  val view() const {
    const paraline::Screen& screen = tutor_.screen();
    val views = val::array();
    for (const paraline::ControlRow& row : paraline::kControls) {
      const paraline::ControlView view = paraline::View(screen, row);
      val control = val::object();
      control.set("shown", view.shown);
      control.set("text", Utf8(view.text));
      control.set("checked", view.checked);
      control.set("enabled", view.enabled);
      views.call<void>("push", control);
    }
    return views;
  }
  std::string title() const { return Utf8(paraline::TitleOf(tutor_.screen())); }
  std::string figureDescription() const {
    return Utf8(paraline::FigureDescription(tutor_.screen()));
  }
  std::string focus() const { return std::string(tutor_.screen().focus); }
  std::string statementDescription() const {
    return Utf8(paraline::StatementDescription(tutor_.screen()));
  }
  std::string announcement() const { return Utf8(tutor_.screen().announcement); }
  int announcements() const { return static_cast<int>(tutor_.screen().announcements); }
  int number() const { return static_cast<int>(tutor_.screen().number); }
  int lastCode() const { return tutor_.screen().lastCode; }
  bool holdsUnfinishedWork() const { return paraline::HoldsUnfinishedWork(tutor_.screen()); }

 private:
  paraline::Tutor tutor_;
};

std::string BadNumberMessage(const std::string& given) {
  return paraline::BadExerciseNumberMessage(given);
}

// The number a text names, or 0.
int ParseNumber(const std::string& text) {
  return static_cast<int>(paraline::ParseExerciseNumber(text).value_or(0));
}

}  // namespace

EMSCRIPTEN_BINDINGS(paraline) {
  emscripten::constant("maxAnswerLength", static_cast<int>(paraline::kMaxAnswerLength));
  emscripten::function("controls", &Controls);
  emscripten::function("focusOrder", &FocusOrder);
  emscripten::constant("designWidth", paraline::kDesignWidth);
  emscripten::constant("designHeight", paraline::kDesignHeight);
  emscripten::function("parseNumber", &ParseNumber);
  emscripten::function("badNumberMessage", &BadNumberMessage);
  emscripten::class_<Session>("Session")
      .constructor<>()
      .function("newExercise", &Session::newExercise)
      .function("validate", &Session::validate)
      .function("choose", &Session::choose)
      .function("editField", &Session::editField)
      .function("clickField", &Session::clickField)
      .function("editList", &Session::editList)
      .function("pressKey", &Session::pressKey)
      .function("view", &Session::view)
      .function("title", &Session::title)
      .function("figureDescription", &Session::figureDescription)
      .function("focus", &Session::focus)
      .function("statementDescription", &Session::statementDescription)
      .function("announcement", &Session::announcement)
      .function("announcements", &Session::announcements)
      .function("number", &Session::number)
      .function("lastCode", &Session::lastCode)
      .function("holdsUnfinishedWork", &Session::holdsUnfinishedWork);
}

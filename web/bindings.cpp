// The tutoring session as the page sees it: the control table, the pupil's
// actions in, and what each control shows out. Plain C functions: texts cross
// as UTF-8, tables and screens as one JSON text each, which keeps the page's
// start-up free of any binding machinery.
#include <emscripten/emscripten.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "tutor/design_layout.h"
#include "tutor/session.h"
#include "tutor/view.h"

namespace {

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

// The tables and screens cross as one JSON text each, parsed at once by the
// page: one call, where an object built field by field from here costs one
// call per field.
std::string Quoted(std::string_view utf8) {
  std::string out = "\"";
  for (const char c : utf8) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\u00";
      out += kHex[(c >> 4) & 0xF];
      out += kHex[c & 0xF];
    } else {
      out += c;
    }
  }
  return out + '"';
}
std::string Quoted(std::u32string_view text) {
  return Quoted(Utf8(text));
}
std::string Json(bool value) {
  return value ? "true" : "false";
}
std::string Json(int value) {
  return std::to_string(value);
}

// An object of the fields given as name and JSON value.
std::string Object(std::initializer_list<std::pair<std::string_view, std::string>> fields) {
  std::string out = "{";
  for (const auto& [name, value] : fields) {
    if (out.size() > 1) out += ',';
    out += Quoted(name) + ':' + value;
  }
  return out + '}';
}

template <typename Range, typename Each>
std::string Array(const Range& range, Each each) {
  std::string out = "[";
  for (const auto& entry : range) {
    if (out.size() > 1) out += ',';
    out += each(entry);
  }
  return out + ']';
}

std::string Controls() {
  return Array(paraline::kControls, [](const paraline::ControlRow& row) {
    const paraline::DesignPlace& place = *paraline::DesignPlaceOf(row.name);
    const std::array<Text, 0> none{};
    return Object({
        {"kind", Quoted(std::string_view(KindName(row.kind)))},
        {"name", Quoted(row.name)},
        {"design", Object({{"x", Json(place.x)},
                           {"y", Json(place.y)},
                           {"width", Json(place.width)},
                           {"height", Json(place.height)},
                           {"fontPixels", Json(place.fontPixels)}})},
        {"takes", Quoted(std::string_view(TakesName(row.takes)))},
        {"shows", Quoted(std::string_view(ShowsName(row.shows)))},
        {"accessibleName", Quoted(row.accessibleName)},
        {"number", Json(row.number)},
        {"step", Json(row.step)},
        {"drawing", Quoted(paraline::DrawingOf(row))},
        {"carriesStatement", Json(row.name == paraline::kStatementField)},
        {"items",
         row.kind == paraline::Kind::Combo
             ? Array(paraline::ItemsOf(row.number), [](const Text& item) { return Quoted(item); })
             : Array(none, [](const Text& item) { return Quoted(item); })},
    });
  });
}

// Everything the page builds its controls from.
std::string Table() {
  return Object({
      {"controls", Controls()},
      {"focusOrder",
       Array(paraline::kFocusOrder, [](std::string_view name) { return Quoted(name); })},
      {"maxAnswerLength", Json(static_cast<int>(paraline::kMaxAnswerLength))},
      {"designWidth", Json(paraline::kDesignWidth)},
      {"designHeight", Json(paraline::kDesignHeight)},
  });
}

// What the screen shows now: every control's view in the order of the table,
// and the rest of the screen.
std::string ScreenJson(const paraline::Screen& screen) {
  return Object({
      {"views", Array(paraline::kControls,
                      [&screen](const paraline::ControlRow& row) {
                        const paraline::ControlView view = paraline::View(screen, row);
                        return Object({{"shown", Json(view.shown)},
                                       {"text", Quoted(view.text)},
                                       {"checked", Json(view.checked)},
                                       {"enabled", Json(view.enabled)}});
                      })},
      {"title", Quoted(paraline::TitleOf(screen))},
      {"number", Json(static_cast<int>(screen.number))},
      {"focus", Quoted(screen.focus)},
      {"figureDescription", Quoted(paraline::FigureDescription(screen))},
      {"statementDescription", Quoted(paraline::StatementDescription(screen))},
      {"announcement", Quoted(screen.announcement)},
      {"announcements", Json(static_cast<int>(screen.announcements))},
      {"holdsUnfinishedWork", Json(paraline::HoldsUnfinishedWork(screen))},
  });
}

// The page's one pupil, and the last text handed to it, kept until the next.
std::unique_ptr<paraline::Tutor> tutor;
std::string handedOut;

const char* HandOut(std::string text) {
  handedOut = std::move(text);
  return handedOut.c_str();
}

void Do(const paraline::Action& action) {
  if (tutor) tutor->Do(action);
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* paraline_table() {
  return HandOut(Table());
}

// A session with nothing on screen, as at start.
EMSCRIPTEN_KEEPALIVE void paraline_restart() {
  tutor = std::make_unique<paraline::Tutor>(paraline::ClockSeededDraw());
}

// 0 draws a number.
EMSCRIPTEN_KEEPALIVE void paraline_new_exercise(int number) {
  if (!tutor) return;
  if (number == 0) {
    tutor->DoNewExercise();
  } else {
    tutor->Do(paraline::NewExercise{static_cast<std::uint32_t>(number)});
  }
}

EMSCRIPTEN_KEEPALIVE void paraline_validate(int step) {
  Do(paraline::Validate{step});
}

EMSCRIPTEN_KEEPALIVE void paraline_choose(int choice) {
  Do(paraline::Choose{choice});
}

EMSCRIPTEN_KEEPALIVE void paraline_edit_field(int field, const char* text) {
  Do(paraline::EditField{field, CodePoints(text)});
}

EMSCRIPTEN_KEEPALIVE void paraline_click_field(int field) {
  Do(paraline::ClickField{field});
}

EMSCRIPTEN_KEEPALIVE void paraline_edit_list(int list, const char* text) {
  Do(paraline::EditList{list, CodePoints(text)});
}

// A key in a control, by the key's DOM name ("Enter", "ArrowDown",
// "ArrowUp"): 1 when the session took it, so that the page leaves it be.
EMSCRIPTEN_KEEPALIVE int paraline_press_key(const char* control, const char* key) {
  static constexpr std::pair<std::string_view, paraline::Key> kKeys[] = {
      {"Enter", paraline::Key::Return},
      {"ArrowDown", paraline::Key::Down},
      {"ArrowUp", paraline::Key::Up}};
  std::optional<paraline::Action> action;
  for (const auto& [name, which] : kKeys) {
    if (name == key) action = paraline::ActionOfKey(control, which);
  }
  if (action) Do(*action);
  return action.has_value() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* paraline_screen() {
  return HandOut(tutor ? ScreenJson(tutor->screen()) : std::string("null"));
}

// The number a text names, or 0.
EMSCRIPTEN_KEEPALIVE int paraline_parse_number(const char* text) {
  return static_cast<int>(paraline::ParseExerciseNumber(text).value_or(0));
}

EMSCRIPTEN_KEEPALIVE const char* paraline_bad_number_message(const char* given) {
  return HandOut(paraline::BadExerciseNumberMessage(given));
}

}  // extern "C"

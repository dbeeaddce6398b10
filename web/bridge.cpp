#include "web/bridge.h"

#include <cmath>
#include <cstdint>

#include "tutor/numbers.h"

namespace paraline::web {

// JSON, written in code points: the page reads it back with emscripten's own
// UTF-32 conversion. Control characters are escaped, so the text has no NUL.
Text Quoted(std::u32string_view text) {
  Text out = U"\"";
  for (const char32_t c : text) {
    if (c == U'"' || c == U'\\') {
      out += U'\\';
      out += c;
    } else if (c < 0x20) {
      static constexpr char32_t kHex[] = U"0123456789abcdef";
      out += U"\\u00";
      out += kHex[(c >> 4) & 0xF];
      out += kHex[c & 0xF];
    } else {
      out += c;
    }
  }
  return out + U'"';
}
Text Quoted(std::string_view ascii) {
  return Quoted(Text(ascii.begin(), ascii.end()));
}
Text Json(bool value) {
  return value ? U"true" : U"false";
}
Text Json(int value) {
  return paraline::DecimalText(value);
}

Text Utf8Quoted(std::string_view text) {
  return Quoted(paraline::FromUtf8(text));
}

// A coordinate of a figure's unit box, to a thousandth of a thousandth.
// Written by hand: the C library's formatting of floating point would weigh
// on a pupil's first load for this alone.
Text Json(double value) {
  const std::int64_t millionths = std::llround(value * 1e6);
  const std::int64_t magnitude = millionths < 0 ? -millionths : millionths;
  Text fraction = paraline::DecimalText(magnitude % 1000000);
  fraction.insert(0, 6 - fraction.size(), U'0');
  return (millionths < 0 ? Text(U"-") : Text()) + paraline::DecimalText(magnitude / 1000000) +
         U'.' + fraction;
}

// An object of the fields given as name and JSON value.
Text Object(std::initializer_list<std::pair<std::u32string_view, Text>> fields) {
  Text out = U"{";
  for (const auto& [name, value] : fields) {
    if (out.size() > 1) out += U',';
    out += Quoted(name) + U':' + value;
  }
  return out + U'}';
}

Text Texts(const std::vector<Text>& texts) {
  return Array(texts, [](const Text& text) { return Quoted(text); });
}

// The worked solution: its heading, and each line as shown and as said.
Text SolutionJson(const paraline::WorkedSolution& solution) {
  return Object({
      {U"heading", Quoted(solution.heading)},
      {U"lines",
       Array(solution.lines,
             [](const paraline::SolutionLine& line) {
               return Object({{U"shown", Quoted(line.shown)}, {U"spoken", Quoted(line.spoken)}});
             })},
  });
}

// A figure's geometry, in its unit box.
Text DrawingJson(const paraline::Drawing& drawing) {
  const auto spot = [](paraline::Spot at) {
    return Object({{U"x", Json(at.x)}, {U"y", Json(at.y)}});
  };
  return Object({
      {U"lines", Array(drawing.lines,
                       [&](const paraline::Stroke& line) {
                         return Object({{U"from", spot(line.from)}, {U"to", spot(line.to)}});
                       })},
      {U"points", Array(drawing.points, spot)},
      {U"labels", Array(drawing.labels,
                        [&](const paraline::Lettering& label) {
                          return Object({{U"at", spot(label.at)}, {U"text", Quoted(label.text)}});
                        })},
      {U"lineWidth", Json(drawing.lineWidth)},
      {U"crossArm", Json(drawing.crossArm)},
      {U"crossWidth", Json(drawing.crossWidth)},
      {U"letterSize", Json(drawing.letterSize)},
  });
}

// A draw's filters as the page hands them: "name=value" lines.
std::vector<std::pair<std::string, std::string>> FilterLines(std::string_view rest) {
  std::vector<std::pair<std::string, std::string>> filters;
  while (!rest.empty()) {
    const std::string_view line = rest.substr(0, rest.find('\n'));
    rest.remove_prefix(std::min(rest.size(), line.size() + 1));
    const std::size_t equals = line.find('=');
    if (equals != std::string_view::npos) {
      filters.emplace_back(std::string(line.substr(0, equals)),
                           std::string(line.substr(equals + 1)));
    }
  }
  return filters;
}

namespace {
Text handedOut;
std::string handedOutUtf8;
}  // namespace

const char32_t* HandOut(Text text) {
  handedOut = std::move(text);
  return handedOut.c_str();
}
const char* HandOutUtf8(std::string text) {
  handedOutUtf8 = std::move(text);
  return handedOutUtf8.c_str();
}

}  // namespace paraline::web

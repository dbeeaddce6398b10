// What every one of the page's WebAssembly modules shares: JSON written in
// code points, which the page reads back with emscripten's own UTF-32 conversion,
// and texts handed out to the page, kept until the next call.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tutor/drawing.h"
#include "tutor/kind.h"

namespace paraline::web {

Text Quoted(std::u32string_view text);
Text Quoted(std::string_view ascii);
Text Utf8Quoted(std::string_view text);
Text Json(bool value);
Text Json(int value);
Text Json(double value);
// An object of the fields given as name and JSON value.
Text Object(std::initializer_list<std::pair<std::u32string_view, Text>> fields);

template <typename Range, typename Each>
Text Array(const Range& range, Each each) {
  Text out = U"[";
  for (const auto& entry : range) {
    if (out.size() > 1) out += U',';
    out += each(entry);
  }
  return out + U']';
}
Text Texts(const std::vector<Text>& texts);

// The worked solution: its heading, and each line as shown and as said.
Text SolutionJson(const WorkedSolution& solution);
// A figure's geometry, in its unit box.
Text DrawingJson(const Drawing& drawing);

// A draw's filters as the page hands them: "name=value" lines.
std::vector<std::pair<std::string, std::string>> FilterLines(std::string_view rest);

// A text the page hands in: UTF-8 with its length.
inline std::string_view Utf8(const char* text, int length) {
  return std::string_view(text, static_cast<std::size_t>(length));
}

// A text handed to the page, valid until the next.
const char32_t* HandOut(Text text);
const char* HandOutUtf8(std::string text);

}  // namespace paraline::web

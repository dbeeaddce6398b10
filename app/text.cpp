#include "text.h"

namespace paraline {

namespace {

// Calls visit with each code point of text, lone surrogates as U+FFFD; stops
// when visit returns false.
template <typename Visit>
void ForEachCodePoint(QStringView text, Visit visit) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i].unicode();
    char32_t point = unit;
    if (QChar::isHighSurrogate(unit) && i + 1 < text.size() &&
        QChar::isLowSurrogate(text[i + 1].unicode())) {
      point = QChar::surrogateToUcs4(unit, text[++i].unicode());
    } else if (QChar::isSurrogate(unit)) {
      point = QChar::ReplacementCharacter;
    }
    if (!visit(point)) return;
  }
}

}  // namespace

bool SameText(QStringView text, std::u32string_view codePoints) {
  // A code point takes one or two UTF-16 units.
  if (codePoints.size() > static_cast<std::size_t>(text.size()) ||
      2 * codePoints.size() < static_cast<std::size_t>(text.size())) {
    return false;
  }
  std::size_t next = 0;
  bool same = true;
  ForEachCodePoint(text, [&](char32_t point) {
    same = next < codePoints.size() && codePoints[next++] == point;
    return same;
  });
  return same && next == codePoints.size();
}

Text ToText(QStringView text) {
  Text result;
  result.reserve(static_cast<std::size_t>(text.size()));
  ForEachCodePoint(text, [&result](char32_t point) {
    result.push_back(point);
    return true;
  });
  return result;
}

}  // namespace paraline

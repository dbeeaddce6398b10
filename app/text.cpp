#include "text.h"

namespace paraline {

Text ToText(QStringView text) {
  Text result;
  result.reserve(static_cast<std::size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i].unicode();
    if (QChar::isHighSurrogate(unit) && i + 1 < text.size() &&
        QChar::isLowSurrogate(text[i + 1].unicode())) {
      result.push_back(QChar::surrogateToUcs4(unit, text[++i].unicode()));
    } else {
      result.push_back(QChar::isSurrogate(unit) ? char32_t{QChar::ReplacementCharacter} : unit);
    }
  }
  return result;
}

}  // namespace paraline

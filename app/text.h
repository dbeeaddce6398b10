// Where the window's UTF-16 texts become the code points the checks count.
#pragma once

#include <QStringView>

#include "kinds/parallel_lines/exercise.h"

namespace paraline {

// The text as code points, in one pass, so that a pasted megabyte is judged
// without delay. A lone surrogate becomes U+FFFD, as in Qt's own conversion.
Text ToText(QStringView text);

// Whether the window's text and the code points are the same text; stops at
// the first difference, so that a long answer is not copied to be compared.
bool SameText(QStringView text, std::u32string_view codePoints);

}  // namespace paraline

/*
 * Holds the shared helpers' bodies: a reproducible draw built on a shared Mersenne engine, its
 * clock-seeded variant, and the exercise numbers drawn through it and read back from text. The
 * text helpers split a teacher's typed list into views of that text without copying it. They also
 * convert between UTF-8 and code points, replacing what cannot be encoded.
 */
#include "numbers.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <string>

namespace paraline {

Draw SeededDraw(std::uint32_t seed) {
  // Shared so that copies of the Draw go on with the same sequence.
  auto engine = std::make_shared<std::mt19937>(seed);
  return [engine](int n) {
    const auto range = static_cast<std::uint64_t>(n);
    constexpr std::uint64_t kOutputs = std::uint64_t{1} << 32;
    // Computed in 64 bits because 2^32 does not fit in 32; for n = 3, 2^32 mod 3 is 1, so limit is
    // 2^32 - 1 and only the single top output is drawn again.
    const std::uint64_t limit = kOutputs - kOutputs % range;
    std::uint64_t x = (*engine)();
    while (x >= limit) x = (*engine)();
    return static_cast<int>(x % range);
  };
}

Draw ClockSeededDraw() {
  const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
  // Only the low 32 bits of the tick count seed the engine.
  return SeededDraw(static_cast<std::uint32_t>(ticks));
}

Text DecimalText(std::int64_t value) {
  const std::string digits = std::to_string(value);
  return Text(digits.begin(), digits.end());
}

void ListItems(std::string_view text, std::vector<std::string_view>& items) {
  constexpr std::string_view kSeparators = " \t\r\n,;";
  std::size_t at = text.find_first_not_of(kSeparators);
  while (at != std::string_view::npos) {
    // After the last item find_first_of gives npos, which min clamps to the end; runs of
    // separators yield no empty items, so "12, 7;;3" gives "12", "7", "3".
    const std::size_t end = std::min(text.find_first_of(kSeparators, at), text.size());
    items.push_back(text.substr(at, end - at));
    at = text.find_first_not_of(kSeparators, end);
  }
}

Text FromUtf8(std::string_view text) {
  Text out;
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const int extra = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
    if (byte >= 0x80 && byte < 0xC0) {
      out += U'\uFFFD';
      ++i;
      continue;
    }
    // A lead byte keeps only its payload bits: 0xC3 then 0xA9 gives (0x03 << 6) | 0x29 = U+00E9; a
    // sequence cut short by the end keeps what was read.
    char32_t c = extra == 0 ? byte : byte & (0x3F >> extra);
    for (int k = 1; k <= extra && i + static_cast<std::size_t>(k) < text.size(); ++k) {
      c = (c << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
    }
    out += c;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

std::string ToUtf8(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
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

std::uint32_t DrawExerciseNumber(const Draw& rand) {
  constexpr int kCount = static_cast<int>(kLastExerciseNumber - kFirstExerciseNumber + 1);
  return kFirstExerciseNumber + static_cast<std::uint32_t>(rand(kCount));
}

std::optional<std::uint32_t> ParseExerciseNumber(std::string_view text) {
  // At most six digits keeps the value under 10^6 before the range check, and the leading-zero
  // test rejects "0" and "012" alike.
  if (text.empty() || text.size() > 6 || text.front() == '0') return std::nullopt;
  std::uint32_t number = 0;
  for (const char digit : text) {
    if (digit < '0' || digit > '9') return std::nullopt;
    number = number * 10 + static_cast<std::uint32_t>(digit - '0');
  }
  if (number < kFirstExerciseNumber || number > kLastExerciseNumber) return std::nullopt;
  return number;
}

}  // namespace paraline

#include "numbers.h"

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
    const std::uint64_t limit = kOutputs - kOutputs % range;
    std::uint64_t x = (*engine)();
    while (x >= limit) x = (*engine)();
    return static_cast<int>(x % range);
  };
}

Draw ClockSeededDraw() {
  const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
  return SeededDraw(static_cast<std::uint32_t>(ticks));
}

Text DecimalText(std::int64_t value) {
  const std::string digits = std::to_string(value);
  return Text(digits.begin(), digits.end());
}

std::uint32_t DrawExerciseNumber(const Draw& rand) {
  constexpr int kCount = static_cast<int>(kLastExerciseNumber - kFirstExerciseNumber + 1);
  return kFirstExerciseNumber + static_cast<std::uint32_t>(rand(kCount));
}

std::optional<std::uint32_t> ParseExerciseNumber(std::string_view text) {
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

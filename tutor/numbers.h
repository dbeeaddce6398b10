// What every kind of exercise shares: texts as the pupil types them, the
// draws that make an exercise, and the numbers that name exercises.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace paraline {

// A text as the pupil typed it, one element per Unicode code point, so that
// "(é)" is three characters whatever the encoding it came in.
using Text = std::u32string;

// rand(n): a uniformly drawn whole number from 0 to n - 1. Generation takes it
// as a parameter so that a test can script every draw.
using Draw = std::function<int(int n)>;

// A draw from a 32-bit Mersenne twister (std::mt19937, whose output the C++
// standard fixes to the bit) with a fixed seed. rand(n) takes the generator's
// next 32-bit output x, draws again while x >= 2^32 - (2^32 mod n) so that
// every remainder is equally likely, and returns x mod n. Written out here
// rather than left to std::uniform_int_distribution, whose reduction differs
// between standard libraries: the same seed gives the same draws on every
// build, native or WebAssembly.
Draw SeededDraw(std::uint32_t seed);

// A draw seeded once from the clock.
Draw ClockSeededDraw();

// Every exercise has a number that fully determines it, so that a teacher can
// give the whole class the same one.
inline constexpr std::uint32_t kFirstExerciseNumber = 1;
inline constexpr std::uint32_t kLastExerciseNumber = 999999;

// A number from kFirstExerciseNumber to kLastExerciseNumber, drawn with rand.
std::uint32_t DrawExerciseNumber(const Draw& rand);

// The number a text names: decimal digits only, no sign, space or leading
// zero, within the range; nothing otherwise.
std::optional<std::uint32_t> ParseExerciseNumber(std::string_view text);

// The items of a list as a teacher types one: separated by spaces, commas
// or semicolons, added after those already in items.
void ListItems(std::string_view text, std::vector<std::string_view>& items);

// A text in UTF-8 and back; a byte that starts no character is U+FFFD.
Text FromUtf8(std::string_view text);
std::string ToUtf8(std::u32string_view text);

// A whole number written in plain decimal digits: no sign, separator or padding.
Text DecimalText(std::int64_t value);

}  // namespace paraline

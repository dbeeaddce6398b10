// Fuzzes the reader of the saved standing. The first byte gives the series'
// length, the rest is the text the platform hands back. The reader takes back
// only what the writer writes, so whatever it accepts must be written again
// to the very same text, within the platform's bound, with every exercise it
// names inside the series. Any breach aborts.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tutor/homework.h"

namespace {

using namespace paraline;

void Expect(bool holds, const char* what, std::string_view text, std::size_t length) {
  if (holds) return;
  std::fprintf(stderr, "%s, in a series of %zu, for the text:\n", what, length);
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fputc('\n', stderr);
  std::abort();
}

bool Inside(int index, std::size_t length) {
  return index >= 0 && static_cast<std::size_t>(index) < length;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t length = static_cast<std::size_t>(bytes[0] % kMaxSeries) + 1;
  const std::string_view text(reinterpret_cast<const char*>(bytes + 1), size - 1);
  const auto standing = ReadSuspendData(text, length);
  if (!standing) return 0;

  Expect(text.size() <= kMaxPlatformData, "accepted beyond the platform's bound", text, length);
  Expect(Inside(standing->at, length), "the exercise on screen is outside the series", text,
         length);
  for (const int index : standing->counted) {
    Expect(Inside(index, length), "a counted exercise is outside the series", text, length);
  }
  for (const FinishedExercise& finished : standing->unsent) {
    Expect(Inside(finished.index, length), "an unsent exercise is outside the series", text,
           length);
  }
  const std::string written = SuspendDataOf(*standing);
  Expect(written == text, "accepted, but written back otherwise", text, length);
  Expect(ReadSuspendData(written, length) == standing, "written, but read back otherwise", text,
         length);
  return 0;
}

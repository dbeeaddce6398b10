// Fuzzes the checks of the lengths kind. From the fuzzed bytes it takes an
// exercise's number and a step, then fills each answer with pieces of right
// answers, numbers written other ways, or arbitrary characters, and holds
// whether the step is taken to the independent formulation in
// lengths_oracle.h. Any disagreement aborts.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "kinds/lengths/checks.h"
#include "kinds/lengths/teaching.h"
#include "lengths_oracle.h"

namespace {

using namespace paraline;
using namespace paraline::lengths;

// Pieces an answer may be made of: the exercise's letters, names, lines and
// numbers, as a pupil might type them.
std::vector<Text> Pieces(const Task& task) {
  std::vector<Text> pieces{U"=", U"\u2248", U"cm", U"cm\u00b2", U" ", U"(",
                           U")", U",",      U".",  U"0",        U"5", U"00"};
  for (int step = 1; step <= kSteps; ++step) {
    for (const Text& answer : RightAnswers(task, step)) pieces.push_back(answer);
  }
  for (int a = 0; a < 5; ++a) pieces.push_back(Text(1, task.letters[static_cast<std::size_t>(a)]));
  return pieces;
}

Text ArbitraryText(FuzzedDataProvider& data, const std::vector<Text>& pieces) {
  Text text;
  const int parts = data.ConsumeIntegralInRange(0, 3);
  for (int i = 0; i < parts; ++i) {
    if (data.ConsumeIntegralInRange(0, 3) != 0) {
      text += pieces[data.ConsumeIntegralInRange<std::size_t>(0, pieces.size() - 1)];
    } else {
      text += static_cast<char32_t>(data.ConsumeIntegralInRange<std::uint32_t>(0, 0x10FFFF));
    }
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  const Task task = NumberedTask(data.ConsumeIntegralInRange<std::uint32_t>(1, 999999));
  const int step = data.ConsumeIntegralInRange(1, kSteps);
  const std::vector<Text> pieces = Pieces(task);
  // Most often the right answers, each kept or replaced: the paths near the
  // answer are where the faults hide.
  std::vector<Text> answers = RightAnswers(task, step);
  for (Text& answer : answers) {
    if (data.ConsumeBool()) answer = ArbitraryText(data, pieces);
  }
  std::vector<Text> ratios = RightAnswers(task, 2);
  for (Text& ratio : ratios) {
    if (data.ConsumeIntegralInRange(0, 7) == 0) ratio = ArbitraryText(data, pieces);
  }
  const bool taken = OutcomeOf(Check(task, step, answers, ratios)).accepts;
  if (taken != oracle::Accepts(task, step, answers, ratios)) {
    std::fprintf(stderr, "step %d: the checks %s, the oracle does not\n", step,
                 taken ? "take it" : "refuse it");
    std::abort();
  }
  return 0;
}

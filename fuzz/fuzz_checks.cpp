// Fuzzes the checks of every step. From the fuzzed bytes it draws an exercise,
// then fills every field with arbitrary UTF-16 (NUL and lone surrogates
// included) crossing the window's text boundary, or with pieces of right
// answers so that every path is reached, and holds each verdict to the
// independent formulation in oracle.h. Any disagreement aborts.
#include <fuzzer/FuzzedDataProvider.h>

#include <QList>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "kinds/parallel_lines/checks.h"
#include "oracle.h"

namespace {

using namespace paraline;

void Expect(FeedbackCode actual, int expected, const char* what) {
  if (Number(actual) != expected) {
    std::fprintf(stderr, "%s: the checks say %d, the oracle %d\n", what, Number(actual), expected);
    std::abort();
  }
}

// Pieces a field may be made of: the exercise's letters, names, numbers and
// lines, as a pupil might type them.
std::vector<QString> Pieces(const ExerciseState& s) {
  std::vector<QString> pieces{"=", QString(QChar(0x2260)), "sont", "ne sont pas", " ", "(", ")"};
  const auto letter = [&s](int p) {
    return QString::fromUcs4(&s.PointLetters[static_cast<std::size_t>(p)], 1);
  };
  for (int a = 0; a < 5; ++a) {
    pieces.push_back(letter(a));
    for (int b = 0; b < 5; ++b) {
      if (a != b) pieces.push_back(letter(a) + letter(b));
    }
  }
  const std::int64_t numbers[] = {s.LenP0P1,
                                  s.LenP0P2,
                                  s.LenP0P3,
                                  s.LenP0P4,
                                  s.LenP1P3,
                                  s.LenP2P4,
                                  std::int64_t{s.LenP0P1} * s.LenP0P4,
                                  std::int64_t{s.LenP0P2} * s.LenP0P3};
  for (const std::int64_t n : numbers) {
    pieces.push_back(QString::number(n));
  }
  return pieces;
}

QString ArbitraryText(FuzzedDataProvider& data, const std::vector<QString>& pieces) {
  QString text;
  const int parts = data.ConsumeIntegralInRange(0, 4);
  for (int i = 0; i < parts; ++i) {
    if (data.ConsumeBool()) {
      text += pieces[data.ConsumeIntegralInRange<std::size_t>(0, pieces.size() - 1)];
    } else {
      text += QChar(data.ConsumeIntegral<char16_t>());  // any unit, surrogates included
    }
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  const Draw draw = [&data](int n) { return data.ConsumeIntegralInRange(0, n - 1); };
  const ExerciseState s = DrawExercise(draw).state;
  const std::vector<QString> pieces = Pieces(s);

  AnswerTexts fields;
  for (std::size_t i = 1; i <= 26; ++i) {
    const QString text = ArbitraryText(data, pieces);
    // As the window hands its texts to the session.
    fields[i] = text.toStdU32String();
  }
  const Text sign = ArbitraryText(data, pieces).toStdU32String();
  const int conclusion = data.ConsumeIntegralInRange(-1, 1);

  Expect(Step1Verdict(fields, s), oracle::Step1(fields, s), "step 1");
  Expect(Step2Verdict(fields, s), oracle::Step2(fields, s), "step 2");
  Expect(Step3Verdict(fields, s), oracle::Step3(fields, s), "step 3");
  Expect(Step4Verdict(fields, sign, s), oracle::Step4(fields, sign, s), "step 4");
  Expect(CanUseConverseVerdict(s), oracle::CanUse(s), "first choice");
  Expect(CannotUseConverseVerdict(s), oracle::CannotUse(s), "second choice");
  Expect(Step5Verdict(fields, conclusion, s), oracle::Step5(fields, conclusion, s), "step 5");
  return 0;
}

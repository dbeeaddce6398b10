/*
 * Reads and writes a pupil's homework series against a SCORM 1.2 platform. The launch data names
 * the series, either given exercise numbers or a draw with filters. The suspend data holds the
 * pupil's standing, and the interactions, score and status are written back. Homework is built
 * from the platform's held values: it works out the exercises, drawing them from a seed of student
 * id and launch data, and takes the saved standing only if its fingerprint matches. It then
 * follows the Tutor: Open and Keep record the work on screen, After adds finished exercises to the
 * counted and unsent lists, and Report, Reported and Closed carry them to the platform. Unsent
 * interactions stay in the standing until a report of theirs is taken whole. ReadSeriesForm and
 * PackageOf serve the teacher's form.
 */
#include "homework.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "texts.h"

namespace paraline {
namespace {

// The first item of launch data must be exactly this; anything else makes ReadLaunchData refuse
// the whole text.
constexpr std::string_view kLaunchVersion = "paraline 1";
// The first line of the saved standing; ReadSuspendData refuses any other, so a standing written
// in another layout is dropped rather than misread.
constexpr std::string_view kSavedVersion = "paraline-devoir 2";
// A typed answer is kept to this many characters: no right answer is longer.
constexpr std::size_t kKeptAnswer = 20;
// Bounds of the numbers kept: a hint pressed a thousand times is said as 999.
constexpr std::int64_t kMaxHints = 999;
// 11 digits, within the 12 characters Whole accepts; as a time span it is about 27,777 hours,
// beyond the 9999 hours Timespan can show.
constexpr std::int64_t kMaxMs = 99'999'999'999;
// At most this many hint counts are kept per exercise, in both Keep and the readers.
constexpr std::size_t kMaxStages = 16;
// Answer slots are numbered 0 to this in the saved standing; Keep drops answers of higher slots.
constexpr int kMaxControl = 999;

// Turns an int index into a size for comparing with sizes and indexing vectors.
std::size_t At(int index) {
  return static_cast<std::size_t>(index);
}

// Only the first occurrence of mark is replaced; text without it comes back unchanged.
Text Filled(Text text, std::u32string_view mark, std::u32string_view value) {
  const std::size_t at = text.find(mark);
  if (at != Text::npos) text.replace(at, mark.size(), value);
  return text;
}

// Always gives at least one part: "" gives one empty part, "a;;b" gives "a", "", "b", and a
// trailing separator gives a trailing empty part.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// Items separated by spaces, commas or semicolons, as a teacher types a list.
std::vector<std::string_view> Items(std::string_view text) {
  std::vector<std::string_view> items;
  ListItems(text, items);
  return items;
}

// " 12\n" gives "12"; text that is all blanks gives an empty view.
std::string_view Trimmed(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(" \t\r\n") - start + 1);
}

// A whole number written as this program writes one: "0" or digits without
// a leading zero, within bounds.
std::optional<std::int64_t> Whole(std::string_view text, std::int64_t low, std::int64_t high) {
  // The 12-character cap keeps value * 10 well inside int64 (at most 999,999,999,999). "007",
  // "-1", "+1" and "" are refused; "0" is accepted.
  if (text.empty() || text.size() > 12 || (text.size() > 1 && text.front() == '0')) return {};
  std::int64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return {};
    value = value * 10 + (c - '0');
  }
  // Both bounds are inclusive.
  if (value < low || value > high) return {};
  return value;
}

std::string Decimal(std::int64_t value) {
  return std::to_string(value);
}

// The ranks let Report keep the higher of the platform's status and its own, so a status is never
// lowered. The caller lowercases the text first.
int StatusRank(std::string_view status) {
  if (status == "browsed") return 1;
  if (status == "incomplete") return 2;
  if (status == "completed") return 3;
  // Set by the platform itself: never written over.
  if (status == "passed" || status == "failed") return 4;
  return 0;  // "not attempted", or nothing
}

// The platform's score as it holds it (a decimal): its whole part, 0 to 100.
int HeldScore(std::string_view score) {
  // from_chars reads the leading whole number and stops at the decimal point: "87.5" gives 87,
  // "150" gives 100, "-5" gives 0. Empty, non-numeric or overflowing text gives 0.
  score = Trimmed(score);
  int whole = 0;
  const auto [end, error] = std::from_chars(score.data(), score.data() + score.size(), whole);
  if (error != std::errc() || end == score.data()) return 0;
  return std::clamp(whole, 0, 100);
}

// SCORM 1.2's time span, HHHH:MM:SS.SS.
std::string Timespan(std::int64_t ms) {
  // Rounded to the nearest hundredth of a second, negative times as 0. For example, 3,725,004 ms
  // gives 372,500 centiseconds, which is "0001:02:05.00".
  const std::int64_t centis = std::max<std::int64_t>(0, (ms + 5) / 10);
  // Hours stop at 9999 so they fit four digits; minutes and seconds still come from the full
  // count.
  const std::int64_t hours = std::min<std::int64_t>(9999, centis / 360000);
  // Each part zero-padded to its width (by hand: no C library formatting).
  const auto padded = [](std::int64_t n, std::size_t width) {
    std::string digits = std::to_string(n);
    return std::string(width > digits.size() ? width - digits.size() : 0, '0') + digits;
  };
  return padded(hours, 4) + ':' + padded(centis / 6000 % 60, 2) + ':' +
         padded(centis / 100 % 60, 2) + '.' + padded(centis % 100, 2);
}

// What an interaction's response says: the hints asked at each stage in the
// exercise's order (the choices before the step the kind says), and whether
// the correction was opened before "Bravo !".
std::string Response(const ExerciseKind& kind, const std::vector<int>& hints,
                     bool correctionEarly) {
  // Example: hints {2, 1, 0} with ChoicesBefore() == 2 gives "indices 1:1,choix:2,2:0;correction
  // avant Bravo:non". hints[0] is the choice stage, and hints[step] is each numbered step.
  std::string stages;
  const auto add = [&](const std::string& name, int count) {
    if (!stages.empty()) stages += ',';
    stages += name + ':' + Decimal(count);
  };
  // When ChoicesBefore() is not between 1 and steps, the choice count is never added.
  const std::size_t steps = hints.empty() ? 0 : hints.size() - 1;
  for (std::size_t step = 1; step <= steps; ++step) {
    if (static_cast<int>(step) == kind.ChoicesBefore()) add("choix", hints[0]);
    add(Decimal(static_cast<std::int64_t>(step)), hints[step]);
  }
  // The whole response is cut to 255 characters, the last stages going first.
  return ("indices " + stages + ";correction avant Bravo:" + (correctionEarly ? "oui" : "non"))
      .substr(0, 255);
}

// The typed answers in the saved standing: letters, digits and a few signs
// as they are, anything else as %XX of its UTF-8 bytes.
bool Plain(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '(' ||
         c == ')' || c == '/' || c == '-' || c == '+' || c == '*';
}
// Works on UTF-8 bytes: "é" becomes "%C3%A9" and a space becomes "%20", always with uppercase hex
// digits.
std::string Escaped(const Text& text) {
  std::string out;
  for (const char c : ToUtf8(text)) {
    if (Plain(c)) {
      out += c;
    } else {
      static constexpr char kHex[] = "0123456789ABCDEF";
      const auto byte = static_cast<unsigned char>(c);
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
  }
  return out;
}
std::optional<Text> Unescaped(std::string_view text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      bytes += text[i];
      continue;
    }
    // A '%' needs two more characters after it; a shorter tail refuses the text.
    if (i + 2 >= text.size()) return {};
    int byte = 0;
    const auto [end, error] = std::from_chars(text.data() + i + 1, text.data() + i + 3, byte, 16);
    if (error != std::errc() || end != text.data() + i + 3) return {};
    // The decoded bytes are gathered whole and turned into text only at the end, so a multi-byte
    // character split over several escapes comes together.
    bytes += static_cast<char>(byte);
    i += 2;
  }
  Text decoded = FromUtf8(bytes);
  // Only what this wrote: valid UTF-8, escaped exactly where it escapes.
  if (Escaped(decoded) != text || decoded.size() > kKeptAnswer) return {};
  return decoded;
}

// Joined with dots: {0, 2, 1} gives "0.2.1" and an empty vector gives "".
std::string Numbers(const std::vector<int>& numbers) {
  std::string out;
  for (const int n : numbers) {
    if (!out.empty()) out += '.';
    out += Decimal(n);
  }
  return out;
}
// Empty text is an empty list. More than most numbers, any part not in 0..high, or an empty part
// from a doubled dot refuses the text.
std::optional<std::vector<int>> ReadNumbers(std::string_view text, std::int64_t high,
                                            std::size_t most) {
  std::vector<int> numbers;
  if (text.empty()) return numbers;
  for (const std::string_view part : Split(text, '.')) {
    const auto n = Whole(part, 0, high);
    if (!n || numbers.size() == most) return {};
    numbers.push_back(static_cast<int>(*n));
  }
  return numbers;
}

// The map's order puts slots in ascending order, for example "3:abc;7:%C3%A9", which is the order
// ReadAnswers demands.
std::string KeptAnswers(const std::map<int, Text>& answers) {
  std::string out;
  for (const auto& [control, text] : answers) {
    if (!out.empty()) out += ';';
    out += Decimal(control) + ':' + Escaped(text);
  }
  return out;
}
std::optional<std::map<int, Text>> ReadAnswers(std::string_view text) {
  std::map<int, Text> answers;
  if (text.empty()) return answers;
  // Each slot must be above the one before; starting at -1 lets slot 0 come first.
  int last = -1;
  for (const std::string_view part : Split(text, ';')) {
    const std::size_t colon = part.find(':');
    if (colon == std::string_view::npos) return {};
    const auto control = Whole(part.substr(0, colon), 0, kMaxControl);
    const auto answer = Unescaped(part.substr(colon + 1));
    // In order, each once, and never empty: as written.
    if (!control || !answer || answer->empty() || *control <= last) return {};
    last = static_cast<int>(*control);
    answers.emplace(last, *answer);
  }
  return answers;
}

// For example "2:45000:0.1.3:n": the exercise's place in the series, the time in ms, the hint
// counts, and o or n for the correction opened early.
std::string Finished(const FinishedExercise& f) {
  return Decimal(f.index) + ':' + Decimal(f.ms) + ':' + Numbers(f.hints) + ':' +
         (f.correctionEarly ? 'o' : 'n');
}
std::optional<FinishedExercise> ReadFinished(std::string_view text, std::size_t length) {
  const auto parts = Split(text, ':');
  if (parts.size() != 4) return {};
  // The index must fall inside the series; a standing saved for a longer series is refused.
  const auto index = Whole(parts[0], 0, static_cast<std::int64_t>(length) - 1);
  const auto ms = Whole(parts[1], 0, kMaxMs);
  const auto hints = ReadNumbers(parts[2], kMaxHints, kMaxStages);
  // At least one hint count is required, as Keep always writes one.
  if (!index || !ms || !hints || hints->empty() || (parts[3] != "o" && parts[3] != "n")) return {};
  return FinishedExercise{static_cast<int>(*index), *ms, *hints, parts[3] == "o"};
}

// "ms:stages:choice:hints:o|n", read back by ReadSuspendData with the same bounds Keep clamps to.
std::string Work(const WorkKept& w) {
  return Decimal(w.ms) + ':' + Decimal(w.stagesAccepted) + ':' + Decimal(w.choice) + ':' +
         Numbers(w.hints) + ':' + (w.correctionEarly ? 'o' : 'n');
}

// The lines of the saved standing, each "name=value", in this order.
constexpr std::string_view kLines[] = {"serie",   "exercice", "comptes",  "ailleurs",
                                       "envoyer", "travail",  "acceptes", "tapees"};

// The version line comes first, then one line per name in kLines. Without work, travail, acceptes
// and tapees stay empty; without typed answers, only tapees does.
std::string Written(const SeriesStanding& s, bool withWork, bool withTyped) {
  std::string unsent;
  for (const FinishedExercise& f : s.unsent) {
    if (!unsent.empty()) unsent += ';';
    unsent += Finished(f);
  }
  // There is no work to write when the standing has none, even if asked for.
  const bool work = withWork && s.work.has_value();
  const std::string values[] = {s.series,
                                Decimal(s.at),
                                Numbers(s.counted),
                                Decimal(s.countedElsewhere),
                                unsent,
                                work ? Work(*s.work) : "",
                                work ? KeptAnswers(s.work->accepted) : "",
                                work && withTyped ? KeptAnswers(s.work->typed) : ""};
  std::string out(kSavedVersion);
  for (std::size_t i = 0; i < std::size(kLines); ++i) {
    out += '\n';
    out += kLines[i];
    out += '=';
    out += values[i];
  }
  return out;
}

// Only ASCII letters are lowered; other bytes pass as they are.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Each byte becomes one character, which is right only for ASCII text.
Text Ascii(std::string_view text) {
  return Text(text.begin(), text.end());
}

}  // namespace

std::optional<SeriesSettings> ReadLaunchData(std::string_view text,
                                             std::span<const ExerciseKind* const> kinds) {
  // Text longer than the platform can hold is refused before it is parsed.
  if (text.size() > kMaxPlatformData) return {};
  const auto parts = Split(text, ';');
  // Split always gives at least one part, so front() exists even for empty launch data.
  if (parts.front() != kLaunchVersion) return {};
  std::map<std::string_view, std::string_view> fields;
  for (std::size_t i = 1; i < parts.size(); ++i) {
    const std::size_t equals = parts[i].find('=');
    if (equals == std::string_view::npos) return {};
    // A name given twice refuses the text.
    if (!fields.emplace(parts[i].substr(0, equals), parts[i].substr(equals + 1)).second) return {};
  }
  // For example "paraline 1;tirer=5;type=X;figure=2;terminer=3;aide=oui".
  if (!fields.contains("terminer") || !fields.contains("aide")) return {};
  SeriesSettings series;
  // The draw's kind and filters, for a drawn series only.
  std::size_t known = 3;
  // Filters are checked against the first kind unless a type is named, so kinds must not be empty.
  const ExerciseKind* kind = kinds.front();
  if (fields.contains(kKindFilter)) {
    kind = KindNamed(kinds, fields[kKindFilter]);
    // A kind named for a given list, or one not among kinds, refuses the text.
    if (!fields.contains("tirer") || kind == nullptr) return {};
    series.kind = kind->Name();
    ++known;
  }
  for (const std::string_view filter : {kFigureFilter, kNotParallelFilter, kLengthFilter}) {
    if (!fields.contains(filter)) continue;
    if (!fields.contains("tirer") ||
        !ReadFilter(filter, fields[filter], *kind, series.filters).empty()) {
      return {};
    }
    ++known;
  }
  if (fields.size() != known) return {};
  // Exactly one of the two must be there: a given list or a count to draw.
  if (fields.contains("exercices") == fields.contains("tirer")) return {};
  if (fields.contains("exercices")) {
    // Items are separated by single spaces, as LaunchDataOf writes them; a repeated exercise
    // refuses the text.
    for (const std::string_view item : Split(fields["exercices"], ' ')) {
      const auto id = ReadExerciseId(item, kinds);
      if (!id || std::find(series.given.begin(), series.given.end(), *id) != series.given.end()) {
        return {};
      }
      series.given.push_back(*id);
    }
    if (series.given.size() > At(kMaxSeries)) return {};
    series.count = static_cast<int>(series.given.size());
  } else {
    const auto count = Whole(fields["tirer"], 1, kMaxSeries);
    if (!count) return {};
    series.count = static_cast<int>(*count);
  }
  // The number to finish must lie between 1 and the series' length, and help must be exactly "oui"
  // or "non".
  const auto required = Whole(fields["terminer"], 1, series.count);
  if (!required || (fields["aide"] != "oui" && fields["aide"] != "non")) return {};
  series.required = static_cast<int>(*required);
  series.help = fields["aide"] == "oui";
  return series;
}

// The reverse of ReadLaunchData. A draw of 5 with 3 to finish and help gives "paraline
// 1;tirer=5;terminer=3;aide=oui"; the kind is added only when set, followed by the set filters.
std::string LaunchDataOf(const SeriesSettings& series) {
  std::string which;
  if (series.given.empty()) {
    which = "tirer=" + Decimal(series.count);
    if (!series.kind.empty()) which += ";" + std::string(kKindFilter) + '=' + series.kind;
    for (const auto& [name, value] : FilterFields(series.filters))
      which += ';' + name + '=' + value;
  } else {
    which = "exercices=";
    for (const ExerciseId& id : series.given) {
      // A space goes before every item but the first, which is found by its address.
      if (&id != &series.given.front()) which += ' ';
      which += NameOf(id);
    }
  }
  return std::string(kLaunchVersion) + ';' + which + ";terminer=" + Decimal(series.required) +
         ";aide=" + (series.help ? "oui" : "non");
}

SeriesSettings DefaultSeries(std::span<const ExerciseKind* const>) {
  return SeriesSettings{};
}

// Each byte is xored into the hash, which is then multiplied. The 32-bit result is written as 8
// lowercase hex digits, most significant first. Equal text always gives the same fingerprint,
// which names the series in the standing, the attempt, and the package.
std::string Fingerprint(std::string_view text) {
  std::uint32_t hash = 2166136261u;
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  std::string hex(8, '0');
  // Fills from the last digit back, taking the low four bits and then shifting them off.
  for (std::size_t i = 8; i-- > 0; hash >>= 4) hex[i] = "0123456789abcdef"[hash & 0xf];
  return hex;
}

std::vector<ExerciseId> SeriesExercises(const SeriesSettings& series, std::string_view studentId,
                                        std::string_view launchData,
                                        std::span<const ExerciseKind* const> kinds) {
  // A given list is used as it is; only a drawn series depends on the pupil.
  if (!series.given.empty()) return series.given;
  // Seeding from the student id and launch data gives one pupil the same exercises in every
  // session and on every device. Another pupil, or another homework, draws differently.
  const std::string seed = std::string(studentId) + '\n' + std::string(launchData);
  const Draw rand =
      SeededDraw(static_cast<std::uint32_t>(std::stoul(Fingerprint(seed), nullptr, 16)));
  std::vector<ExerciseId> drawn;
  const ExerciseKind* named = KindNamed(kinds, series.kind);
  // An empty or unknown kind name falls back to the first kind.
  const ExerciseKind& kind = named != nullptr ? *named : *kinds.front();
  DrawnNumbers numbers = DrawNumbers(kind, series.count, series.filters, rand);
  // Filters no exercise meets (a teacher's form refuses them first): any.
  if (!numbers.error.empty()) numbers = DrawNumbers(kind, series.count, {}, rand);
  for (const std::uint32_t number : numbers.numbers) {
    drawn.push_back({std::string(kind.Name()), number});
  }
  return drawn;
}

SeriesForm ReadSeriesForm(std::string_view numbers, std::string_view count,
                          std::string_view required, bool help,
                          const std::vector<std::pair<std::string, std::string>>& filters,
                          std::span<const ExerciseKind* const> kinds) {
  namespace p = platform;
  const auto refused = [](std::u32string_view error, SeriesField field) {
    return SeriesForm{{}, Text(error), field};
  };
  // The message shared by the numbers and count fields, with the range of exercise numbers and the
  // largest series filled in.
  const Text badNumbers =
      Filled(Filled(Filled(Text(p::kBadNumbers), U"{first}", DecimalText(kFirstExerciseNumber)),
                    U"{last}", DecimalText(kLastExerciseNumber)),
             U"{count}", DecimalText(kMaxSeries));
  const auto items = Items(numbers);
  count = Trimmed(count);
  SeriesSettings series;
  series.help = help;
  // Numbers and a count together are refused; the count field is pointed at.
  if (!items.empty() && !count.empty()) return refused(p::kNumbersAndCount, SeriesField::Count);
  if (!items.empty()) {
    for (const std::string_view item : items) {
      const auto id = ReadExerciseId(item, kinds);
      // The first bad or repeated number is the one named in the message.
      if (!id) return refused(FromUtf8(BadExerciseNumberMessage(item)), SeriesField::Numbers);
      if (std::find(series.given.begin(), series.given.end(), *id) != series.given.end()) {
        return refused(Filled(Text(p::kNumberTwice), U"{number}", Ascii(item)),
                       SeriesField::Numbers);
      }
      series.given.push_back(*id);
    }
    // The length limit is checked after every number is read, so a bad number is reported first.
    if (series.given.size() > At(kMaxSeries)) return refused(badNumbers, SeriesField::Numbers);
    series.count = static_cast<int>(series.given.size());
  } else {
    const auto drawn = Whole(count, 1, kMaxSeries);
    if (!drawn) {
      // With neither numbers nor a count, the numbers field is pointed at.
      return refused(badNumbers, count.empty() ? SeriesField::Numbers : SeriesField::Count);
    }
    series.count = static_cast<int>(*drawn);
  }
  // The number to finish must lie between 1 and the series' length: 3 is refused for a series of
  // 2.
  const auto asked = Whole(Trimmed(required), 1, series.count);
  if (!asked) return refused(p::kBadRequired, SeriesField::Required);
  series.required = static_cast<int>(*asked);
  // The kind drawn from first, as the filters are its own; the first kind
  // is the one drawn without saying.
  const ExerciseKind* kind = kinds.front();
  for (const auto& [name, value] : filters) {
    // If several kinds are sent, the last non-empty one rules. Choosing the first kind sets
    // nothing, so the launch data does not name it.
    if (name != kKindFilter || Trimmed(value).empty()) continue;
    kind = KindNamed(kinds, Trimmed(value));
    if (kind == nullptr) {
      return refused(FromUtf8(KindError(Trimmed(value), kinds)), SeriesField::Filters);
    }
    if (kind == kinds.front()) continue;
    // A kind other than the first, like any filter, applies only to a drawn series.
    if (!series.given.empty()) return refused(p::kFiltersForDrawn, SeriesField::Filters);
    series.kind = kind->Name();
  }
  for (const auto& [name, value] : filters) {
    if (Trimmed(value).empty() || name == kKindFilter) continue;
    if (!series.given.empty()) return refused(p::kFiltersForDrawn, SeriesField::Filters);
    const std::string error = ReadFilter(name, Trimmed(value), *kind, series.filters);
    if (!error.empty()) return refused(FromUtf8(error), SeriesField::Filters);
  }
  // Filters no exercise meets are said now, not found out by a pupil.
  if (!DrawNumbers(*kind, series.count, series.filters, SeededDraw(1)).error.empty()) {
    return refused(p::kNoneMeetsFilters, SeriesField::Filters);
  }
  return SeriesForm{series, {}, SeriesField::None};
}

SeriesPackage PackageOf(const SeriesSettings& series) {
  namespace p = platform;
  SeriesPackage package;
  package.launchData = LaunchDataOf(series);
  // For example, exercises 4 and 7 with 2 to finish give "paraline-devoir-4-7-2-a-terminer.zip",
  // and a draw of 10 gives "paraline-devoir-10-au-hasard-2-a-terminer.zip". Kinds do not appear in
  // the name.
  std::string name = "paraline-devoir";
  Text numbers;
  if (series.given.empty()) {
    name += "-" + Decimal(series.count) + "-au-hasard";
  } else {
    for (const ExerciseId& id : series.given) {
      name += '-' + Decimal(id.number);
      if (!numbers.empty()) numbers += U", ";
      numbers += DecimalText(id.number);
    }
  }
  name += "-" + Decimal(series.required) + "-a-terminer";
  // A file name stays short; the launch data's fingerprint keeps it distinct.
  if (name.size() > 80) name = name.substr(0, 60) + "-" + Fingerprint(package.launchData);
  package.fileName = name + ".zip";
  package.identifier = "paraline-" + Fingerprint(package.launchData);
  Text title = series.given.empty()
                   ? Filled(Text(p::kPackageDrawn), U"{count}", DecimalText(series.count))
                   : Filled(Text(p::kPackageGiven), U"{numbers}", numbers);
  // Placeholders are filled in order, so a {required} brought in by the title is filled as well.
  title = Filled(std::move(title), U"{title}", p::kPackageTitle);
  package.title = Filled(std::move(title), U"{required}", DecimalText(series.required));
  return package;
}

std::string SuspendDataOf(SeriesStanding standing) {
  // The typed answers go first, then the exercise on screen: never the
  // series' own record.
  for (const auto& [work, typed] : {std::pair{true, true}, {true, false}, {false, false}}) {
    std::string text = Written(standing, work, typed);
    if (text.size() <= kMaxPlatformData) return text;
  }
  // Reached only when even the shortest form is too long; it is returned whatever its size.
  return Written(standing, false, false);
}

std::optional<SeriesStanding> ReadSuspendData(std::string_view text, std::size_t seriesLength) {
  if (text.size() > kMaxPlatformData || seriesLength == 0) return {};
  const auto lines = Split(text, '\n');
  // Exactly the version line and one line per name in kLines, in that order, each "name=" followed
  // by its value.
  if (lines.size() != std::size(kLines) + 1 || lines[0] != kSavedVersion) return {};
  std::vector<std::string_view> values;
  for (std::size_t i = 0; i < std::size(kLines); ++i) {
    const std::string_view line = lines[i + 1];
    if (!line.starts_with(kLines[i]) || line.substr(kLines[i].size(), 1) != "=") return {};
    values.push_back(line.substr(kLines[i].size() + 1));
  }
  SeriesStanding s;
  const auto last = static_cast<std::int64_t>(seriesLength) - 1;
  s.series = std::string(values[0]);
  // The series must look like a fingerprint; the constructor then compares it with the launch
  // data's.
  if (s.series.size() != 8 || !std::all_of(s.series.begin(), s.series.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
      })) {
    return {};
  }
  const auto at = Whole(values[1], 0, last);
  const auto counted = ReadNumbers(values[2], last, seriesLength);
  const auto elsewhere = Whole(values[3], 0, static_cast<std::int64_t>(seriesLength));
  if (!at || !counted || !elsewhere) return {};
  s.at = static_cast<int>(*at);
  s.counted = *counted;
  s.countedElsewhere = static_cast<int>(*elsewhere);
  // Counted places must all differ, and together with those counted elsewhere must not exceed the
  // series' length.
  if (std::set<int>(s.counted.begin(), s.counted.end()).size() != s.counted.size() ||
      s.counted.size() + At(s.countedElsewhere) > seriesLength) {
    return {};
  }
  if (!values[4].empty()) {
    for (const std::string_view part : Split(values[4], ';')) {
      const auto finished = ReadFinished(part, seriesLength);
      // At most twice the series' length of unsent finishes is accepted.
      if (!finished || s.unsent.size() == 2 * seriesLength) return {};
      s.unsent.push_back(*finished);
    }
  }
  if (values[5].empty()) {
    // Answers without work cannot have been written, so they refuse the text.
    if (!values[6].empty() || !values[7].empty()) return {};
  } else {
    const auto parts = Split(values[5], ':');
    if (parts.size() != 5) return {};
    const auto ms = Whole(parts[0], 0, kMaxMs);
    // The bounds match the clamps in Keep: stages 0 to 99, choice 0 to 9.
    const auto stages = Whole(parts[1], 0, 99);
    const auto choice = Whole(parts[2], 0, 9);
    const auto hints = ReadNumbers(parts[3], kMaxHints, kMaxStages);
    const auto accepted = ReadAnswers(values[6]);
    const auto typed = ReadAnswers(values[7]);
    if (!ms || !stages || !choice || !hints || hints->empty() || !accepted || !typed ||
        (parts[4] != "o" && parts[4] != "n")) {
      return {};
    }
    s.work = WorkKept{*ms,    static_cast<int>(*stages), static_cast<int>(*choice),
                      *hints, parts[4] == "o",           *accepted,
                      *typed};
  }
  return s;
}

Homework::Homework(PlatformValues held, std::span<const ExerciseKind* const> kinds,
                   std::int64_t now)
    : kinds_(kinds), held_(std::move(held)), sessionStart_(now), openedAt_(now) {
  // On unreadable launch data, the default series' own launch data takes its place. The seed, the
  // attempt key and the series fingerprint then all come from the series actually used.
  std::string launchData = held_.launchData;
  if (auto series = ReadLaunchData(launchData, kinds_)) {
    settings_ = *series;
  } else {
    if (!launchData.empty()) lines_.notice = Text(platform::kSeriesUnreadable);
    settings_ = DefaultSeries(kinds_);
    launchData = LaunchDataOf(settings_);
  }
  exercises_ = SeriesExercises(settings_, held_.studentId, launchData, kinds_);
  attemptKey_ = Fingerprint(held_.studentId + '\n' + launchData);
  const std::string mode = Lower(Trimmed(held_.mode));
  // The mode is lowercased; "review" and "browse" read only, and anything else, empty included, is
  // Normal.
  mode_ = mode == "review" ? Mode::Review : mode == "browse" ? Mode::Browse : Mode::Normal;
  heldStatus_ = StatusRank(Lower(Trimmed(held_.status)));
  heldScore_ = HeldScore(held_.score);
  // An unreadable interaction count is taken as 0; Report prefers the count it is given at the
  // time.
  nextInteraction_ = static_cast<int>(Whole(Trimmed(held_.interactions), 0, 1'000'000).value_or(0));
  const std::string series = Fingerprint(launchData);
  auto saved = ReadSuspendData(held_.suspendData, exercises_.size());
  // A standing saved for another series, or for this one with a different launch data, is dropped.
  if (saved && saved->series == series) {
    standing_ = std::move(*saved);
  } else {
    // Only one notice is shown; an unreadable series is told first.
    if (!held_.suspendData.empty() && lines_.notice.empty()) {
      lines_.notice = Text(platform::kSavedWorkUnreadable);
    }
    standing_ = SeriesStanding{series, 0, {}, 0, {}, {}};
  }
  // What the platform counted and the standing does not know of: another
  // device, or a standing lost. Counted, though which is unknown.
  int held_count = 0;
  // held_count is the largest c whose score, by the formula of Score, does not exceed the held
  // score. With 3 to finish and 67 held, c = 2 gives (400 + 3) / 6 = 67 and c = 3 gives 100, so 2.
  for (int c = 0; c <= settings_.required; ++c) {
    if ((200 * c + settings_.required) / (2 * settings_.required) <= heldScore_) held_count = c;
  }
  // Raises countedElsewhere only by what the standing lacks, never lowering it.
  standing_.countedElsewhere += std::max(0, held_count - CountedTotal());
}

int Homework::CountedTotal() const {
  return static_cast<int>(standing_.counted.size()) + standing_.countedElsewhere;
}

bool Homework::Counted(int index) const {
  return std::find(standing_.counted.begin(), standing_.counted.end(), index) !=
         standing_.counted.end();
}

bool Homework::Writes() const {
  return mode_ == Mode::Normal;
}

// Rounds counted / required * 100 half up: 2 of 3 gives (400 + 3) / 6 = 67. Counts past required
// stay at 100.
int Homework::Score() const {
  const int counted = std::min(CountedTotal(), settings_.required);
  return (200 * counted + settings_.required) / (2 * settings_.required);
}

// Reopens the exercise the standing was at, with its kept work, after a reload or on another
// device.
void Homework::Begin(Tutor& tutor, std::int64_t now) {
  tutor.OfferHelp(settings_.help);
  Open(tutor, now, standing_.work);
}

void Homework::Open(Tutor& tutor, std::int64_t now, const std::optional<WorkKept>& kept) {
  const ExerciseId& id = exercises_[At(standing_.at)];
  // Every exercise of a series is of a known kind (see SeriesExercises).
  if (const ExerciseKind* kind = KindNamed(kinds_, id.kind)) tutor.UseKind(*kind);
  // Answer lists are sized to the kind's controls; kept answers for slots beyond them are dropped.
  const std::size_t controls = tutor.kind().Controls().size();
  Standing standing;
  standing.number = id.number;
  standing.acceptedAnswers.assign(controls, Text());
  standing.answers.assign(controls, Text());
  if (kept) {
    standing.stagesAccepted = kept->stagesAccepted;
    standing.choice = kept->choice;
    standing.hintsAsked = kept->hints;
    standing.correctionBeforeEnd = kept->correctionEarly;
    for (const auto& [control, text] : kept->accepted) {
      if (At(control) < controls) standing.acceptedAnswers[At(control)] = text;
    }
    for (const auto& [control, text] : kept->typed) {
      if (At(control) < controls) standing.answers[At(control)] = text;
    }
  }
  tutor.Resume(standing);
  // Opened only when resuming did not already bring up the exercise.
  if (tutor.screen().number != id.number) tutor.Open(id.number);
  openedAt_ = now;
  // Time spent is spentBefore_ plus now - openedAt_, so kept time carries over a reload.
  spentBefore_ = kept ? kept->ms : 0;
  // These snapshots make After react only to changes after the opening, not to restored progress.
  lastStages_ = tutor.screen().stagesAccepted;
  lastFinished_ = tutor.screen().finished;
  Keep(tutor, now);
  Refresh(&tutor);
}

void Homework::Keep(const Tutor& tutor, std::int64_t now) {
  const Screen& screen = tutor.screen();
  // Only the series' current exercise is kept; otherwise the work kept before stays as it is.
  if (!screen.problem || screen.number != exercises_[At(standing_.at)].number) return;
  const auto sparse = [](const Answers& answers) {
    std::map<int, Text> kept;
    for (std::size_t i = 0; i < answers.size() && i <= At(kMaxControl); ++i) {
      // Only filled slots are kept, each cut to kKeptAnswer characters.
      if (!answers[i].empty()) kept.emplace(static_cast<int>(i), answers[i].substr(0, kKeptAnswer));
    }
    return kept;
  };
  std::vector<int> hints;
  for (const int n : screen.hintsAsked) {
    if (hints.size() < kMaxStages)
      hints.push_back(static_cast<int>(std::min<std::int64_t>(n, kMaxHints)));
  }
  // The readers demand at least one hint count, so an empty list is kept as {0}.
  if (hints.empty()) hints.push_back(0);
  standing_.work = WorkKept{std::clamp<std::int64_t>(spentBefore_ + now - openedAt_, 0, kMaxMs),
                            std::clamp(screen.stagesAccepted, 0, 99),
                            std::clamp(screen.choice, 0, 9),
                            hints,
                            screen.correctionBeforeEnd,
                            sparse(screen.acceptedAnswers),
                            sparse(screen.answers)};
}

void Homework::Refresh(Tutor* tutor) {
  namespace p = platform;
  if (tutor) {
    Screen::SeriesRules rules;
    rules.exercisesOffered = !leaving_;
    rules.workKept = true;
    // A correction withdraws the exercise only while the platform is written to and the exercise
    // is not yet counted.
    rules.correctionWithdraws = Writes() && !Counted(standing_.at);
    tutor->FollowSeries(rules);
  }
  if (leaving_) return;  // said once closed
  const Text total = DecimalText(static_cast<std::int64_t>(exercises_.size()));
  // The current exercise's place counted from 1, not the number finished.
  const Text done = DecimalText(standing_.at + 1);
  // Never below 0 once more than required are counted.
  const Text left = DecimalText(std::max(0, settings_.required - CountedTotal()));
  if (!Writes()) {
    lines_.status = Text(p::kReviewing);
  } else if (Done()) {
    lines_.status = Text(p::kSeriesDone);
  } else {
    lines_.status = Filled(
        Filled(
            Filled(Text(backToUnfinished_ ? p::kBackToUnfinished : p::kProgress), U"{done}", done),
            U"{total}", total),
        U"{left}", left);
  }
}

bool Homework::After(const Tutor& tutor, std::int64_t now) {
  const Screen& screen = tutor.screen();
  if (leaving_ || !screen.problem || screen.number != exercises_[At(standing_.at)].number) {
    return false;
  }
  // Kept before the check below, so the work's time and answers stay current even when nothing
  // else changed. Here it also sets work, which the finish below reads.
  Keep(tutor, now);
  if (screen.stagesAccepted == lastStages_ && screen.finished == lastFinished_) return false;
  lastStages_ = screen.stagesAccepted;
  // Only the change from unfinished to finished counts; staying finished over several calls does
  // not.
  const bool finishedNow = screen.finished && !lastFinished_;
  lastFinished_ = screen.finished;
  if (finishedNow && Writes() && !Counted(standing_.at)) {
    const FinishedExercise finished{standing_.at, standing_.work->ms, standing_.work->hints,
                                    screen.correctionBeforeEnd};
    // An identical finish already waiting is not queued again. Neither is a second early-corrected
    // finish of the same exercise, so repeated tries with the correction open report once.
    const bool alreadyWaiting =
        std::find(standing_.unsent.begin(), standing_.unsent.end(), finished) !=
            standing_.unsent.end() ||
        (finished.correctionEarly && std::any_of(standing_.unsent.begin(), standing_.unsent.end(),
                                                 [&](const FinishedExercise& f) {
                                                   return f.index == finished.index &&
                                                          f.correctionEarly;
                                                 }));
    if (!alreadyWaiting) standing_.unsent.push_back(finished);
    // An exercise finished after opening the correction is reported but not counted, so
    // NewExercise still offers it.
    if (!finished.correctionEarly) standing_.counted.push_back(standing_.at);
  }
  backToUnfinished_ = false;
  Refresh(nullptr);
  return true;
}

void Homework::NewExercise(Tutor& tutor, std::int64_t now) {
  if (leaving_) return;
  const int n = static_cast<int>(exercises_.size());
  // The next one not counted, round the series; the next one if all are.
  int next = (standing_.at + 1) % n;
  // For example, n = 5, at = 3, counted {4, 0}: 4 and 0 are skipped and 1 is chosen. If only the
  // current one is uncounted, k = n brings it back.
  for (int k = 1; k <= n; ++k) {
    const int i = (standing_.at + k) % n;
    if (!Counted(i)) {
      next = i;
      break;
    }
  }
  // Set when the search wrapped round to an earlier or the same place while the series is not yet
  // done.
  backToUnfinished_ = next <= standing_.at && !Done();
  standing_.at = next;
  // The new exercise opens without the previous one's work.
  standing_.work.reset();
  Open(tutor, now, std::nullopt);
}

void Homework::Leave(Tutor& tutor, std::int64_t now) {
  if (leaving_) return;
  Keep(tutor, now);
  // Set after Keep, which does nothing once leaving; After and NewExercise also stop from here on.
  leaving_ = true;
  Refresh(&tutor);
}

std::vector<PlatformWrite> Homework::Report(const Tutor& tutor, std::int64_t now,
                                            std::string_view interactions) {
  if (!leaving_) Keep(tutor, now);
  std::vector<PlatformWrite> writes;
  // Group 0 writes stand alone, each interaction has its own group from 1, and -1 marks the writes
  // that come after them.
  const auto write = [&](std::string element, std::string value, int group = 0) {
    writes.push_back({std::move(element), std::move(value), group});
  };
  // "browsed" is written only when the platform holds no status yet.
  if (mode_ == Mode::Browse && heldStatus_ == 0) write("cmi.core.lesson_status", "browsed");
  if (Writes()) {
    // Appended where the platform's count says, and nowhere below.
    int at = static_cast<int>(Whole(Trimmed(interactions), 0, 1'000'000)
                                  .value_or(static_cast<std::int64_t>(nextInteraction_)));
    int group = 0;
    // The suspend data is written as though every interaction went through. This is consistent
    // because it belongs to group -1, which comes after them.
    SeriesStanding sent = standing_;
    sent.unsent.clear();
    // Groups are numbered 1, 2, ... in unsent order; Reported numbers them the same way, so unsent
    // must not change between the two calls.
    for (const FinishedExercise& f : standing_.unsent) {
      const std::string prefix = "cmi.interactions." + Decimal(at++) + '.';
      const ExerciseId& id = exercises_[At(f.index)];
      const ExerciseKind& kind = *KindNamed(kinds_, id.kind);
      const bool lastLevel = std::any_of(f.hints.begin(), f.hints.end(),
                                         [&](int n) { return n >= kind.HintLevels(); });
      ++group;
      write(prefix + "id", "exercice-" + NameOf(id), group);
      write(prefix + "type", "performance", group);
      // An early correction, or any stage reaching the kind's last hint level, makes the result
      // neutral rather than correct.
      write(prefix + "result", f.correctionEarly || lastLevel ? "neutral" : "correct", group);
      write(prefix + "latency", Timespan(f.ms), group);
      write(prefix + "student_response", Response(kind, f.hints, f.correctionEarly), group);
    }
    // What follows stands on the interactions above: written only once they
    // all are, so that the platform never holds a score its saved standing
    // cannot account for.
    write("cmi.suspend_data", SuspendDataOf(sent), -1);
    write("cmi.core.score.min", "0", -1);
    write("cmi.core.score.max", "100", -1);
    // Never below the platform's score: work done elsewhere is not taken back.
    write("cmi.core.score.raw", Decimal(std::max(heldScore_, Score())), -1);
    const int status = std::max(heldStatus_, Done() ? 3 : 2);
    // "passed" and "failed" belong to the platform and are left alone.
    if (status < 4) {
      write("cmi.core.lesson_status", status == 3 ? "completed" : "incomplete", -1);
    }
    // The pupil is told to resume unless the series is done and nothing waits to be sent.
    write("cmi.core.exit", Done() && standing_.unsent.empty() ? "" : "suspend", -1);
  }
  // Session time is written in every mode, reading ones included.
  write("cmi.core.session_time", Timespan(now - sessionStart_));
  return writes;
}

int Homework::Reported(const std::vector<PlatformWrite>& writes, const std::vector<bool>& taken,
                       bool committed) {
  // Taken as a whole only when committed and every write has a taken entry set.
  bool all = committed && taken.size() == writes.size();
  std::set<int> refusedGroups;
  for (std::size_t i = 0; i < writes.size(); ++i) {
    // A write without a taken entry counts as refused.
    const bool ok = i < taken.size() && taken[i];
    if (!ok) {
      all = false;
      if (writes[i].group > 0) refusedGroups.insert(writes[i].group);
    }
  }
  // Interactions taken whole are sent, whatever became of the rest.
  int group = 0;
  std::vector<FinishedExercise> still;
  for (const FinishedExercise& f : standing_.unsent) {
    ++group;
    // An interaction is sent only if Report wrote its group and none of that group's writes was
    // refused.
    const bool written = std::any_of(writes.begin(), writes.end(),
                                     [&](const PlatformWrite& w) { return w.group == group; });
    if (written && !refusedGroups.contains(group)) {
      ++nextInteraction_;
    } else {
      still.push_back(f);
    }
  }
  // Written at the platform's count: the next one goes after what it has.
  standing_.unsent = std::move(still);
  // Returns the wait in ms before the next report, or 0 when none is needed.
  if (all) {
    failures_ = 0;
    lines_.warning.clear();
    return 0;
  }
  ++failures_;
  if (failures_ >= 3) lines_.warning = Text(platform::kNotSaving);
  // Leaving waits for the platform: the pupil is told so at once.
  if (leaving_) lines_.status = Text(platform::kNotSavedOnLeaving);
  // Three tries two seconds apart, then less often: the warning stays until
  // one goes through.
  return failures_ < 3 ? 2000 : 10000;
}

// Shown as saved only if committed with no failed report since the last full success.
void Homework::Closed(bool committed) {
  leaving_ = true;
  if (!Writes()) {
    lines_.status = Text(platform::kReviewing);
  } else {
    lines_.status =
        Text(committed && failures_ == 0 ? platform::kSaved : platform::kNotSavedOnLeaving);
  }
}

}  // namespace paraline

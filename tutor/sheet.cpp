#include "sheet.h"

#include <algorithm>
#include <string>
#include <utility>

#include "address.h"
#include "draw.h"
#include "texts.h"

namespace paraline {
namespace {

Text Filled(std::u32string_view pattern, std::u32string_view mark, const Text& value) {
  Text text(pattern);
  const std::size_t at = text.find(mark);
  if (at != Text::npos) text.replace(at, mark.size(), value);
  return text;
}

std::string CountRange() {
  return "de " + std::to_string(kMinSheetExercises) + " à " + std::to_string(kMaxSheetExercises);
}

// The most characters of a value that an answer takes, as written: a point
// "D", a segment "DH", a line "(HO)", a whole number (a length, or the product
// of two, which has at most seven digits), a decimal length or product.
int Characters(Takes takes) {
  switch (takes) {
    case Takes::PointLetter:
      return 1;
    case Takes::SegmentName:
      return 2;
    case Takes::LineName:
      return 4;
    case Takes::WholeNumber:
      return 7;
    case Takes::Decimal:
    case Takes::LengthOrName:
      return 5;
    default:
      return 0;
  }
}

// The words that each choice writes before the conclusion, in the choices'
// order, as the choice's accepted verdict gives them: the kind says them only
// there, so they are read on the first exercises where that choice is right.
std::vector<Text> LeadIns(const ExerciseKind& kind) {
  std::vector<Text> found;
  for (const ControlRow& row : kind.Controls()) {
    if (row.role != Role::Choice) continue;
    for (std::uint32_t n = kFirstExerciseNumber; n < kFirstExerciseNumber + 100; ++n) {
      const Verdict verdict = kind.JudgeChoice(*kind.Open(n), row.number);
      if (verdict.outcome == nullptr || !verdict.outcome->accepts) continue;
      const Text words(verdict.outcome->leadIn);
      if (!words.empty() && std::find(found.begin(), found.end(), words) == found.end()) {
        found.push_back(words);
      }
      break;
    }
  }
  return found;
}

// A step's row as the window shows it, read from the kind's table in order:
// captions are words, answers blanks, a blank over a fraction bar and the
// blank under it a fraction, a list the choice of its items, the lead-in the
// words it may take. The window puts a second row of answers (a step's second
// product) under the first: an answer right after an answer starts a new line.
std::vector<SkeletonLine> RowsOf(const ExerciseKind& kind, int step,
                                 const std::vector<Text>& leadIns) {
  std::vector<SkeletonLine> lines(1);
  Widget last = Widget::Label;
  for (const ControlRow& row : kind.Controls()) {
    if (row.step != step || row.role == Role::Validate) continue;
    const Widget before = std::exchange(last, row.widget);
    SkeletonPiece piece;
    switch (row.widget) {
      case Widget::Field:
        if (before == Widget::FractionBar) {
          SkeletonPiece& fraction = lines.back().back();
          fraction.characters = std::max(fraction.characters, Characters(row.takes));
          continue;
        }
        if (before == Widget::Field) lines.emplace_back();
        piece.piece = Piece::Blank;
        piece.characters = Characters(row.takes);
        break;
      case Widget::FractionBar:
        if (lines.back().empty() || lines.back().back().piece != Piece::Blank) {
          lines.back().push_back({Piece::Blank, {}, {}, 0});
        }
        lines.back().back().piece = Piece::Fraction;
        lines.back().back().text = Text(kSheetOver);
        continue;
      case Widget::List:
        piece.piece = Piece::Options;
        piece.text = Text(kSheetOr);
        for (const Text& item : kind.ItemsOf(row)) piece.options.push_back(item);
        break;
      default:
        if (row.role == Role::LeadIn) {
          if (leadIns.empty()) continue;
          piece.piece = leadIns.size() == 1 ? Piece::Words : Piece::Options;
          if (leadIns.size() == 1) {
            piece.text = leadIns.front();
          } else {
            piece.text = Text(kSheetOr);
            piece.options = leadIns;
          }
          break;
        }
        // The window writes the product's sign as the letter; paper has the sign.
        piece.text = row.text == U"x" ? Text(U"×") : Text(row.text);
        break;
    }
    lines.back().push_back(std::move(piece));
  }
  // Where a choice is to circle, its line says so.
  for (SkeletonLine& line : lines) {
    if (std::any_of(line.begin(), line.end(),
                    [](const SkeletonPiece& p) { return p.piece == Piece::Options; })) {
      line.push_back({Piece::Note, Text(kSheetCircle), {}, 0});
    }
  }
  return lines;
}

// The choices between two steps, each a box to tick before its words.
std::vector<SkeletonLine> Choices(const ExerciseKind& kind) {
  std::vector<SkeletonLine> lines;
  for (const ControlRow& row : kind.Controls()) {
    if (row.role == Role::Choice) lines.push_back({{Piece::Box, Text(row.text), {}, 0}});
  }
  return lines;
}

SheetNumbers Checked(const std::vector<std::string_view>& given,
                     std::span<const ExerciseKind* const> kinds) {
  SheetNumbers result;
  if (given.empty() || given.size() > static_cast<std::size_t>(kMaxSheetExercises)) {
    result.error = "une fiche compte " + CountRange() + " exercices : " +
                   (given.empty() ? std::string("aucun numéro donné.")
                                  : std::to_string(given.size()) + " numéros donnés.");
    return result;
  }
  for (std::string_view text : given) {
    const auto id = ReadExerciseId(text, kinds);
    if (!id) return {{}, BadExerciseNumberMessage(text)};
    result.exercises.push_back(*id);
  }
  return result;
}

// The rows to fill of a kind's steps, with its choices.
std::vector<SkeletonStep> StepsOf(const ExerciseKind& kind) {
  const std::vector<Text> leadIns = LeadIns(kind);
  std::vector<SkeletonStep> steps;
  for (int step = 1; step <= kind.Steps(); ++step) {
    steps.push_back(
        {Filled(kSheetStep, U"{step}", DecimalText(step)), RowsOf(kind, step, leadIns)});
  }
  // The choices are made at the end of the step before theirs.
  if (const int before = kind.ChoicesBefore(); before >= 2 && before <= kind.Steps()) {
    for (SkeletonLine& line : Choices(kind))
      steps[static_cast<std::size_t>(before - 2)].lines.push_back(line);
  }
  return steps;
}

}  // namespace

Sheet SheetOf(std::span<const ExerciseId> exercises, std::span<const ExerciseKind* const> kinds,
              Text title, const Text& address, bool withoutHelp) {
  Sheet sheet;
  sheet.nameLine = Text(kSheetNameLine);
  sheet.heading = Text(kSheetHeading);
  sheet.title = std::move(title);
  sheet.instruction = Text(kSheetInstruction);
  sheet.figureNote = Text(kSheetNotToScale);
  // A length worked out from two others takes a line or two; the proof, as
  // a pupil writes it, a line or two for each step.
  sheet.working = {Text(kSheetWorking), 3};
  sheet.proof = {Text(kSheetProof), 10};
  sheet.correctionHeading = Text(kSheetCorrection);
  std::vector<std::pair<const ExerciseKind*, std::vector<SkeletonStep>>> steps;
  Text list;
  for (const ExerciseId& id : exercises) {
    const ExerciseKind* kind = KindNamed(kinds, id.kind);
    if (kind == nullptr) continue;
    auto kindSteps = std::find_if(steps.begin(), steps.end(),
                                  [kind](const auto& entry) { return entry.first == kind; });
    if (kindSteps == steps.end()) kindSteps = steps.insert(steps.end(), {kind, StepsOf(*kind)});
    const auto problem = kind->Open(id.number);
    SheetExercise exercise;
    exercise.id = id;
    const std::string named = AddressOf({id.kind, id.number, false}, kinds);
    // Pupils find theirs by its place on the sheet; the number is the teacher's.
    exercise.heading = Filled(kSheetExercise, U"{index}",
                              DecimalText(static_cast<std::int64_t>(sheet.exercises.size()) + 1));
    exercise.reference = Filled(kSheetReference, U"{number}", Text(named.begin(), named.end()));
    exercise.figure = kind->Figure(*problem);
    exercise.figureDescription = kind->FigureDescription(*problem);
    exercise.statement = kind->StatementLines(*problem);
    exercise.question = kind->Question(*problem);
    exercise.steps = kindSteps->second;
    exercise.solution = kind->Solution(*problem);
    if (!address.empty()) {
      const std::string linked = AddressOf({id.kind, id.number, withoutHelp}, kinds);
      const Text link =
          address.substr(0, address.find(U'#')) + U"#" + Text(linked.begin(), linked.end());
      exercise.link = Filled(kSheetLink, U"{link}", link);
    }
    sheet.exercises.push_back(std::move(exercise));
    if (!list.empty()) list += U", ";
    list += Text(named.begin(), named.end());
  }
  // A sheet of one kind is headed by what it practises.
  if (steps.size() == 1) sheet.heading = Text(steps.front().first->Topic());
  sheet.numbers = Filled(kSheetNumbers, U"{numbers}", list);
  return sheet;
}

Sheet SheetOf(const ExerciseKind& kind, std::span<const std::uint32_t> numbers, Text title,
              const Text& address, bool withoutHelp) {
  std::vector<ExerciseId> exercises;
  for (const std::uint32_t number : numbers)
    exercises.push_back({std::string(kind.Name()), number});
  const ExerciseKind* const kinds[] = {&kind};
  return SheetOf(exercises, kinds, std::move(title), address, withoutHelp);
}

SheetNumbers ReadSheetNumbers(std::span<const std::string_view> given,
                              std::span<const ExerciseKind* const> kinds) {
  std::vector<std::string_view> names;
  for (const std::string_view text : given) ListItems(text, names);
  return Checked(names, kinds);
}

SheetNumbers ReadSheetNumbers(std::string_view text, std::span<const ExerciseKind* const> kinds) {
  return ReadSheetNumbers(std::span<const std::string_view>(&text, 1), kinds);
}

std::string SheetTitleError(std::u32string_view title) {
  if (title.size() <= static_cast<std::size_t>(kMaxSheetTitle)) return {};
  return "Le titre compte au plus " + std::to_string(kMaxSheetTitle) + " caractères.";
}

SheetNumbers DrawSheetNumbers(std::string_view count, const Draw& rand,
                              std::span<const ExerciseKind* const> kinds,
                              const std::vector<std::pair<std::string, std::string>>& filters) {
  int wanted = 0;
  const bool digits =
      !count.empty() && count.size() <= 2 && count.front() != '0' &&
      std::all_of(count.begin(), count.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (digits) wanted = std::stoi(std::string(count));
  if (wanted < kMinSheetExercises || wanted > kMaxSheetExercises) {
    // A pasted page of text is not echoed whole, nor cut inside a character.
    std::size_t cut = std::min<std::size_t>(count.size(), 40);
    while (cut < count.size() && cut > 0 &&
           (static_cast<unsigned char>(count[cut]) & 0xC0) == 0x80) {
      --cut;
    }
    std::string shown(count.substr(0, cut));
    if (cut < count.size()) shown += "…";
    return {{},
            "« " + shown + " » n'est pas un nombre d'exercices : donnez un nombre entier " +
                CountRange() + "."};
  }
  const ExerciseKind* kind = kinds.empty() ? nullptr : kinds.front();
  for (const auto& [name, value] : filters) {
    if (name != kKindFilter || value.empty()) continue;
    kind = KindNamed(kinds, value);
    if (kind == nullptr) return {{}, KindError(value, kinds)};
  }
  if (kind == nullptr) return {};
  DrawFilters asked;
  for (const auto& [name, value] : filters) {
    if (value.empty() || name == kKindFilter) continue;
    std::string error = ReadFilter(name, value, *kind, asked);
    if (!error.empty()) return {{}, std::move(error)};
  }
  DrawnNumbers drawn = DrawNumbers(*kind, wanted, asked, rand);
  SheetNumbers result{{}, std::move(drawn.error)};
  for (const std::uint32_t number : drawn.numbers)
    result.exercises.push_back({std::string(kind->Name()), number});
  return result;
}

}  // namespace paraline

// The tutoring session as the page sees it: the kind's control table, what
// the pupil did to which control in, and what each control shows out. Plain C
// functions: the pupil's texts come in as UTF-32 with their length (so that
// a NUL stays inside a text), tables and screens go out as one JSON text
// each, which keeps the page's start-up free of any binding machinery.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kinds/kinds.h"
#include "tutor/address.h"
#include "tutor/homework.h"
#include "tutor/mascot.h"
#include "tutor/session.h"
#include "tutor/sheet.h"
#include "tutor/texts.h"
#include "tutor/view.h"

namespace {

using paraline::Text;

// JSON, written in code points: the page reads it back with emscripten's own
// UTF-32 conversion. Control characters are escaped, so the text has no NUL.
Text Quoted(std::u32string_view text) {
  Text out = U"\"";
  for (const char32_t c : text) {
    if (c == U'"' || c == U'\\') {
      out += U'\\';
      out += c;
    } else if (c < 0x20) {
      static constexpr char32_t kHex[] = U"0123456789abcdef";
      out += U"\\u00";
      out += kHex[(c >> 4) & 0xF];
      out += kHex[c & 0xF];
    } else {
      out += c;
    }
  }
  return out + U'"';
}
Text Quoted(std::string_view ascii) {
  return Quoted(Text(ascii.begin(), ascii.end()));
}
Text Json(bool value) {
  return value ? U"true" : U"false";
}
Text Json(int value) {
  return paraline::DecimalText(value);
}

Text Utf8Quoted(std::string_view text) {
  return Quoted(paraline::FromUtf8(text));
}

// A coordinate of a figure's unit box, to a thousandth of a thousandth.
// Written by hand: the C library's formatting of floating point would weigh
// on a pupil's first load for this alone.
Text Json(double value) {
  const std::int64_t millionths = std::llround(value * 1e6);
  const std::int64_t magnitude = millionths < 0 ? -millionths : millionths;
  Text fraction = paraline::DecimalText(magnitude % 1000000);
  fraction.insert(0, 6 - fraction.size(), U'0');
  return (millionths < 0 ? Text(U"-") : Text()) + paraline::DecimalText(magnitude / 1000000) +
         U'.' + fraction;
}

// An object of the fields given as name and JSON value.
Text Object(std::initializer_list<std::pair<std::u32string_view, Text>> fields) {
  Text out = U"{";
  for (const auto& [name, value] : fields) {
    if (out.size() > 1) out += U',';
    out += Quoted(name) + U':' + value;
  }
  return out + U'}';
}

template <typename Range, typename Each>
Text Array(const Range& range, Each each) {
  Text out = U"[";
  for (const auto& entry : range) {
    if (out.size() > 1) out += U',';
    out += each(entry);
  }
  return out + U']';
}

// The page's one pupil.
std::unique_ptr<paraline::Tutor> tutor;

// The kind of the exercise on screen.
const paraline::ExerciseKind& Kind() {
  return tutor ? tutor->kind() : paraline::DefaultKind();
}

// The mascot's face, for the page's band (the bubble is the band's own).
Text MascotFaceJson() {
  const paraline::MascotDrawing& m = paraline::kMascot;
  const auto spot = [](paraline::Spot at) {
    return Object({{U"x", Json(at.x)}, {U"y", Json(at.y)}});
  };
  return Object({
      {U"face", Array(m.face, spot)},
      {U"eyes", Array(m.eyes, spot)},
      {U"eyeRadius", Json(m.eyeRadius)},
      {U"smileCorner", spot(m.smileCorner)},
      {U"smileWidth", Json(m.smileWidth)},
      {U"smileHeight", Json(m.smileHeight)},
      {U"smileStart", Json(m.smileStart)},
      {U"smileSpan", Json(m.smileSpan)},
      {U"lineWidth", Json(m.lineWidth)},
  });
}

Text Controls(const paraline::ExerciseKind& kind) {
  const paraline::ControlTable table = kind.Controls();
  const paraline::DesignLayout design = kind.Design();
  return Array(table, [&](const paraline::ControlRow& row) {
    const paraline::DesignPlace& place = *paraline::FindNamed(design.places, row.name);
    const bool list = row.widget == paraline::Widget::List;
    return Object({
        {U"widget", Quoted(paraline::NameOf(row.widget))},
        {U"role", Quoted(paraline::NameOf(row.role))},
        {U"name", Quoted(row.name)},
        {U"text", Quoted(row.text)},
        {U"design", Object({{U"x", Json(place.x)},
                            {U"y", Json(place.y)},
                            {U"width", Json(place.width)},
                            {U"height", Json(place.height)},
                            {U"fontPixels", Json(place.fontPixels)}})},
        {U"takes", Quoted(paraline::NameOf(row.takes))},
        {U"shows", Quoted(paraline::NameOf(row.shows))},
        {U"accessibleName", Quoted(row.accessibleName)},
        {U"number", Json(row.number)},
        {U"step", Json(row.step)},
        {U"drawing", Quoted(paraline::DrawingOf(row))},
        {U"carriesStatement", Json(paraline::CarriesStatement(table, row))},
        {U"items", list ? Array(kind.ItemsOf(row), [](const Text& item) { return Quoted(item); })
                        : Text(U"[]")},
    });
  });
}

Text PlatformTexts() {
  namespace p = paraline::platform;
  return Object({
      {U"notOpened", Quoted(p::kNotOpened)},
      {U"otherTab", Quoted(p::kOtherTab)},
      {U"formHeading", Quoted(p::kFormHeading)},
      {U"formIntro", Quoted(p::kFormIntro)},
      {U"whatCounts", Quoted(p::kWhatCounts)},
      {U"numbersLabel", Quoted(p::kNumbersLabel)},
      {U"countLabel", Quoted(p::kCountLabel)},
      {U"requiredLabel", Quoted(p::kRequiredLabel)},
      {U"helpLabel", Quoted(p::kHelpLabel)},
      {U"makeButton", Quoted(p::kMakeButton)},
      {U"privacy", Quoted(p::kPrivacy)},
      {U"fromDisk", Quoted(p::kFromDisk)},
      {U"made", Quoted(p::kMade)},
      {U"makeFailed", Quoted(p::kMakeFailed)},
      {U"maxSeries", Json(paraline::kMaxSeries)},
      {U"filtersLegend", Quoted(p::kFiltersLegend)},
      {U"kindLabel", Quoted(p::kKindLabel)},
      {U"figureLabel", Quoted(p::kFigureLabel)},
      {U"figureChoices", Array(p::kFigureChoices, [](std::u32string_view t) { return Quoted(t); })},
      {U"notParallelLabel", Quoted(p::kNotParallelLabel)},
      {U"lengthLabel", Quoted(p::kLengthLabel)},
      {U"lengthChoices", Array(p::kLengthChoices, [](std::u32string_view t) { return Quoted(t); })},
  });
}

// Everything the page builds a kind's controls from.
Text Table(const paraline::ExerciseKind& kind) {
  const paraline::DesignLayout design = kind.Design();
  return Object({
      {U"kind", Utf8Quoted(kind.Name())},
      {U"kinds", Array(paraline::AllKinds(),
                       [](const paraline::ExerciseKind* each) {
                         return Object(
                             {{U"name", Utf8Quoted(each->Name())},
                              {U"topic", Quoted(each->Topic())},
                              {U"filters", Array(paraline::FiltersOf(*each),
                                                 [](std::string_view f) { return Quoted(f); })}});
                       })},
      {U"controls", Controls(kind)},
      {U"focusOrder", Array(kind.FocusOrder(), [](std::string_view name) { return Quoted(name); })},
      {U"maxAnswerLength", Json(static_cast<int>(paraline::kMaxAnswerLength))},
      {U"steps", Json(kind.Steps())},
      {U"choicesBefore", Json(kind.ChoicesBefore())},
      {U"events",
       Array(paraline::kWhatNames, [](std::u32string_view name) { return Quoted(name); })},
      {U"designWidth", Json(design.width)},
      {U"designHeight", Json(design.height)},
      {U"mascotFace", MascotFaceJson()},
      {U"texts", Object({{U"heading", Quoted(paraline::kPageHeading)},
                         {U"areaName", Quoted(paraline::kAreaName)},
                         {U"description", Quoted(paraline::kDescription)},
                         {U"addressProblem", Quoted(paraline::kAddressProblem)},
                         {U"abandon", Quoted(paraline::kAbandonQuestion)},
                         {U"abandonForAny", Quoted(paraline::kAbandonForAny)},
                         {U"givensButton", Quoted(paraline::kGivensButton)},
                         {U"cannotStart", Quoted(paraline::kCannotStart)},
                         {U"platform", PlatformTexts()},
                         {U"quitQuestion", Quoted(paraline::kQuitQuestion)},
                         {U"quitAbandon", Quoted(paraline::kQuitAbandon)},
                         {U"quitContinue", Quoted(paraline::kQuitContinue)}})},
      {U"teacher", Object({{U"link", Quoted(paraline::kTeacherLink)},
                           {U"heading", Quoted(paraline::kTeacherHeading)},
                           {U"withoutHelp", Quoted(paraline::kTeacherWithoutHelp)},
                           {U"numbers", Quoted(paraline::kTeacherNumbers)},
                           {U"count", Quoted(paraline::kTeacherCount)},
                           {U"title", Quoted(paraline::kTeacherTitle)},
                           {U"address", Quoted(paraline::kTeacherAddress)},
                           {U"make", Quoted(paraline::kTeacherMake)},
                           {U"print", Quoted(paraline::kTeacherPrint)},
                           {U"back", Quoted(paraline::kTeacherBack)},
                           {U"empty", Quoted(paraline::kTeacherEmpty)},
                           {U"blank", Quoted(paraline::kSheetBlank)},
                           {U"first", Json(paraline::kMinSheetExercises)},
                           {U"last", Json(paraline::kMaxSheetExercises)}})},
  });
}

// The worked solution: its heading, and each line as shown and as said.
Text SolutionJson(const paraline::WorkedSolution& solution) {
  return Object({
      {U"heading", Quoted(solution.heading)},
      {U"lines",
       Array(solution.lines,
             [](const paraline::SolutionLine& line) {
               return Object({{U"shown", Quoted(line.shown)}, {U"spoken", Quoted(line.spoken)}});
             })},
  });
}

// A figure's geometry, in its unit box.
Text DrawingJson(const paraline::Drawing& drawing) {
  const auto spot = [](paraline::Spot at) {
    return Object({{U"x", Json(at.x)}, {U"y", Json(at.y)}});
  };
  return Object({
      {U"lines", Array(drawing.lines,
                       [&](const paraline::Stroke& line) {
                         return Object({{U"from", spot(line.from)}, {U"to", spot(line.to)}});
                       })},
      {U"points", Array(drawing.points, spot)},
      {U"labels", Array(drawing.labels,
                        [&](const paraline::Lettering& label) {
                          return Object({{U"at", spot(label.at)}, {U"text", Quoted(label.text)}});
                        })},
      {U"lineWidth", Json(drawing.lineWidth)},
      {U"crossArm", Json(drawing.crossArm)},
      {U"crossWidth", Json(drawing.crossWidth)},
      {U"letterSize", Json(drawing.letterSize)},
  });
}

std::u32string_view NameOf(paraline::Piece piece) {
  switch (piece) {
    case paraline::Piece::Words:
      return U"words";
    case paraline::Piece::Blank:
      return U"blank";
    case paraline::Piece::Fraction:
      return U"fraction";
    case paraline::Piece::Options:
      return U"options";
    case paraline::Piece::Box:
      return U"box";
    case paraline::Piece::Note:
      return U"note";
  }
  return U"";
}

Text Texts(const std::vector<Text>& texts) {
  return Array(texts, [](const Text& text) { return Quoted(text); });
}

// The teacher's sheet: its headings, and each exercise's figure, statement,
// steps to fill and worked solution.
Text SheetJson(const paraline::Sheet& sheet) {
  const auto step = [](const paraline::SkeletonStep& row) {
    return Object({{U"heading", Quoted(row.heading)},
                   {U"lines", Array(row.lines, [](const paraline::SkeletonLine& line) {
                      return Array(line, [](const paraline::SkeletonPiece& piece) {
                        return Object({{U"piece", Quoted(NameOf(piece.piece))},
                                       {U"text", Quoted(piece.text)},
                                       {U"options", Texts(piece.options)},
                                       {U"characters", Json(piece.characters)}});
                      });
                    })}});
  };
  const auto room = [](const paraline::RuledRoom& ruled) {
    return Object({{U"heading", Quoted(ruled.heading)}, {U"lines", Json(ruled.lines)}});
  };
  return Object({
      {U"nameLine", Quoted(sheet.nameLine)},
      {U"heading", Quoted(sheet.heading)},
      {U"title", Quoted(sheet.title)},
      {U"instruction", Quoted(sheet.instruction)},
      {U"figureNote", Quoted(sheet.figureNote)},
      {U"working", room(sheet.working)},
      {U"proof", room(sheet.proof)},
      {U"correctionHeading", Quoted(sheet.correctionHeading)},
      {U"numbers", Quoted(sheet.numbers)},
      {U"exercises", Array(sheet.exercises,
                           [&](const paraline::SheetExercise& exercise) {
                             return Object({
                                 {U"number", Json(static_cast<int>(exercise.id.number))},
                                 {U"heading", Quoted(exercise.heading)},
                                 {U"reference", Quoted(exercise.reference)},
                                 {U"figure", DrawingJson(exercise.figure)},
                                 {U"figureDescription", Quoted(exercise.figureDescription)},
                                 {U"statement", Texts(exercise.statement)},
                                 {U"question", Quoted(exercise.question)},
                                 {U"steps", Array(exercise.steps, step)},
                                 {U"solution", SolutionJson(exercise.solution)},
                                 {U"link", Quoted(exercise.link)},
                             });
                           })},
  });
}

// The exercises as named where lists are typed: "48213", "longueurs-12".
Text NumbersJson(const paraline::SheetNumbers& numbers) {
  return Object({{U"numbers", Array(numbers.exercises,
                                    [](const paraline::ExerciseId& id) {
                                      return Utf8Quoted(paraline::AddressOf(
                                          {id.kind, id.number, false}, paraline::AllKinds()));
                                    })},
                 {U"error", Quoted(paraline::FromUtf8(numbers.error))}});
}

// The question the screen asks, with its two answers (the second is the
// default, and Escape's) and the control to tell the answer to; or null.
Text QuestionJson(const paraline::Screen& screen) {
  const auto question = paraline::QuestionOf(screen);
  if (!question) return U"null";
  return Object({{U"text", Quoted(question->text)},
                 {U"yes", Quoted(question->yes)},
                 {U"no", Quoted(question->no)},
                 {U"control", Json(question->control)}});
}

// What the screen shows now: every control's view in the order of the table,
// and the rest of the screen.
Text ScreenJson(const paraline::Screen& screen) {
  return Object({
      {U"views",
       Array(Kind().Controls(),
             [&screen](const paraline::ControlRow& row) {
               const paraline::ControlView view = paraline::View(screen, row);
               return Object(
                   {{U"shown", Json(view.shown)},
                    {U"text", Quoted(view.text)},
                    {U"checked", Json(view.checked)},
                    {U"enabled", Json(view.enabled)},
                    {U"returnValidates", Json(paraline::ReturnValidates(screen, row))},
                    {U"note",
                     Quoted(screen.typingNotes.empty()
                                ? Text()
                                : screen.typingNotes[paraline::IndexOf(Kind().Controls(), row)])}});
             })},
      {U"kind", Utf8Quoted(Kind().Name())},
      {U"title", Quoted(paraline::TitleOf(screen))},
      {U"number", Json(static_cast<int>(screen.number))},
      {U"address",
       Utf8Quoted(screen.problem ? paraline::AddressOf({std::string(Kind().Name()), screen.number,
                                                        !screen.helpOffered},
                                                       paraline::AllKinds())
                                 : std::string())},
      {U"helpOffered", Json(screen.helpOffered)},
      {U"focus", Json(screen.focus)},
      {U"figureDescription", Quoted(paraline::FigureDescription(screen))},
      {U"statementDescription", Quoted(paraline::StatementDescription(screen))},
      {U"announcement", Quoted(screen.announcement)},
      {U"announcements", Json(static_cast<int>(screen.announcements))},
      {U"holdsUnfinishedWork", Json(paraline::HoldsUnfinishedWork(screen))},
      {U"question", QuestionJson(screen)},
      {U"quitting", Json(screen.quitting)},
      {U"messageIsHint", Json(screen.messageIsHint)},
      {U"finished", Json(screen.finished)},
      {U"stagesAccepted", Json(screen.stagesAccepted)},
      {U"hintsAsked", Array(screen.hintsAsked, [](int n) { return Json(n); })},
      {U"correctionBeforeEnd", Json(screen.correctionBeforeEnd)},
      {U"solution", screen.correctionShown ? SolutionJson(paraline::SolutionOf(screen)) : U"null"},
  });
}

// The last text handed to the page, kept until the next.
// The homework, when a learning platform opened the page: what the platform
// holds as the page read it, then the series; and whether the platform
// should be told something now.
paraline::PlatformValues held;
std::unique_ptr<paraline::Homework> homework;
std::vector<paraline::PlatformWrite> reporting;
bool reportDue = false;

std::int64_t Now() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

Text HomeworkJson() {
  if (!homework) return U"null";
  const paraline::HomeworkLines& lines = homework->lines();
  return Object({{U"status", Quoted(lines.status)},
                 {U"notice", Quoted(lines.notice)},
                 {U"warning", Quoted(lines.warning)},
                 {U"key", Utf8Quoted(homework->attemptKey())},
                 {U"leaving", Json(homework->leaving())},
                 {U"due", Json(reportDue)}});
}

// A draw's filters as the page hands them: "name=value" lines.
std::vector<std::pair<std::string, std::string>> FilterLines(std::string_view rest) {
  std::vector<std::pair<std::string, std::string>> filters;
  while (!rest.empty()) {
    const std::string_view line = rest.substr(0, rest.find('\n'));
    rest.remove_prefix(std::min(rest.size(), line.size() + 1));
    const std::size_t equals = line.find('=');
    if (equals != std::string_view::npos) {
      filters.emplace_back(std::string(line.substr(0, equals)),
                           std::string(line.substr(equals + 1)));
    }
  }
  return filters;
}

Text PackageJson(const paraline::SeriesPackage& package) {
  return Object({{U"fileName", Utf8Quoted(package.fileName)},
                 {U"identifier", Utf8Quoted(package.identifier)},
                 {U"title", Quoted(package.title)},
                 {U"launchData", Utf8Quoted(package.launchData)}});
}

std::string_view Utf8(const char* text, int length) {
  return std::string_view(text, static_cast<std::size_t>(length));
}
Text handedOut;
std::string handedOutUtf8;

const char32_t* HandOut(Text text) {
  handedOut = std::move(text);
  return handedOut.c_str();
}

}  // namespace

extern "C" {

// A kind's table (its name in UTF-8, with its length), for the build.
EMSCRIPTEN_KEEPALIVE const char32_t* paraline_table(const char* name, int length) {
  const paraline::ExerciseKind* kind =
      paraline::KindNamed(paraline::AllKinds(), Utf8(name, length));
  return HandOut(Table(kind != nullptr ? *kind : paraline::DefaultKind()));
}

// A session with nothing on screen, as at start.
EMSCRIPTEN_KEEPALIVE void paraline_restart() {
  tutor = std::make_unique<paraline::Tutor>(Kind(), paraline::ClockSeededDraw());
}

// What the pupil did to a control (see paraline::What, in its order), with
// the control's new text for an edit: 1 when it was a key the session acted
// on, so that the page leaves it be.
EMSCRIPTEN_KEEPALIVE int paraline_event(int control, int what, const char32_t* text, int length) {
  if (!tutor || what < 0 || what > static_cast<int>(paraline::What::Dismiss)) return 0;
  const paraline::Event event{control, static_cast<paraline::What>(what),
                              Text(text, static_cast<std::size_t>(length))};
  if (homework) {
    // In a series its commands are the series': the next exercise, and
    // leaving with the work kept.
    const paraline::ControlTable table = Kind().Controls();
    const bool pressed =
        event.what == paraline::What::Press || event.what == paraline::What::Return;
    const bool known = control >= 0 && static_cast<std::size_t>(control) < table.size();
    const paraline::Role role =
        known ? table[static_cast<std::size_t>(control)].role : paraline::Role::Message;
    if (pressed && role == paraline::Role::NewExercise) {
      homework->NewExercise(*tutor, Now());
      reportDue = true;
      return event.what == paraline::What::Return ? 1 : 0;
    }
    if (pressed && role == paraline::Role::Quit) {
      homework->Leave(*tutor, Now());
      reportDue = true;
    }
  }
  tutor->Do(event);
  if (homework && homework->After(*tutor, Now())) reportDue = true;
  return tutor->screen().keyTaken ? 1 : 0;
}

// What an address (UTF-8, with its length, after "#") names, as JSON
// { number, withoutHelp }, or null for none.
EMSCRIPTEN_KEEPALIVE const char32_t* paraline_read_address(const char* text, int length) {
  const auto address = paraline::ReadExerciseAddress(Utf8(text, length), paraline::AllKinds());
  if (!address) return HandOut(U"null");
  return HandOut(
      Object({{U"kind", Utf8Quoted(address->kind)},
              {U"name", Utf8Quoted(paraline::AddressOf({address->kind, address->number, false},
                                                       paraline::AllKinds()))},
              {U"number", Json(static_cast<int>(address->number))},
              {U"withoutHelp", Json(address->withoutHelp)}}));
}
// Opens what an address names: its exercise, or one at random, with help
// or without, from now on.
EMSCRIPTEN_KEEPALIVE void paraline_open_address(const char* text, int length) {
  const auto address = paraline::ReadExerciseAddress(Utf8(text, length), paraline::AllKinds());
  if (!tutor || !address) return;
  tutor->OfferHelp(!address->withoutHelp);
  if (const paraline::ExerciseKind* kind = paraline::KindNamed(paraline::AllKinds(), address->kind))
    tutor->UseKind(*kind);
  if (address->number != 0) {
    tutor->Open(address->number);
  } else {
    tutor->OpenAny();
  }
}

// A learning platform opened the page: each value it holds, as read (UTF-8),
// in the order of paraline::PlatformValues; then the homework joined, its
// exercise on screen. Its lines, or null.
EMSCRIPTEN_KEEPALIVE void paraline_homework_value(int which, const char* text, int length) {
  std::string* values[] = {&held.launchData, &held.suspendData, &held.studentId,
                           &held.status,     &held.score,       &held.interactions,
                           &held.entry,      &held.mode,        &held.credit};
  if (which >= 0 && which < static_cast<int>(std::size(values))) {
    *values[which] = std::string(Utf8(text, length));
  }
}
EMSCRIPTEN_KEEPALIVE const char32_t* paraline_homework_join() {
  if (!tutor) return HandOut(U"null");
  homework = std::make_unique<paraline::Homework>(held, paraline::AllKinds(), Now());
  homework->Begin(*tutor, Now());
  reportDue = true;
  return HandOut(HomeworkJson());
}
// No homework to work here (the platform would not open it, or another tab
// has it): no exercise is offered.
EMSCRIPTEN_KEEPALIVE void paraline_homework_none() {
  homework.reset();
  if (!tutor) return;
  paraline::Screen::SeriesRules rules;
  rules.exercisesOffered = false;
  tutor->FollowSeries(rules);
  tutor->Do(paraline::Event{paraline::FindRole(Kind().Controls(), paraline::Role::Quit),
                            paraline::What::Press});
}
EMSCRIPTEN_KEEPALIVE const char32_t* paraline_homework() {
  return HandOut(HomeworkJson());
}
// What to write now, as [{element, value, group}], the platform's count of
// interactions read just before (UTF-8).
EMSCRIPTEN_KEEPALIVE const char32_t* paraline_homework_report(const char* count, int length) {
  reportDue = false;
  reporting = homework ? homework->Report(*tutor, Now(), Utf8(count, length))
                       : std::vector<paraline::PlatformWrite>{};
  return HandOut(Array(reporting, [](const paraline::PlatformWrite& w) {
    return Object({{U"element", Utf8Quoted(w.element)},
                   {U"value", Utf8Quoted(w.value)},
                   {U"group", Json(w.group)}});
  }));
}
// What became of the last report: "1" or "0" for each write, and the commit.
// The milliseconds after which to report again, or 0.
EMSCRIPTEN_KEEPALIVE int paraline_homework_reported(const char* taken, int length, int committed) {
  if (!homework) return 0;
  std::vector<bool> each;
  for (const char c : Utf8(taken, length)) each.push_back(c == '1');
  return homework->Reported(reporting, each, committed != 0);
}
EMSCRIPTEN_KEEPALIVE void paraline_homework_closed(int committed) {
  if (homework) homework->Closed(committed != 0);
}

// The teacher's package form (UTF-8 fields): the package, or what is wrong
// and which field (numbers, count, required) to correct.
EMSCRIPTEN_KEEPALIVE const char32_t* paraline_series_form(const char* numbers, int numbersLength,
                                                          const char* count, int countLength,
                                                          const char* required, int requiredLength,
                                                          int help, const char* filters,
                                                          int filtersLength) {
  const auto asked = FilterLines(Utf8(filters, filtersLength));
  const paraline::SeriesForm form = paraline::ReadSeriesForm(
      Utf8(numbers, numbersLength), Utf8(count, countLength), Utf8(required, requiredLength),
      help != 0, asked, paraline::AllKinds());
  if (!form.series) {
    static constexpr std::u32string_view kFields[] = {U"", U"numbers", U"count", U"required",
                                                      U"filters"};
    return HandOut(Object({{U"error", Quoted(form.error)},
                           {U"field", Quoted(kFields[static_cast<int>(form.field)])}}));
  }
  return HandOut(PackageJson(paraline::PackageOf(*form.series)));
}
// The build's default package.
EMSCRIPTEN_KEEPALIVE const char32_t* paraline_default_package() {
  return HandOut(PackageJson(paraline::PackageOf(paraline::DefaultSeries(paraline::AllKinds()))));
}

EMSCRIPTEN_KEEPALIVE const char32_t* paraline_screen() {
  return HandOut(tutor ? ScreenJson(tutor->screen()) : Text(U"null"));
}

// The figure of the exercise on screen, to be drawn at any size; null before
// the first exercise.
EMSCRIPTEN_KEEPALIVE const char32_t* paraline_figure() {
  if (!tutor || !tutor->screen().problem) return HandOut(U"null");
  return HandOut(DrawingJson(Kind().Figure(*tutor->screen().problem)));
}

EMSCRIPTEN_KEEPALIVE const char* paraline_bad_number_message(const char* given, int length) {
  handedOutUtf8 =
      paraline::BadExerciseNumberMessage(std::string_view(given, static_cast<std::size_t>(length)));
  return handedOutUtf8.c_str();
}

// The exercises of a sheet: numbers typed (UTF-8, with its length), or as
// many as a count asks for, drawn; JSON with the numbers, or the error.
EMSCRIPTEN_KEEPALIVE const char32_t* paraline_sheet_numbers(const char* text, int length) {
  return HandOut(NumbersJson(paraline::ReadSheetNumbers(
      std::string_view(text, static_cast<std::size_t>(length)), paraline::AllKinds())));
}
EMSCRIPTEN_KEEPALIVE const char32_t* paraline_sheet_draw(const char* count, int length,
                                                         const char* filters, int filtersLength) {
  return HandOut(NumbersJson(paraline::DrawSheetNumbers(
      std::string_view(count, static_cast<std::size_t>(length)), paraline::ClockSeededDraw(),
      paraline::AllKinds(), FilterLines(Utf8(filters, filtersLength)))));
}

// What is wrong with a sheet's title (UTF-32, with its length), in UTF-8, or
// an empty text when it is taken.
EMSCRIPTEN_KEEPALIVE const char* paraline_sheet_title_error(const char32_t* title, int length) {
  handedOutUtf8 =
      paraline::SheetTitleError(std::u32string_view(title, static_cast<std::size_t>(length)));
  return handedOutUtf8.c_str();
}

// The sheet of numbers already read (UTF-8, separated by spaces), with its
// title and the page's address (UTF-32, with their lengths).
EMSCRIPTEN_KEEPALIVE const char32_t* paraline_sheet(const char* numbers, int numbersLength,
                                                    const char32_t* title, int titleLength,
                                                    const char32_t* address, int addressLength,
                                                    int withoutHelp) {
  const paraline::SheetNumbers read = paraline::ReadSheetNumbers(
      std::string_view(numbers, static_cast<std::size_t>(numbersLength)), paraline::AllKinds());
  const Text titleText(title, static_cast<std::size_t>(titleLength));
  if (!read.error.empty() || !paraline::SheetTitleError(titleText).empty()) {
    return HandOut(U"null");
  }
  return HandOut(SheetJson(paraline::SheetOf(read.exercises, paraline::AllKinds(), titleText,
                                             Text(address, static_cast<std::size_t>(addressLength)),
                                             withoutHelp != 0)));
}

}  // extern "C"

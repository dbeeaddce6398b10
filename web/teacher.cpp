// The teacher's side of the session, as the page's teacher's part and its
// build see it: each kind's table of controls, the sheet, and the package a
// learning platform takes. A module of its own, so that a pupil's page never
// downloads it; it keeps no session, only answers.
#include <emscripten/emscripten.h>

#include <string>
#include <string_view>
#include <vector>

#include "kinds/kinds.h"
#include "tutor/address.h"
#include "tutor/homework.h"
#include "tutor/mascot.h"
#include "tutor/session.h"
#include "tutor/sheet.h"
#include "tutor/texts.h"
#include "tutor/view.h"
#include "web/bridge.h"

namespace {

using paraline::Text;
using namespace paraline::web;

// The mascot's face, for the page's band (the bubble is the band's own).
Text MascotFaceJson() {
  // The mascot is a single shared drawing, read by reference; nothing here depends on which kind
  // or session is open.
  const paraline::MascotDrawing& m = paraline::kMascot;
  // Turns a point into an {x, y} object; if the coordinates are doubles, Json(double) writes each
  // to six decimals, so 0.25 becomes "0.250000".
  const auto spot = [](paraline::Spot at) {
    return Object({{U"x", Json(at.x)}, {U"y", Json(at.y)}});
  };
  // The face and eyes are arrays of such points, and the smile is one corner point plus its sizes
  // and arc values, which the page uses to draw the band's face.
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

// One object per control, in the order of the kind's table, merging the row's own fields with its
// place in the kind's design layout.
Text Controls(const paraline::ExerciseKind& kind) {
  // The whole table is kept, not only the rows, because CarriesStatement judges each row against
  // the table it belongs to.
  const paraline::ControlTable table = kind.Controls();
  // The layout stays alive for the whole call because the place found for each row is read through
  // a pointer into design.places.
  const paraline::DesignLayout design = kind.Design();
  return Array(table, [&](const paraline::ControlRow& row) {
    // The row's place is found by the row's name and used directly, so the layout is expected to
    // name every control in the table.
    const paraline::DesignPlace& place = *paraline::FindNamed(design.places, row.name);
    // Only a list widget asks the kind for its items; every other widget gets the literal empty
    // array, so "items" is always present.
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

// The texts of the learning platform's form and notices, nested under texts.platform in the table;
// besides texts it carries the series' upper limit and the two choice lists as arrays.
Text PlatformTexts() {
  namespace p = paraline::platform;
  // Each constant is already in code points, so it is only quoted; the two choice lists become
  // arrays of quoted texts.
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
  // Only the layout's overall width and height are read here; Controls fetches the layout again
  // for each control's place.
  const paraline::DesignLayout design = kind.Design();
  // One JSON text carrying everything the page needs for a kind: the list of all kinds, the
  // controls, the focus order, limits, the event names in paraline::What's order, the mascot and
  // every fixed text.
  return Object({
      {U"kind", Utf8Quoted(kind.Name())},
      {U"kinds", Array(paraline::AllKinds(),
                       [](const paraline::ExerciseKind* each) {
                         // Each entry of the kinds list gives the kind's UTF-8 name, its topic and
                         // the names of the filters it accepts, so the page can offer every kind,
                         // not only the one shown.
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
                           {U"unavailable", Quoted(paraline::kTeacherUnavailable)},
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

// Gives each piece of a skeleton line the lowercase word the page switches on when it lays the
// sheet out.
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
  // Reached only by a value outside the six named pieces, which then gets an empty name.
  return U"";
}

// The teacher's sheet: its headings, and each exercise's figure, statement,
// steps to fill and worked solution.
Text SheetJson(const paraline::Sheet& sheet) {
  // A step to fill in: its heading, then its lines, where each line is itself an array of pieces,
  // so "lines" is an array of arrays.
  const auto step = [](const paraline::SkeletonStep& row) {
    return Object({{U"heading", Quoted(row.heading)},
                   {U"lines", Array(row.lines, [](const paraline::SkeletonLine& line) {
                      // A skeleton line is iterated as a range of pieces; each one becomes an
                      // object.
                      return Array(line, [](const paraline::SkeletonPiece& piece) {
                        // Every piece writes all four fields whatever its kind, so the page finds
                        // the same shape for words, blanks, fractions and the rest.
                        return Object({{U"piece", Quoted(NameOf(piece.piece))},
                                       {U"text", Quoted(piece.text)},
                                       {U"options", Texts(piece.options)},
                                       {U"characters", Json(piece.characters)}});
                      });
                    })}});
  };
  // Ruled room on the sheet is only a heading and a count of lines; it is used for both the
  // working and the proof.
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
                             // Each exercise carries everything the printed sheet needs: its
                             // figure geometry, its statement as separate texts, its skeleton
                             // steps and its worked solution.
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
  // Each exercise is written as its address with the without-help flag false, so the list the page
  // shows never carries that mark.
  return Object({{U"numbers", Array(numbers.exercises,
                                    [](const paraline::ExerciseId& id) {
                                      return Utf8Quoted(paraline::AddressOf(
                                          {id.kind, id.number, false}, paraline::AllKinds()));
                                    })},
                 {U"error", Quoted(paraline::FromUtf8(numbers.error))}});
}

// The package's file name, identifier and launch data are UTF-8 and converted; its title is
// already in code points.
Text PackageJson(const paraline::SeriesPackage& package) {
  return Object({{U"fileName", Utf8Quoted(package.fileName)},
                 {U"identifier", Utf8Quoted(package.identifier)},
                 {U"title", Quoted(package.title)},
                 {U"launchData", Utf8Quoted(package.launchData)}});
}

}  // namespace

extern "C" {

// A kind's table (its name in UTF-8, with its length), for the build.
EMSCRIPTEN_KEEPALIVE const char32_t* paraline_table(const char* name, int length) {
  // The name arrives as UTF-8 with its length; KindNamed gives null for a name it does not know.
  const paraline::ExerciseKind* kind =
      paraline::KindNamed(paraline::AllKinds(), Utf8(name, length));
  // An unknown or empty name falls back to the default kind, so the build always gets a table.
  return HandOut(Table(kind != nullptr ? *kind : paraline::DefaultKind()));
}

// The teacher's package form (UTF-8 fields): the package, or what is wrong
// and which field (numbers, count, required) to correct.
EMSCRIPTEN_KEEPALIVE const char32_t* paraline_series_form(const char* numbers, int numbersLength,
                                                          const char* count, int countLength,
                                                          const char* required, int requiredLength,
                                                          int help, const char* filters,
                                                          int filtersLength) {
  // Filters come as "name=value" lines; lines without an equals sign are dropped by FilterLines.
  const auto asked = FilterLines(Utf8(filters, filtersLength));
  const paraline::SeriesForm form = paraline::ReadSeriesForm(
      Utf8(numbers, numbersLength), Utf8(count, countLength), Utf8(required, requiredLength),
      help != 0, asked, paraline::AllKinds());
  // A form without a series is a refusal: only the error and the field to correct go back, no
  // package.
  if (!form.series) {
    // Indexed by the integer value of form.field, so the entries must follow that enumeration's
    // order, with the empty text for no particular field.
    static constexpr std::u32string_view kFields[] = {U"", U"numbers", U"count", U"required",
                                                      U"filters"};
    return HandOut(Object({{U"error", Quoted(form.error)},
                           {U"field", Quoted(kFields[static_cast<int>(form.field)])}}));
  }
  // A valid form is packaged at once; the page gets file name, identifier, title and launch data.
  return HandOut(PackageJson(paraline::PackageOf(*form.series)));
}

// The build's default package.
EMSCRIPTEN_KEEPALIVE const char32_t* paraline_default_package() {
  // The same package shape as the form's, made from the default series over all kinds, so the page
  // handles both alike.
  return HandOut(PackageJson(paraline::PackageOf(paraline::DefaultSeries(paraline::AllKinds()))));
}

// The exercises of a sheet: numbers typed (UTF-8, with its length), or as
// many as a count asks for, drawn; JSON with the numbers, or the error.
EMSCRIPTEN_KEEPALIVE const char32_t* paraline_sheet_numbers(const char* text, int length) {
  // Typed numbers are read against all kinds; NumbersJson gives the addresses found, or the error
  // text.
  return HandOut(NumbersJson(paraline::ReadSheetNumbers(Utf8(text, length), paraline::AllKinds())));
}

// Draws as many exercises as the count text asks, from a clock-seeded draw, so two calls with the
// same count and filters usually differ.
EMSCRIPTEN_KEEPALIVE const char32_t* paraline_sheet_draw(const char* count, int length,
                                                         const char* filters, int filtersLength) {
  return HandOut(NumbersJson(
      paraline::DrawSheetNumbers(Utf8(count, length), paraline::ClockSeededDraw(),
                                 paraline::AllKinds(), FilterLines(Utf8(filters, filtersLength)))));
}

// What is wrong with a sheet's title (UTF-32, with its length), in UTF-8, or
// an empty text when it is taken.
EMSCRIPTEN_KEEPALIVE const char* paraline_sheet_title_error(const char32_t* title, int length) {
  // Handed out in the UTF-8 buffer, which is separate from the UTF-32 one, so this text does not
  // replace a pending HandOut result.
  return HandOutUtf8(
      paraline::SheetTitleError(std::u32string_view(title, static_cast<std::size_t>(length))));
}

// The sheet of numbers already read (UTF-8, separated by spaces), with its
// title and the page's address (UTF-32, with their lengths).
EMSCRIPTEN_KEEPALIVE const char32_t* paraline_sheet(const char* numbers, int numbersLength,
                                                    const char32_t* title, int titleLength,
                                                    const char32_t* address, int addressLength,
                                                    int withoutHelp) {
  // The numbers are read again here from the text the page kept, rather than from any earlier
  // call's result, since this module keeps no state.
  const paraline::SheetNumbers read =
      paraline::ReadSheetNumbers(Utf8(numbers, numbersLength), paraline::AllKinds());
  const Text titleText(title, static_cast<std::size_t>(titleLength));
  // Either an unreadable number or a refused title gives null with no reason; the page learns the
  // reason from paraline_sheet_numbers and paraline_sheet_title_error.
  if (!read.error.empty() || !paraline::SheetTitleError(titleText).empty()) {
    return HandOut(U"null");
  }
  // The title checked above is the one the sheet is built with; the address is passed through
  // unread for each exercise's link.
  return HandOut(SheetJson(paraline::SheetOf(read.exercises, paraline::AllKinds(), titleText,
                                             Text(address, static_cast<std::size_t>(addressLength)),
                                             withoutHelp != 0)));
}

}  // extern "C"

// The tutoring session as a pupil's page sees it: what the pupil did to which
// control in, what each control shows out, and the homework a learning
// platform opened. Plain C functions: the pupil's texts come in as UTF-32
// with their length (so that a NUL stays inside a text), screens go out as
// one JSON text each, which keeps the page's start-up free of any binding
// machinery. Only what a pupil's exercise needs: the teacher's side is a
// module of its own (teacher.cpp), loaded when a teacher asks for it.
#include <emscripten/emscripten.h>

#include <chrono>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "kinds/kinds.h"
#include "tutor/address.h"
#include "tutor/homework.h"
#include "tutor/session.h"
#include "tutor/view.h"
#include "web/bridge.h"

namespace {

using paraline::Text;
using namespace paraline::web;

// The page's one pupil.
std::unique_ptr<paraline::Tutor> tutor;

// The kind of the exercise on screen.
const paraline::ExerciseKind& Kind() {
  return tutor ? tutor->kind() : paraline::DefaultKind();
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

}  // namespace

extern "C" {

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
  return HandOutUtf8(paraline::BadExerciseNumberMessage(std::string_view(given, static_cast<std::size_t>(length))));
}

}  // extern "C"

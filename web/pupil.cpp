// The tutoring session as a pupil's page sees it: what the pupil did to which
// control in, what each control shows out. Plain C functions: the pupil's texts come in as UTF-32
// with their length (so that a NUL stays inside a text), screens go out as
// one JSON text each, which keeps the page's start-up free of any binding
// machinery. Only what a pupil's exercise needs: the homework a learning
// platform opens is added to it in a module of its own (homework.cpp), and
// the teacher's side is another (teacher.cpp), each loaded where it is used.
#include "web/pupil.h"

#include <emscripten/emscripten.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kinds/kinds.h"
#include "tutor/address.h"
#include "tutor/session.h"
#include "tutor/view.h"
#include "web/bridge.h"

namespace paraline::web {

std::unique_ptr<Tutor> tutor;
SeriesHooks series;

const ExerciseKind& Kind() {
  return tutor ? tutor->kind() : DefaultKind();
}

}  // namespace paraline::web

namespace {

using paraline::Text;
using namespace paraline::web;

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
  if (series.before) {
    if (const std::optional<int> taken = series.before(*tutor, event)) return *taken;
  }
  tutor->Do(event);
  if (series.after) series.after(*tutor);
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
  return HandOutUtf8(paraline::BadExerciseNumberMessage(
      std::string_view(given, static_cast<std::size_t>(length))));
}

}  // extern "C"

// The homework a learning platform opened, added to the pupil's session
// (pupil.cpp): the series' own commands, and what to tell the platform. A
// module of its own with it, loaded only when the page finds a platform; the
// pupil's page elsewhere never downloads it.
#include "tutor/homework.h"

#include <emscripten/emscripten.h>

#include <chrono>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kinds/kinds.h"
#include "tutor/session.h"
#include "web/bridge.h"
#include "web/pupil.h"

namespace {

using paraline::Text;
using namespace paraline::web;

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

// In a series its commands are the series': the next exercise, and leaving
// with the work kept.
std::optional<int> BeforeSession(paraline::Tutor& pupil, const paraline::Event& event) {
  if (!homework) return std::nullopt;
  const paraline::ControlTable table = Kind().Controls();
  const bool pressed = event.what == paraline::What::Press || event.what == paraline::What::Return;
  const bool known = event.control >= 0 && static_cast<std::size_t>(event.control) < table.size();
  const paraline::Role role =
      known ? table[static_cast<std::size_t>(event.control)].role : paraline::Role::Message;
  if (pressed && role == paraline::Role::NewExercise) {
    homework->NewExercise(pupil, Now());
    reportDue = true;
    return event.what == paraline::What::Return ? 1 : 0;
  }
  if (pressed && role == paraline::Role::Quit) {
    homework->Leave(pupil, Now());
    reportDue = true;
  }
  return std::nullopt;
}

void AfterSession(paraline::Tutor& pupil) {
  if (homework && homework->After(pupil, Now())) reportDue = true;
}

}  // namespace

extern "C" {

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
  series = {BeforeSession, AfterSession};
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

}  // extern "C"

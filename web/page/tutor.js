// The one module that touches the pupil's WebAssembly session: what the pupil
// did to which control in, what the screen shows out; and the session's
// control table, as the build wrote it into the page. The teacher's side is
// a module of its own (teacher-session.js).
import Paraline from "./paraline.mjs";
import resources from "./resources.js";
import { cannotStart, compile } from "./wasm.js";
import { connect } from "./bridge.js";
import { findApi } from "./find-api.js";

// Inside a learning platform the session comes with its homework, a module
// of its own (platform.js adapts it); elsewhere the pupil's alone. Should the
// WebAssembly not start, the pupil reads why (wasm.js) and this module, the
// page's script with it, goes no further.
const withHomework = Boolean(findApi());
const { paraline, withText, json } = await Promise.all([
  withHomework ? import("./paraline-platform.mjs").then((glue) => glue.default) : Paraline,
  compile(withHomework ? resources.platformWasm : resources.pupilWasm),
]).then(([glue, module]) => connect(glue, module)).catch((error) => {
  cannotStart();
  throw error;
});

// controls (each with widget, role, name, design, takes, shows,
// accessibleName, number, step, drawing, carriesStatement, items),
// focusOrder, maxAnswerLength, steps, choicesBefore, events (what the pupil
// does, in the session's order), designWidth, designHeight: the session's
// own, which the build wrote into the page.
// The first kind's, which the page opens on; another kind's once the page
// shows it (kinds.js).
const first = JSON.parse(document.getElementById("paraline-table").textContent);
export let table = first;
export function useTable(kind) {
  table = kind === first.kind ? first : JSON.parse(document.getElementById(`paraline-table-${kind}`).textContent);
}

// A session with nothing on screen, as at start.
paraline._paraline_restart();

// What the pupil did to a control, by its index in the table, as the session
// names it; text is a control's new text. Whether it was a key the session
// acted on.
export function tell(control, done, text = "") {
  const code = table.events.indexOf(done);
  if (code < 0) return false;
  return withText(text, true, (pointer, length) => paraline._paraline_event(control, code, pointer, length)) === 1;
}
// The keys the session has a say in, by their DOM names.
export const sessionKeys = table.events.filter((name) => /^[A-Z]/.test(name));

// What an address names ({ kind, number, name, withoutHelp }, number 0 for one at
// random), or null; and that exercise opened.
export const readAddress = (text) => withText(text, false, (pointer, length) => json(paraline._paraline_read_address(pointer, length)));
export const openAddress = (text) => withText(text, false, (pointer, length) => paraline._paraline_open_address(pointer, length));

// What the screen shows now: kind (the name of the one on screen), views
// (each control's, in the order of that kind's table), title, number, address (what follows "#" for it), helpOffered, focus (a
// control's index, or -1), figureDescription,
// statementDescription, announcement, announcements, holdsUnfinishedWork,
// question (the question on screen: { text, yes, no, control }, or null),
// quitting; each view's note is a typing note beside an answer, or "".
export const screen = () => json(paraline._paraline_screen());
// The figure of the exercise on screen as geometry (figure.js), or null.
export const figureDrawing = () => json(paraline._paraline_figure());

// What is said of a text that names no exercise.
export const badNumberMessage = (typed) =>
  withText(typed, false, (pointer, length) => paraline.UTF8ToString(paraline._paraline_bad_number_message(pointer, length)));

// Homework on a learning platform (only inside one), decided by the
// session's homework:
// the values the platform holds handed in (in the order the session reads
// them), the series joined with its exercise on screen; its lines ({ status,
// notice, warning, key, leaving, due }); what to write ([{ element, value,
// group }]) and what became of it, which says when to report again.
export function joinHomework(values) {
  values.forEach((value, i) => withText(value, false, (pointer, length) => paraline._paraline_homework_value(i, pointer, length)));
  return json(paraline._paraline_homework_join());
}
export const noHomework = () => paraline._paraline_homework_none();
export const homework = () => json(paraline._paraline_homework());
export const homeworkReport = (count) => withText(count, false, (pointer, length) => json(paraline._paraline_homework_report(pointer, length)));
export const homeworkReported = (taken, committed) =>
  withText(taken.map((ok) => (ok ? "1" : "0")).join(""), false, (pointer, length) => paraline._paraline_homework_reported(pointer, length, committed ? 1 : 0));
export const homeworkClosed = (committed) => paraline._paraline_homework_closed(committed ? 1 : 0);

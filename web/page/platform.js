// Homework through the school's learning platform: the page opened by a
// SCORM 1.2 platform works the teacher's series in order and reports to that
// platform alone, through the run-time it offers (window.API); it makes no
// request of its own. What the pupil's actions mean stays the session's: this
// module chooses which exercise opens, and tells the platform what the
// session's screen says.
//
// The series comes from the package's launch data (see package.js); where
// the pupil stands is kept in the suspend data, as one JSON text:
//   v       its format's version
//   n       the series' exercise numbers, drawn at the first visit if need be
//   at      the index of the exercise on screen (n.length once past the last)
//   done    the indices of the exercises finished, in the order finished
//   sent    how many interactions the platform has (interactions are
//           write-only: only this says which were sent)
//   wait    finished exercises not yet sent: [index, milliseconds, hints, correction before the end]
//   w       the exercise on screen: { ms, a, c, h, b, x, y } (time spent,
//           stages accepted, choice, hints, correction before the end,
//           accepted answers and answers, by control index)
//   over    the attempt was finished once: nothing more is reported
import { offerHelp, openExercise, resume, screen, standing, table } from "./tutor.js";
import { onScreen, render } from "./render.js";

export const kVersion = 1;
// SCORM 1.2's bounds: suspend data and launch data hold 4,096 characters,
// an interaction's response 255.
export const kMaxData = 4096;
const kMaxResponse = 255;
export const kMaxSeries = 30;
const kDefaultSeries = { numbers: null, count: 5, required: 3, help: true };
const texts = table.texts.platform;

// The standard search for the run-time: up through the parents, then from
// the opener and its parents. A window of another origin is passed over.
export function findApi(start = window) {
  const climb = (win) => {
    for (let hops = 0; win && hops < 500; ++hops) {
      try {
        if (win.API && typeof win.API.LMSInitialize === "function") return win.API;
      } catch {
        // another origin
      }
      if (win.parent === win) return null;
      win = win.parent;
    }
    return null;
  };
  let opener = null;
  try {
    opener = start.top?.opener ?? null;
  } catch {
    opener = null;
  }
  return climb(start) ?? (opener ? climb(opener) : null);
}

// The launch data: "paraline 1;exercices=48213 12 7;terminer=2;aide=oui", or
// with "tirer=5" for five exercises drawn at the first visit. Returns the
// series, or null for a text that is not one.
export function readSeries(text) {
  if (String(text).length > kMaxData) return null;
  const parts = String(text).split(";");
  if (parts.shift() !== `paraline ${kVersion}`) return null;
  const fields = new Map();
  for (const part of parts) {
    const match = /^([a-z]+)=(.*)$/.exec(part);
    if (!match || fields.has(match[1])) return null;
    fields.set(match[1], match[2]);
  }
  const whole = (value, low, high) => (/^[1-9][0-9]{0,6}$/.test(value ?? "") && +value >= low && +value <= high ? +value : null);
  let numbers = null;
  let count;
  if (fields.has("exercices") === fields.has("tirer")) return null;
  if (fields.has("exercices")) {
    const items = fields.get("exercices").split(" ");
    numbers = items.map((item) => whole(item, table.texts.platform.firstNumber, table.texts.platform.lastNumber));
    if (numbers.length > kMaxSeries || numbers.includes(null)) return null;
    count = numbers.length;
  } else {
    count = whole(fields.get("tirer"), 1, kMaxSeries);
    if (count === null) return null;
  }
  const required = whole(fields.get("terminer"), 1, count);
  const help = { oui: true, non: false }[fields.get("aide")];
  if (required === null || help === undefined || fields.size !== 3) return null;
  return { numbers, count, required, help };
}

export function writeSeries({ numbers, count, required, help }) {
  const which = numbers ? `exercices=${numbers.join(" ")}` : `tirer=${count}`;
  return `paraline ${kVersion};${which};terminer=${required};aide=${help ? "oui" : "non"}`;
}

// The suspend data read back, or null for anything that is not this
// version's, whole and consistent.
export function readSaved(text, series) {
  if (typeof text !== "string" || text.length > kMaxData) return null;
  let saved;
  try {
    saved = JSON.parse(text);
  } catch {
    return null;
  }
  const isIndex = (i, bound) => Number.isInteger(i) && i >= 0 && i < bound;
  const count = (i) => Number.isInteger(i) && i >= 0 && i <= 1e9;
  if (!saved || typeof saved !== "object" || saved.v !== kVersion || !Array.isArray(saved.n)) return null;
  const { n } = saved;
  if (n.length !== series.count || !n.every((x) => Number.isInteger(x) && x >= table.texts.platform.firstNumber && x <= table.texts.platform.lastNumber)) return null;
  if (series.numbers && series.numbers.some((x, i) => x !== n[i])) return null;
  if (!Number.isInteger(saved.at) || saved.at < 0 || saved.at > n.length) return null;
  if (!Array.isArray(saved.done) || !saved.done.every((i) => isIndex(i, n.length)) || new Set(saved.done).size !== saved.done.length) return null;
  if (!count(saved.sent) || saved.sent > n.length) return null;
  if (!Array.isArray(saved.wait) || !saved.wait.every((w) => Array.isArray(w) && w.length === 4 && isIndex(w[0], n.length) && count(w[1]) && Array.isArray(w[2]) && w[2].every(count) && typeof w[3] === "boolean")) return null;
  const w = saved.w;
  if (w !== null && w !== undefined) {
    const texts = (map) => map && typeof map === "object" && Object.entries(map).every(([k, v]) => isIndex(+k, table.controls.length) && typeof v === "string");
    if (typeof w !== "object" || !count(w.ms) || !count(w.a) || !count(w.c) || !Array.isArray(w.h) || !w.h.every(count) || typeof w.b !== "boolean" || !texts(w.x) || !texts(w.y)) return null;
  }
  if (typeof saved.over !== "boolean") return null;
  return saved;
}

// SCORM 1.2's time span, HHHH:MM:SS.SS.
export function timespan(ms) {
  const centis = Math.max(0, Math.round(ms / 10));
  const hours = Math.min(9999, Math.floor(centis / 360000));
  const pad = (x, width) => String(x).padStart(width, "0");
  const minutes = Math.floor(centis / 6000) % 60;
  const seconds = Math.floor(centis / 100) % 60;
  return `${pad(hours, 4)}:${pad(minutes, 2)}:${pad(seconds, 2)}.${pad(centis % 100, 2)}`;
}

// What an interaction's response says: the hints asked at each step in the
// exercise's order (the choices between steps 4 and 5), and whether the
// correction was opened before "Bravo !".
export function response(hints, correctionBeforeEnd) {
  const [choices = 0, ...steps] = hints;
  const stages = [...steps.slice(0, 4).map((n, i) => `${i + 1}:${n}`), `choix:${choices}`, ...steps.slice(4).map((n, i) => `${i + 5}:${n}`)];
  return `indices ${stages.join(",")};correction avant Bravo:${correctionBeforeEnd ? "oui" : "non"}`.slice(0, kMaxResponse);
}

// The page's part in the platform, once found.
let run = null;
export const inPlatform = () => run !== null && !run.closed;

// The status line and the one line about data left unread.
function lines() {
  const header = document.querySelector("header");
  let status = document.getElementById("platform-status");
  if (!status) {
    status = Object.assign(document.createElement("p"), { id: "platform-status" });
    status.setAttribute("role", "status");
    const notice = Object.assign(document.createElement("p"), { id: "platform-notice", hidden: true });
    notice.setAttribute("role", "alert");
    header.append(status, notice);
  }
  return { status, notice: document.getElementById("platform-notice") };
}

function say(text) {
  lines().status.textContent = text;
}
function warn(text) {
  const { notice } = lines();
  notice.textContent = text;
  notice.hidden = false;
}

// Calls the run-time; a call that throws is a call refused.
function call(api, name, ...args) {
  try {
    return String(api[name](...args));
  } catch {
    return "false";
  }
}

// Joins the platform if one opened the page: true when it did, and the page
// then shows the series' exercise at once.
export function joinPlatform() {
  const api = findApi();
  if (!api || call(api, "LMSInitialize", "") !== "true") return false;
  const get = (element) => call(api, "LMSGetValue", element);
  let series = readSeries(get("cmi.launch_data"));
  if (!series) {
    if (get("cmi.launch_data") !== "") warn(texts.seriesUnreadable);
    series = kDefaultSeries;
  }
  const suspended = get("cmi.suspend_data");
  let saved = suspended === "" ? null : readSaved(suspended, series);
  if (suspended !== "" && !saved) warn(texts.savedWorkUnreadable);
  if (!saved) {
    const numbers = series.numbers ?? Array.from({ length: series.count },
      () => table.texts.platform.firstNumber + Math.floor(Math.random() * (table.texts.platform.lastNumber - table.texts.platform.firstNumber + 1)));
    saved = { v: kVersion, n: numbers, at: 0, done: [], sent: 0, wait: [], w: null, over: false };
  }
  run = { api, series, saved, started: Date.now(), openedAt: Date.now(), lastStages: 0, closed: false };
  // Help as the teacher set it, and no question before leaving: nothing is lost.
  offerHelp(series.help);
  onScreen.push(afterScreen);
  if (get("cmi.core.lesson_status") === "not attempted" && !saved.over) set("cmi.core.lesson_status", "incomplete");
  openCurrent(saved.w);
  addEventListener("pagehide", () => finish());
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden") save();
  });
  save();
  return true;
}

// The values refused by the run-time, written again at the next save.
const refused = new Map();
function set(element, value) {
  if (call(run.api, "LMSSetValue", element, value) === "true") {
    refused.delete(element);
    return true;
  }
  refused.set(element, value);
  return false;
}

// Opens the series' exercise at hand, with the work kept on it if any.
function openCurrent(kept) {
  const { saved } = run;
  run.openedAt = Date.now();
  run.spentBefore = 0;
  if (saved.at >= saved.n.length) {
    // Past the last: said; on opening again, the first exercise to work freely.
    say(texts.seriesDone);
    if (screen().number === 0) openExercise(saved.n[0]);
    render();
    return;
  }
  const number = saved.n[saved.at];
  if (kept) {
    const byControl = (map) => table.controls.map((_, i) => map[i] ?? "");
    resume({ number, stagesAccepted: kept.a, choice: kept.c, acceptedAnswers: byControl(kept.x),
      answers: byControl(kept.y), hintsAsked: kept.h, correctionBeforeEnd: kept.b });
    run.spentBefore = kept.ms;
  } else {
    openExercise(number);
  }
  if (screen().number !== number) openExercise(number);
  run.lastStages = screen().stagesAccepted;
  say(saved.over ? texts.seriesDone : texts.progress.replace("{done}", saved.at + 1).replace("{total}", saved.n.length));
  render();
}

// The exercise on screen, to be kept: answers only where there are some,
// each cut to what an answer can be; the typed answers left out should the
// whole not fit.
function kept(withAnswers = true) {
  const now = standing();
  if (!now || now.number !== run.saved.n[run.saved.at]) return null;
  const sparse = (answers) => Object.fromEntries(answers.map((text, i) => [i, text.slice(0, 20)]).filter(([, text]) => text !== ""));
  return { ms: Math.round(run.spentBefore + Date.now() - run.openedAt), a: now.stagesAccepted, c: now.choice,
    h: now.hintsAsked, b: now.correctionBeforeEnd, x: sparse(now.acceptedAnswers), y: withAnswers ? sparse(now.answers) : {} };
}

function suspendData() {
  for (const withAnswers of [true, false]) {
    const text = JSON.stringify({ ...run.saved, w: kept(withAnswers) });
    if (text.length <= kMaxData) return text;
  }
  return JSON.stringify({ ...run.saved, w: null });
}

// Tells the platform where things stand: what was refused before first,
// then the status, the score, the finished exercises not yet sent, where the
// pupil stands, and the time; then commits. A refusal is tried again at the
// next save and never stops the pupil.
export function save() {
  if (!inPlatform()) return;
  const { saved, series } = run;
  if (!saved.over || refused.size > 0) {
    for (const [element, value] of [...refused]) set(element, value);
    if (!saved.over) {
      const complete = saved.done.length >= series.required;
      set("cmi.core.score.min", "0");
      set("cmi.core.score.max", "100");
      set("cmi.core.score.raw", String(Math.round((100 * saved.done.length) / saved.n.length)));
      set("cmi.core.lesson_status", complete ? "completed" : "incomplete");
      while (saved.wait.length > 0) {
        const [index, ms, hints, before] = saved.wait[0];
        const at = `cmi.interactions.${saved.sent}.`;
        const fields = [["id", `exercice-${saved.n[index]}`], ["type", "performance"], ["result", "correct"],
          ["latency", timespan(ms)], ["student_response", response(hints, before)]];
        // Written whole or not at all: a refused field writes the interaction again next time.
        if (!fields.every(([name, value]) => call(run.api, "LMSSetValue", at + name, value) === "true")) break;
        saved.wait.shift();
        saved.sent += 1;
      }
      // Over: nothing more can change what was reported.
      if (saved.wait.length === 0 && (saved.done.length === saved.n.length || (saved.at >= saved.n.length && complete))) {
        saved.over = true;
      }
      set("cmi.core.exit", saved.over ? "" : "suspend");
    }
    set("cmi.suspend_data", suspendData());
    set("cmi.core.session_time", timespan(Date.now() - run.started));
  }
  call(run.api, "LMSCommit", "");
}

// The page is left, or "Quitter": everything saved, and the attempt closed.
function finish() {
  if (!inPlatform()) return;
  save();
  call(run.api, "LMSFinish", "");
  run.closed = true;
}

// After each screen: an accepted step is saved at once; a finished exercise
// of the series is counted once, and sent.
export function afterScreen(now) {
  if (!inPlatform() || run.saved.over) return;
  const { saved } = run;
  if (saved.at >= saved.n.length || now.number !== saved.n[saved.at]) return;
  if (now.stagesAccepted === run.lastStages) return;
  run.lastStages = now.stagesAccepted;
  if (now.finished && !saved.done.includes(saved.at)) {
    saved.done.push(saved.at);
    saved.wait.push([saved.at, Math.round(run.spentBefore + Date.now() - run.openedAt), now.hintsAsked, now.correctionBeforeEnd]);
  }
  save();
}

// "Nouvelle consigne" and "Quitter" in the platform: the series' next
// exercise, and the attempt saved and closed. Whether the press was taken.
export function command(control, done) {
  if (!inPlatform() || (done !== "press" && done !== "Enter")) return false;
  if (control.role === "new-exercise") {
    const { saved } = run;
    // After the last: the series is done, said, the exercise left on screen;
    // then round again.
    saved.at = saved.at < saved.n.length ? saved.at + 1 : 0;
    openCurrent(null);
    save();
    return true;
  }
  if (control.role === "quit") {
    finish();
    say(texts.saved);
    return false; // the session goes back to its start, as it does outside
  }
  return false;
}

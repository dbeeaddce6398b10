// The page inside a school's learning platform: an adapter between the
// SCORM 1.2 run-time the platform offers (window.API) and the session's
// homework, which decides everything (which exercise opens, what counts,
// what is written where, what the pupil reads). This module finds the
// run-time, hands the homework what the platform holds, writes what the
// homework says to write, tells it what the run-time took, and tries again
// when it says so. It makes no request of its own.
import { homework, homeworkClosed, homeworkReport, homeworkReported, joinHomework, noHomework, table } from "./tutor.js";
import { onScreen, render } from "./render.js";
import { findApi } from "./find-api.js";

const texts = table.texts.platform;

// The run-time, found as the page's start found it (find-api.js).
export { findApi };

// What the homework reads of the platform, in the order it takes them.
const kHeld = ["cmi.launch_data", "cmi.suspend_data", "cmi.core.student_id", "cmi.core.lesson_status", "cmi.core.score.raw",
  "cmi.interactions._count", "cmi.core.entry", "cmi.core.lesson_mode", "cmi.core.credit"];

let run = null; // { api, closed, retry, release }

// Calls the run-time; a call that throws is a call refused.
function call(api, name, ...args) {
  try {
    return String(api[name](...args));
  } catch {
    return "false";
  }
}

// The lines about the homework, under the page's heading: where things
// stand, a notice about the launch, a warning while nothing is saved.
function lines() {
  let status = document.getElementById("platform-status");
  if (!status) {
    const header = document.querySelector("header");
    status = Object.assign(document.createElement("p"), { id: "platform-status" });
    status.setAttribute("role", "status");
    const notice = Object.assign(document.createElement("p"), { id: "platform-notice", hidden: true });
    notice.setAttribute("role", "alert");
    const warning = Object.assign(document.createElement("p"), { id: "platform-warning", hidden: true });
    warning.setAttribute("role", "alert");
    header.append(status, notice, warning);
  }
  return { status, notice: document.getElementById("platform-notice"), warning: document.getElementById("platform-warning") };
}
function show({ status, notice = "", warning = "" }) {
  const shown = lines();
  for (const [element, text] of [[shown.status, status], [shown.notice, notice], [shown.warning, warning]]) {
    if (element.textContent !== text) element.textContent = text;
    element.hidden = text === "";
  }
}

// Writes what the homework says: an interaction whole or not at all, and
// what stands on the writes before it only once they were all taken; then
// commits, and tells the homework what became of it. Whether it all went
// through.
function report() {
  if (!run || run.closed) return false;
  clearTimeout(run.retry);
  const writes = homeworkReport(call(run.api, "LMSGetValue", "cmi.interactions._count"));
  const refusedGroups = new Set();
  let refused = false;
  const taken = writes.map(({ element, value, group }) => {
    const skipped = (group > 0 && refusedGroups.has(group)) || (group < 0 && refused);
    const ok = !skipped && call(run.api, "LMSSetValue", element, value) === "true";
    if (!ok) {
      refused = true;
      if (group > 0) refusedGroups.add(group);
    }
    return ok;
  });
  const committed = call(run.api, "LMSCommit", "") === "true";
  const again = homeworkReported(taken, committed);
  const through = !refused && committed;
  if (again > 0) run.retry = setTimeout(() => (homework().leaving ? finish() : report()), again);
  show(homework());
  return through;
}

// The attempt closed once the last report went through: until then the page
// keeps trying, as it tells the pupil. A page being left closes it anyway.
function finish(leavingPage = false) {
  if (!run || run.closed) return;
  if (!report() && !leavingPage) return;
  const closed = call(run.api, "LMSFinish", "") === "true";
  run.closed = true;
  clearTimeout(run.retry);
  run.release();
  homeworkClosed(closed && homework().warning === "");
  show(homework());
}

// Holds the attempt's lock for as long as the page is open, so that a second
// tab of the same attempt sees the first; whether it was free. A browser
// without locks (a page not served over HTTPS) cannot tell: it was.
function holdAttempt(key) {
  return new Promise((resolve) => {
    if (!navigator.locks) {
      resolve({ free: true, release: () => {} });
      return;
    }
    let release;
    const held = new Promise((done) => {
      release = done;
    });
    navigator.locks.request(`paraline-devoir-${key}`, { ifAvailable: true }, (lock) => {
      resolve({ free: lock !== null, release });
      return lock ? held : undefined;
    }).catch(() => resolve({ free: true, release }));
  });
}

// Joins the platform if one opened the page: false when none did; otherwise
// a promise, settled once the page shows the homework (or why it cannot).
export function joinPlatform() {
  const api = findApi();
  if (!api) return false;
  if (call(api, "LMSInitialize", "") !== "true") {
    // Nothing would be reported: no exercise that would look as if it were.
    noHomework();
    render();
    show({ status: texts.notOpened });
    return Promise.resolve();
  }
  const values = kHeld.map((element) => call(api, "LMSGetValue", element)).map((value) => (value === "false" ? "" : value));
  const joined = joinHomework(values);
  return holdAttempt(joined.key).then(({ free, release }) => {
    if (!free) {
      // The other tab has it: nothing written here, not even the end.
      noHomework();
      render();
      show({ status: texts.otherTab });
      return;
    }
    run = { api, closed: false, retry: 0, release };
    onScreen.push(afterScreen);
    addEventListener("pagehide", () => finish(true));
    document.addEventListener("visibilitychange", () => {
      if (document.visibilityState === "hidden") report();
    });
    render(); // the first report goes with it
  });
}

// After each screen: told what the homework asks, and closed once it leaves.
function afterScreen() {
  if (!run || run.closed) return;
  const now = homework();
  if (now.leaving) finish();
  else if (now.due) report();
  else show(now);
}

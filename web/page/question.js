// The question the screen asks (what "Quitter" asks over typed answers; in a
// homework, what the correction opened early would cost): a modal dialog
// with the session's question and its two answers, shown while the screen
// asks. The first answer ("Abandonner") is told to the control that asked as
// confirm; the second, which keeps things as they are and where the keyboard
// starts, Escape or closing it otherwise as dismiss. The session says where
// the keyboard goes then.
import { table } from "./tutor.js";
import { withRole } from "./controls.js";

let dialog = null;
let quiet = false; // closed because the screen no longer asks: nothing to tell
let asker = -1; // the control that asked

function button(id, text) {
  const made = document.createElement("button");
  made.type = "button";
  made.id = id;
  made.textContent = text;
  return made;
}

// tell(control, done) hands the pupil's answer to the session.
export function listenToQuestion(tell) {
  const { quitQuestion, quitAbandon, quitContinue } = table.texts;
  dialog = document.createElement("dialog");
  dialog.id = "abandon";
  dialog.setAttribute("role", "alertdialog");
  dialog.setAttribute("aria-labelledby", "abandon-question");
  const question = document.createElement("p");
  question.id = "abandon-question";
  question.textContent = quitQuestion;
  const keep = button("abandon-keep", quitContinue);
  keep.autofocus = true;
  const abandon = button("abandon-leave", quitAbandon);
  const buttons = document.createElement("div");
  buttons.className = "abandon-buttons";
  buttons.append(keep, abandon);
  dialog.append(question, buttons);
  document.body.append(dialog);
  asker = withRole("quit").index;
  // The answer goes to the session at once; the screen it gives back closes
  // the dialog.
  keep.addEventListener("click", () => tell(asker, "dismiss"));
  abandon.addEventListener("click", () => tell(asker, "confirm"));
  dialog.addEventListener("cancel", (event) => {
    event.preventDefault();
    tell(asker, "dismiss");
  });
  // Closed some other way (an engine that will not be stopped on Escape):
  // things stay as they are.
  dialog.addEventListener("close", () => {
    if (!quiet) tell(asker, "dismiss");
    quiet = false;
  });
}

// question: the screen's ({ text, yes, no, control }), or null.
export function renderQuestion(question) {
  if (!dialog) return;
  if (question) {
    asker = question.control;
    const [keep, leave] = [dialog.querySelector("#abandon-keep"), dialog.querySelector("#abandon-leave")];
    if (dialog.querySelector("#abandon-question").textContent !== question.text) dialog.querySelector("#abandon-question").textContent = question.text;
    if (keep.textContent !== question.no) keep.textContent = question.no;
    if (leave.textContent !== question.yes) leave.textContent = question.yes;
  }
  const asking = question !== null;
  if (asking && !dialog.open) dialog.showModal();
  if (!asking && dialog.open) {
    quiet = true;
    dialog.close();
  }
}

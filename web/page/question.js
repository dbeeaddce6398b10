// What "Quitter" asks over typed answers: a modal dialog with the session's
// question and its two answers, shown while the screen asks. "Abandonner" is
// told to the session as confirm; "Continuer l'exercice" (where the keyboard
// starts), Escape or closing it otherwise as dismiss. The session says where
// the keyboard goes then.
import { table } from "./tutor.js";
import { withRole } from "./controls.js";

let dialog = null;
let quiet = false; // closed because the screen no longer asks: nothing to tell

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
  const quit = withRole("quit").index;
  // The answer goes to the session at once; the screen it gives back closes
  // the dialog.
  keep.addEventListener("click", () => tell(quit, "dismiss"));
  abandon.addEventListener("click", () => tell(quit, "confirm"));
  dialog.addEventListener("cancel", (event) => {
    event.preventDefault();
    tell(quit, "dismiss");
  });
  // Closed some other way (an engine that will not be stopped on Escape):
  // the exercise is kept.
  dialog.addEventListener("close", () => {
    if (!quiet) tell(quit, "dismiss");
    quiet = false;
  });
}

export function renderQuestion(asking) {
  if (!dialog) return;
  if (asking && !dialog.open) dialog.showModal();
  if (!asking && dialog.open) {
    quiet = true;
    dialog.close();
  }
}

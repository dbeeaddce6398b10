// Forwards what the pupil does to each control to the session, then shows
// the new screen. What it means is the session's.
import { sessionKeys, table, tell } from "./tutor.js";
import { made } from "./controls.js";
import { render } from "./render.js";
import { listenToList } from "./list.js";
import { listenToQuestion } from "./question.js";
import { onNewKind } from "./kinds.js";

// Tells the session what the pupil did to a control, and shows the outcome;
// whether it was a key the session acted on.
function tellAndShow(index, done, text) {
  const taken = tell(index, done, text);
  render();
  return taken;
}

export function act(action) {
  action();
  render();
}

let tabbing = false;

// An answer whose whole text is selected gets the cursor at its end instead.
function toTheEnd(answer) {
  const end = answer.value.length;
  if (end > 0 && answer.selectionStart === 0 && answer.selectionEnd === end) answer.setSelectionRange(end, end);
}

export function listen() {
  // A double click or tap on a button is one press of it: its second press,
  // on the button itself (two hints at once) or where the button may have
  // gone (on what the first press revealed), is let go. The keyboard stays
  // where the first press put it, as in the window, whose design never moves.
  let firstButton = null;
  const stray = (event) => event.detail > 1 && firstButton !== null;
  document.addEventListener("mousedown", (event) => {
    if (event.detail <= 1) {
      firstButton = event.target.closest?.("button") ?? null;
    } else if (stray(event)) {
      // Not even a field's click reaches the session, which would take the
      // message the first press brought.
      event.preventDefault();
      event.stopImmediatePropagation();
    }
  }, true);
  document.addEventListener("click", (event) => {
    if (!stray(event)) return;
    event.preventDefault();
    event.stopImmediatePropagation();
  }, true);
  listenToQuestion(tellAndShow);
  // Whether the keyboard is moving by Tab, whose arrival in an answer is the
  // page's to set (a click or a script choosing what to select is not).
  document.addEventListener("keydown", (event) => {
    // WebKitGTK names Shift+Tab's key "Unidentified", its code "Tab".
    tabbing = event.key === "Tab" || event.code === "Tab";
  }, true);
  document.addEventListener("mousedown", () => {
    tabbing = false;
  }, true);
  // Some engines select the text once the focus event is over, by the time
  // Tab is let go at the latest.
  document.addEventListener("keyup", () => {
    const answer = document.activeElement;
    if (tabbing && made.some(({ control, focusable }) => focusable === answer && ["field", "list"].includes(control.widget))) {
      toTheEnd(answer);
    }
  }, true);
  listenToControls();
  onNewKind(listenToControls);
}

// What the pupil does to each control of the kind on screen.
function listenToControls() {
  // What is done to a kind's control is told while the session is on that
  // kind only (a field left as another kind comes is not the new one's).
  const kind = table.kind;
  for (const { control, index, focusable } of made) {
    const { widget } = control;
    const told = (done, text) => table.kind === kind && tellAndShow(index, done, text);
    if (widget === "button") {
      focusable.addEventListener("click", () => told("press"));
      // A hint is asked without taking the keyboard from the answer it helps
      // with: a phone's keyboard stays up.
      if (control.role === "hint") {
        focusable.addEventListener("mousedown", (event) => {
          if (document.activeElement?.matches?.("input[type=text]")) event.preventDefault();
        });
      }
    } else if (widget === "field" || widget === "list") {
      if (widget === "list") listenToList(focusable, (item) => told("edit", item));
      // A lone surrogate half is U+FFFD, as the window has it.
      const typed = () => focusable.value.toWellFormed?.() ?? focusable.value;
      focusable.addEventListener("input", () => told("edit", typed()));
      focusable.addEventListener("change", () => told("edit", typed()));
      if (widget === "field") focusable.addEventListener("mousedown", () => told("click"));
    } else if (widget === "choice") {
      focusable.addEventListener("change", () => {
        if (focusable.checked) told("choose");
      });
    }
    if (widget === "field" || widget === "list") {
      // Reached by Tab, an answer is not selected, so that the next key does
      // not overwrite it: the cursor stands at its end, as in the window.
      focusable.addEventListener("focus", () => {
        if (tabbing) toTheEnd(focusable);
      });
    }
    // The keys of the session's table do what it says; the others are the
    // browser's. The keyboard may then move on to a button, which must not
    // take this Enter as a press of its own.
    if (widget === "field" || widget === "list" || widget === "button" || widget === "choice") {
      focusable.addEventListener("keydown", (event) => {
        if (event.altKey || event.ctrlKey || event.metaKey || event.shiftKey || event.isComposing) return;
        if (!sessionKeys.includes(event.key) || !told(event.key)) return;
        event.preventDefault();
      });
    }
  }
}

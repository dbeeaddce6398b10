// Forwards what the pupil does to each control to the session, then shows
// the new screen. What it means is the session's.
import { openExercise, sessionKeys, tell } from "./tutor.js";
import { made } from "./controls.js";
import { render } from "./render.js";
import { listenToList } from "./list.js";
import { command } from "./platform.js";

export function act(action) {
  action();
  render();
}

// Opens the exercise of a number, as if the pupil had asked for it.
export const openNumber = (number) => act(() => openExercise(number));

export function listen() {
  for (const { control, index, focusable } of made) {
    const { widget } = control;
    const told = (done, text) => {
      // Inside a learning platform its commands go through the series.
      if (command(control, done)) return true;
      const taken = tell(index, done, text);
      render();
      return taken;
    };
    if (widget === "button") {
      focusable.addEventListener("click", () => told("press"));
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
      // An arrow moves to the other choice without choosing it, as in the
      // window: a choice is judged the moment it is made, so only Space or a
      // click makes it.
      focusable.addEventListener("keydown", (event) => {
        if (!["ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight"].includes(event.key)) return;
        event.preventDefault();
        const other = made.find((item) => item.control.widget === "choice" && item.focusable !== focusable);
        other?.focusable.focus();
      });
    }
    // Return, Down and Up do what the session says. The keyboard may then
    // move on to a button, which must not take this Enter as a press of its own.
    if (widget === "field" || widget === "list" || widget === "button") {
      focusable.addEventListener("keydown", (event) => {
        if (event.altKey || event.ctrlKey || event.metaKey || event.shiftKey || event.isComposing) return;
        if (!sessionKeys.includes(event.key) || !told(event.key)) return;
        event.preventDefault();
      });
    }
  }
}

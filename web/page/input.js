// Forwards what the pupil does to the session, then shows the new screen.
import { restartSession, tutor } from "./tutor.js";
import { elements, made } from "./controls.js";
import { forgetAnnouncements, render } from "./render.js";
import { listenToList } from "./list.js";

export function act(action) {
  action();
  render();
}

export function listen() {
  for (const { control, focusable } of made) {
    const { kind, number, step, name } = control;
    if (name === "demarrer") {
      focusable.addEventListener("click", () => act(() => tutor.newExercise(0)));
    } else if (name === "quitter") {
      focusable.addEventListener("click", () => {
        // A page cannot close a tab it did not open; it goes back to its start.
        window.close();
        history.replaceState(null, "", location.pathname + location.search);
        restartSession();
        forgetAnnouncements();
        render();
        elements.get("demarrer").focusable.focus();
      });
    } else if (kind === "button") {
      focusable.addEventListener("click", () => act(() => tutor.validate(step)));
    } else if (kind === "field" || kind === "list") {
      const edit = kind === "field" ? tutor.editField : tutor.editList;
      if (kind === "list") listenToList(focusable, (item) => act(() => edit(number, item)));
      // A lone surrogate half is U+FFFD, as the window has it.
      const typed = () => focusable.value.toWellFormed?.() ?? focusable.value;
      focusable.addEventListener("input", () => act(() => edit(number, typed())));
      focusable.addEventListener("change", () => act(() => edit(number, typed())));
      if (kind === "field") focusable.addEventListener("mousedown", () => act(() => tutor.clickField(number)));
      // Return, Down and Up do what the session says. The keyboard may then
      // move on to a button, which must not take this Enter as a press of its own.
      focusable.addEventListener("keydown", (event) => {
        if (event.altKey || event.ctrlKey || event.metaKey || event.shiftKey || event.isComposing) return;
        if (!tutor.pressKey(name, event.key)) return;
        event.preventDefault();
        render();
      });
    } else if (kind === "choice") {
      focusable.addEventListener("change", () => {
        if (focusable.checked) act(() => tutor.choose(number));
      });
      // An arrow moves to the other choice without choosing it, as in the
      // window: a choice is judged the moment it is made, so only Space or a
      // click makes it.
      focusable.addEventListener("keydown", (event) => {
        if (!["ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight"].includes(event.key)) return;
        event.preventDefault();
        const other = made.find((item) => item.control.kind === "choice" && item.focusable !== focusable);
        other?.focusable.focus();
      });
    }
  }
}

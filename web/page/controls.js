// The page's controls, as the build wrote them from the session's table (see
// markup.js), found by their design names: for each, the element that stands
// where the control shows and the one that takes the keyboard and the answer.
// They are the controls of the kind on screen (kinds.js), found anew when it
// changes.
import { table } from "./tutor.js";

const find = () => table.controls.map((control, index) => {
  const focusable = document.getElementById(control.name);
  // A choice stands as its label, a list as its box and popup.
  const element = control.widget === "choice" || control.widget === "list" ? focusable.parentElement : focusable;
  return { control, index, element, focusable };
});

// Every control, in the order of the table.
export let made = find();
export function findControls() {
  made = find();
}

// The first control of a role.
export const withRole = (role) => made.find((item) => item.control.role === role);

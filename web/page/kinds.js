// The page shows one kind's controls at a time: those of the exercise on
// screen, which the session says. The other kinds' wait in the templates the
// build wrote (markup.js); a change of kind moves the very elements in and
// out, so that whatever listens to them still does when they come back.
import { table, useTable } from "./tutor.js";
import { findControls } from "./controls.js";

let current = table.kind;
document.documentElement.dataset.kind = current;
// Each kind's controls away from the page, by kind.
const away = new Map();
// What is set up on a kind's controls, the first time they show (the pupil's
// actions listened to, the layout followed).
const setUps = [];
const ready = new Set([current]);

export function onNewKind(setUp) {
  setUps.push(setUp);
}

export function showKind(name) {
  if (name === current) return;
  const area = document.getElementById("area");
  const coming = away.get(name) ?? document.getElementById(`kind-${name}`)?.content;
  if (!coming) return;
  // The keyboard leaves the controls going first: what listens to a field
  // leaving it runs now, not while the field is being moved.
  if (area.contains(document.activeElement)) document.activeElement.blur();
  if (name === current) return;
  const going = document.createDocumentFragment();
  going.append(...[...area.children].filter((element) => element.matches(".group, .givens")));
  away.set(current, going);
  area.append(coming);
  current = name;
  document.documentElement.dataset.kind = name;
  useTable(name);
  findControls();
  for (const link of document.querySelectorAll(".kind-link")) link.hidden = link.dataset.kind === name;
  if (!ready.has(name)) {
    ready.add(name);
    for (const setUp of setUps) setUp();
  }
}

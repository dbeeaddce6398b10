// The page's addresses, read here and nowhere else:
//   #48213      opens exercise 48213, so that a teacher can share one
//               (the session reads every exercise's address: a kind before
//               the number, "#longueurs-12", or alone for one of that kind
//               at random, "#longueurs"; "-sans-aide" after it for a test
//               without help, "#sans-aide" alone for random exercises
//               without help);
//   #enseignant opens the teacher's part;
//   nothing     the start screen;
// anything else is said on the page in one line. (A learning platform hands
// its series over through its own launch data, not through the address.)
import { badNumberMessage, openAddress, readAddress, screen, table } from "./tutor.js";
import { act } from "./input.js";

export const kTeacherAddress = "enseignant";

// The address's text after "#", as typed; a malformed escape is kept as it is.
function given() {
  const raw = location.hash.slice(1);
  try {
    return decodeURIComponent(raw);
  } catch {
    return raw;
  }
}

// What the address asks for: { kind, exercise: N (0 for one at random),
// withoutHelp, text }, { teacher: true }, { nothing: true }, or { problem:
// text } for anything else.
export function route(text = given()) {
  if (text === "") return { nothing: true };
  if (text === kTeacherAddress) return { teacher: true };
  const address = readAddress(text);
  return address === null ? { problem: text }
    : { kind: address.kind, exercise: address.number, name: address.name, withoutHelp: address.withoutHelp, text };
}

// Parts of the page that answer an address of their own (the teacher's part)
// register here; each is told whether its address is the current one.
const parts = [];
export function onAddress(part) {
  parts.push(part);
}

// Opens what the address asks for; whether it opened an exercise.
export function openFromAddress() {
  const asked = route();
  for (const part of parts) part(asked);
  const problem = document.getElementById("problem");
  problem.hidden = true;
  if (asked.problem !== undefined) {
    showProblem(problem, asked.problem);
    return false;
  }
  if (asked.exercise === undefined) return false;
  const now = screen();
  // The exercise on screen already, as asked: its address written as the
  // session writes it.
  if (now.number !== 0 && asked.kind === now.kind && asked.exercise === now.number &&
    asked.withoutHelp === !now.helpOffered) {
    if (location.hash !== `#${now.address}`) history.replaceState(null, "", `#${now.address}`);
    return false;
  }
  // Another address, Back or Forward: the answers written are not thrown
  // away without asking.
  const question = asked.exercise ? table.texts.abandon.replace("{number}", asked.name) : table.texts.abandonForAny;
  if (now.holdsUnfinishedWork && !window.confirm(question)) {
    history.replaceState(null, "", `#${now.address}`);
    return false;
  }
  // The answer being typed is told before the session moves on.
  document.activeElement?.blur?.();
  act(() => openAddress(asked.text));
  return true;
}

// The refusal, with the address's own text isolated between its quotes: a
// direction mark in it cannot reorder the sentence around it.
function showProblem(problem, text) {
  const message = badNumberMessage(text);
  const open = message.indexOf("« ");
  const close = message.lastIndexOf(" »");
  problem.replaceChildren(table.texts.addressProblem);
  if (open < 0 || close < open) {
    problem.append(message);
  } else {
    const isolated = document.createElement("bdi");
    isolated.textContent = message.slice(open + 2, close);
    problem.append(message.slice(0, open + 2), isolated, message.slice(close));
  }
  problem.hidden = false;
}

// Reloading or leaving the page with answers written: the browser asks first.
export function guardAnswers() {
  window.addEventListener("beforeunload", (event) => {
    if (screen().holdsUnfinishedWork) event.preventDefault();
  });
}

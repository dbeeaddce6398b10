// The exercise of the address (paraline.html#48213), so that a teacher can
// share one; anything else in the address is said on the page.
import { badNumberMessage, parseNumber, screen, table } from "./tutor.js";
import { openNumber } from "./input.js";

// The address's text after "#", as typed; a malformed escape is kept as it is.
function given() {
  const raw = location.hash.slice(1);
  try {
    return decodeURIComponent(raw);
  } catch {
    return raw;
  }
}

// Opens the address's exercise; whether it did.
export function openFromAddress() {
  const text = given();
  const problem = document.getElementById("problem");
  problem.hidden = true;
  const now = screen();
  const current = now.number;
  if (text === "" || (current !== 0 && text === String(current))) return false;
  const number = parseNumber(text);
  if (number === 0) {
    problem.textContent = table.texts.addressProblem + badNumberMessage(text);
    problem.hidden = false;
    return false;
  }
  // Another address, Back or Forward: the answers written are not thrown
  // away without asking.
  if (now.holdsUnfinishedWork && !window.confirm(table.texts.abandon.replace("{number}", number))) {
    history.replaceState(null, "", `#${current}`);
    return false;
  }
  openNumber(number);
  return true;
}

// Reloading or leaving the page with answers written: the browser asks first.
export function guardAnswers() {
  window.addEventListener("beforeunload", (event) => {
    if (screen().holdsUnfinishedWork) event.preventDefault();
  });
}

// The exercise of the address (paraline.html#48213), so that a teacher can
// share one; anything else in the address is said on the page.
import { badNumberMessage, parseNumber, screen, tutor } from "./tutor.js";
import { act } from "./input.js";

// The address's text after "#", as typed; a malformed escape is kept as it is.
function given() {
  const raw = location.hash.slice(1);
  try {
    return decodeURIComponent(raw);
  } catch {
    return raw;
  }
}

export function openFromAddress() {
  const text = given();
  const problem = document.getElementById("problem");
  problem.hidden = true;
  const current = screen().number;
  if (text === "" || (current !== 0 && text === String(current))) return;
  const number = parseNumber(text);
  if (number === 0) {
    problem.textContent = `L'adresse ne donne pas d'exercice : ${badNumberMessage(text)}`;
    problem.hidden = false;
    return;
  }
  act(() => tutor.newExercise(number));
}

// The browser face of PARALINE: it lays the controls out from the session's
// table, forwards what the pupil does, and renders what the session says. It
// judges and decides nothing.
import Paraline from "./paraline.mjs";
import resources from "./resources.js";

const paraline = await Paraline(resources.wasmBinary ? { wasmBinary: resources.wasmBinary } : {});
const { pictures } = resources;
const controls = paraline.controls();
const area = document.getElementById("area");
const problem = document.getElementById("problem");
let session = new paraline.Session();
const elements = new Map(); // design name -> the element that takes focus and value

const pictureOf = { Image1: pictures.figure1, Image2: pictures.figure2, trigos: pictures.mascot };

function place(element, control, index) {
  element.style.left = `${control.x}px`;
  element.style.top = `${control.y}px`;
  if (control.width) {
    element.style.width = `${control.width}px`;
    element.style.height = `${control.height}px`;
  }
  if (control.fontPixels) element.style.fontSize = `${control.fontPixels}px`;
  element.style.zIndex = String(index + 1); // later controls are drawn over earlier ones
}

function make(control) {
  let element;
  let focusable = null;
  switch (control.kind) {
    case "picture":
      element = document.createElement("img");
      element.src = pictureOf[control.name];
      element.alt = control.accessibleName;
      if (control.name === "trigos") element.alt = "";
      break;
    case "label":
    case "bar":
      element = document.createElement("div");
      element.className = control.kind === "bar" ? "label bar" : "label";
      if (control.kind === "bar") element.setAttribute("aria-hidden", "true");
      break;
    case "field":
    case "list":
      element = document.createElement("input");
      element.type = "text";
      element.autocomplete = "off";
      element.spellcheck = false;
      // No answer is longer than a few characters: a huge paste is cut.
      element.maxLength = paraline.maxAnswerLength;
      element.setAttribute("aria-label", control.accessibleName);
      // The first field carries the question, the lengths and the figure in
      // words, for a pupil who cannot see them.
      if (control.name === "Edit1") element.setAttribute("aria-describedby", "statement-description");
      if (control.kind === "list") {
        const items = document.createElement("datalist");
        items.id = `${control.name}-items`;
        for (const item of control.items) items.append(new Option(item, item));
        document.body.append(items);
        element.setAttribute("list", items.id);
      }
      focusable = element;
      break;
    case "button":
      element = document.createElement("button");
      element.type = "button";
      if (control.accessibleName) element.setAttribute("aria-label", control.accessibleName);
      focusable = element;
      break;
    case "choice": {
      element = document.createElement("label");
      element.className = "choice";
      const radio = document.createElement("input");
      radio.type = "radio";
      radio.name = "converse";
      radio.id = control.name;
      const text = document.createElement("span");
      element.append(radio, text);
      focusable = radio;
      break;
    }
  }
  if (control.kind !== "choice") element.id = control.name;
  return { element, focusable: focusable ?? element };
}

// The controls in the window's Tab order first, then the others, so that the
// page's own order is the window's; z-index keeps the drawing order.
const focusOrder = paraline.focusOrder();
const rank = (name) => {
  const i = focusOrder.indexOf(name);
  return i < 0 ? focusOrder.length : i;
};
const made = controls.map((control, index) => ({ control, index, ...make(control) }));
for (const item of [...made].sort((a, b) => rank(a.control.name) - rank(b.control.name))) {
  place(item.element, item.control, item.index);
  area.append(item.element);
}
for (const item of made) elements.set(item.control.name, item);

// What a screen reader says of its own accord: the question of a new exercise
// and each message of the mascot, the same one again included. Chromium says
// nothing when a live region gets the text it already had, even in a new
// node: each announcement goes to the region that the last one did not use,
// emptied meanwhile.
const liveRegions = [...document.getElementById("announcer").children];
const statementDescription = document.getElementById("statement-description");
let announced = 0;

function render() {
  const views = session.view();
  if (session.announcements() !== announced) {
    announced = session.announcements();
    const [now, last] = announced % 2 ? liveRegions : [...liveRegions].reverse();
    last.replaceChildren();
    now.replaceChildren(document.createTextNode(session.announcement()));
  }
  statementDescription.textContent = session.statementDescription();
  made.forEach(({ control, element, focusable }, i) => {
    const view = views[i];
    element.hidden = !view.shown;
    switch (control.kind) {
      case "label":
      case "bar":
        if (element.textContent !== view.text) element.textContent = view.text;
        break;
      case "button":
        if (element.textContent !== view.text) element.textContent = view.text;
        break;
      case "field":
      case "list":
        if (focusable.value !== view.text) focusable.value = view.text;
        focusable.disabled = !view.enabled;
        break;
      case "choice":
        element.lastChild.textContent = view.text;
        focusable.checked = view.checked;
        break;
      case "picture":
        if (control.name !== "trigos") element.alt = session.figureDescription() || control.accessibleName;
        break;
    }
  });
  document.title = session.title();
  const number = session.number();
  if (number !== 0 && location.hash !== `#${number}`) history.replaceState(null, "", `#${number}`);
  const focus = session.focus();
  if (focus) elements.get(focus).focusable.focus();
}

function act(action) {
  action();
  render();
}

for (const { control, focusable } of made) {
  const { kind, number, step, name } = control;
  if (name === "demarrer") {
    focusable.addEventListener("click", () => act(() => session.newExercise(0)));
  } else if (name === "quitter") {
    focusable.addEventListener("click", () => {
      // A page cannot close a tab it did not open; it goes back to its start.
      window.close();
      history.replaceState(null, "", location.pathname + location.search);
      session.delete();
      session = new paraline.Session();
      announced = 0;
      render();
      elements.get("demarrer").focusable.focus();
    });
  } else if (kind === "button") {
    focusable.addEventListener("click", () => act(() => session.validate(step)));
  } else if (kind === "field" || kind === "list") {
    focusable.addEventListener("input", () =>
      act(() => (kind === "field" ? session.editField(number, focusable.value) : session.editList(number, focusable.value))),
    );
    focusable.addEventListener("change", () => {
      if (kind === "list") act(() => session.editList(number, focusable.value));
    });
    if (kind === "field") focusable.addEventListener("mousedown", () => act(() => session.clickField(number)));
    focusable.addEventListener("keydown", (event) => {
      if (event.key !== "Enter") return;
      // The keyboard may move on to a button, which must not take this Enter
      // as a press of its own.
      event.preventDefault();
      act(() => session.validate(step));
    });
  } else if (kind === "choice") {
    focusable.addEventListener("change", () => {
      if (focusable.checked) act(() => session.choose(number));
    });
  }
}

// The exercise of the address (paraline.html#48213), so that a teacher can
// share one; a wrong number is said on the page.
function openFromAddress() {
  const given = decodeURIComponent(location.hash.slice(1));
  problem.hidden = true;
  if (given === "" || (session.number() !== 0 && given === String(session.number()))) return;
  const number = paraline.parseNumber(given);
  if (number === 0) {
    problem.textContent = `L'adresse ne donne pas d'exercice : ${paraline.badNumberMessage(given)}`;
    problem.hidden = false;
    return;
  }
  act(() => session.newExercise(number));
}
window.addEventListener("hashchange", openFromAddress);
render();
openFromAddress();
if (!session.number()) elements.get("demarrer").focusable.focus();
document.documentElement.dataset.ready = "true";

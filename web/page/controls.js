// The page's controls, made from the session's table: each one with its
// design name as its id, grouped as the pupil reads them (the figure, the
// statement, the mascot, each step's row), each answer field saying what it
// takes. The groups and the fractions are for the layouts; they decide nothing.
import { pictures, table } from "./tutor.js";
import { makeList } from "./list.js";

// What a phone's keyboard offers for what a field takes.
const keyboards = {
  point: { inputMode: "text", autocapitalize: "characters" },
  segment: { inputMode: "text", autocapitalize: "characters" },
  line: { inputMode: "text", autocapitalize: "characters" },
  number: { inputMode: "numeric", autocapitalize: "off" },
  item: { inputMode: "text", autocapitalize: "off" },
};

function make(control) {
  let element;
  let focusable = null;
  let wrapper = null;
  switch (control.kind) {
    case "picture":
      element = document.createElement("img");
      element.src = pictures[control.drawing];
      element.alt = control.accessibleName;
      break;
    case "label":
    case "bar":
      element = document.createElement("div");
      element.className = control.kind === "bar" ? "label bar" : "label";
      if (control.kind === "bar") element.setAttribute("aria-hidden", "true");
      break;
    case "field":
    case "list": {
      if (control.kind === "list") ({ element: wrapper, box: element } = makeList(control));
      else element = document.createElement("input");
      element.type = "text";
      element.autocomplete = "off";
      element.spellcheck = false;
      element.setAttribute("autocorrect", "off");
      const keyboard = keyboards[control.takes];
      element.inputMode = keyboard.inputMode;
      element.setAttribute("autocapitalize", keyboard.autocapitalize);
      element.enterKeyHint = "done"; // Enter validates the step
      element.className = `takes-${control.takes}`;
      // No answer is longer than a few characters: a huge paste is cut.
      element.maxLength = table.maxAnswerLength;
      element.setAttribute("aria-label", control.accessibleName);
      // The first field carries the question, the lengths and the figure in
      // words, for a pupil who cannot see them.
      if (control.carriesStatement) element.setAttribute("aria-describedby", "statement-description");
      focusable = element;
      element = wrapper ?? element;
      break;
    }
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
  if (control.kind !== "choice" && control.kind !== "list") element.id = control.name;
  return { element, focusable: focusable ?? element };
}

// The group a control belongs to, in reading order.
function groupOf(control) {
  switch (control.shows) {
    case "figure":
    case "letter":
      return "figure";
    case "mascot":
      return "mascot";
    case "choice":
      return "choices";
    case "row":
    case "button":
      return `step-${control.step}`;
  }
  if (control.name === "speech") return "mascot";
  return control.kind === "button" ? "commands" : "statement";
}
const groupOrder = ["commands", "figure", "statement", "mascot", "step-1", "step-2", "step-3", "step-4", "choices",
  "step-5"];

// Every control, in the order of the table (the drawing order), with its
// element and the element that takes the keyboard and the answer.
export const made = table.controls.map((control, index) => ({ control, index, ...make(control) }));

// The controls by design name.
export const elements = new Map(made.map((item) => [item.control.name, item]));

// Within a group, the controls in the window's Tab order; the group's own
// layout puts them where they show.
const rank = (name) => {
  const i = table.focusOrder.indexOf(name);
  return i < 0 ? table.focusOrder.length : i;
};

export function buildControls(area) {
  const groups = new Map(groupOrder.map((name) => {
    const group = document.createElement("div");
    group.className = `group group-${name.replace(/-\d$/, "")}`;
    group.id = `group-${name}`;
    return [name, group];
  }));
  const sorted = [...made].sort((a, b) => rank(a.control.name) - rank(b.control.name) || a.index - b.index);
  // A fraction is its numerator, its bar and its denominator, in the table's
  // order: kept together so that it stays a fraction in any layout.
  const fractionOf = new Map();
  made.forEach(({ control }, i) => {
    if (control.kind !== "bar") return;
    const fraction = document.createElement("div");
    fraction.className = "fraction";
    const parts = [made[i - 1], made[i], made[i + 1]];
    fraction.append(...parts.map((part) => part.element));
    fraction.style.setProperty("--order", String(2 * (i - 1)));
    for (const part of parts) fractionOf.set(part.control.name, fraction);
  });
  for (const item of sorted) {
    const { control, element } = item;
    element.style.setProperty("--order", String(2 * item.index)); // odd ones for line breaks
    // A fraction stands where its first part in the Tab order does.
    const fraction = fractionOf.get(control.name);
    if (!fraction) groups.get(groupOf(control)).append(element);
    else if (!fraction.parentNode) groups.get(groupOf(control)).append(fraction);
  }
  area.append(...groups.values());
}

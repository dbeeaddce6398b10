// Shows what the session says, control by control; decides nothing.
import { figureDrawing, screen } from "./tutor.js";
import { figure, keepLettersReadable } from "./figure.js";
import { made, withRole } from "./controls.js";
import { renderList } from "./list.js";
import { keepRoomForTheMessage } from "./layout.js";
import { renderQuestion } from "./question.js";
import { showKind } from "./kinds.js";

// What a screen reader says of its own accord: the question of a new exercise
// and each message of the mascot, the same one again included. Chromium says
// nothing when a live region gets the text it already had, even in a new
// node: each announcement goes to the region that the last one did not use,
// emptied meanwhile.
const liveRegions = () => [...document.getElementById("announcer").children];
let announced = 0;
// A screen reader takes the page in once it has loaded and says nothing of
// what changed before: what the first screen announces (an exercise opened
// from the address) is written, into regions empty until then, only after.
let held = document.readyState === "complete" ? null : [];
if (held) {
  window.addEventListener("load", () => setTimeout(() => {
    const writes = held;
    held = null;
    writes.at(-1)?.();
  }), { once: true });
}

// Where a text of the core's may break a line, as mathematics is written:
// never inside a length ("84 cm"), a ratio, three points or a pair of lines
// ("(FK) et (RU)"); an equation goes whole to the next line where it fits
// there, and breaks only before a sign where it does not. Each run is a span
// around the text, which stays as it is for whatever reads it.
const operand = String.raw`(?:\d+(?:,\d+)?|[A-Z]{2}\/[A-Z]{2}|[A-Z]{1,2}|\([A-Z]{2}\)|\[[A-Z]{2}\])`;
const sign = "[=×≠+−∈≈/]";
// A run starts a word (what comes before it is taken too, and given back).
const keptWhole = new RegExp(String.raw`(^|[^\p{L}\d])((?:${[
  `${operand}(?: ${sign} ${operand})+(?: cm)?`, // an equation
  String.raw`\d+ cm`,
  String.raw`\([A-Z]{2}\) et \([A-Z]{2}\)`,
  String.raw`[A-Z]{2}\/[A-Z]{2}`,
  String.raw`[A-Z], [A-Z](?:,| et) [A-Z]`,
  // A sign of French punctuation stays with the word before it.
  String.raw`[\p{L}\d)]+ [:;!?]`,
].join("|")})(?![\p{L}\d])(?:[.,]|\u00A0[;:])?)`, "gu");
const beforeSign = new RegExp(` (?=${sign} )`, "u");
const signed = new RegExp(` ${sign} `, "u");

// The multiplication sign from a font that draws it as high as the digits.
function withTimes(text) {
  return text.split(/(×)/).filter(Boolean).map((part) => {
    if (part !== "×") return part;
    const times = document.createElement("span");
    times.className = "times";
    times.textContent = part;
    return times;
  });
}

function span(className, text) {
  const made = document.createElement("span");
  made.className = className;
  made.append(...withTimes(text));
  return made;
}

function laidOut(text) {
  const nodes = [];
  let at = 0;
  for (const { index, 1: before, 2: run } of text.matchAll(keptWhole)) {
    const start = index + before.length;
    if (start > at) nodes.push(...withTimes(text.slice(at, start)));
    if (signed.test(run)) {
      const equation = document.createElement("span");
      equation.className = "equation";
      run.split(beforeSign).forEach((piece, i) => equation.append(...(i > 0 ? [" "] : []), span("whole", piece)));
      nodes.push(equation);
    } else {
      nodes.push(span("whole", run));
    }
    at = start + run.length;
  }
  if (at < text.length) nodes.push(...withTimes(text.slice(at)));
  return nodes;
}

// The worked solution: each line as shown, and as a screen reader says it
// (fractions, products and signs in words).
function renderSolution(panel, solution) {
  const [heading, lines] = panel.children;
  if (!solution || heading.textContent === solution.heading && lines.childElementCount === solution.lines.length) return;
  heading.textContent = solution.heading;
  lines.replaceChildren(...solution.lines.map(({ shown, spoken }) => {
    const line = document.createElement("p");
    const seen = document.createElement("span");
    seen.setAttribute("aria-hidden", "true");
    seen.append(...laidOut(shown));
    const heard = document.createElement("span");
    heard.className = "visually-hidden";
    heard.textContent = spoken;
    line.append(seen, heard);
    return line;
  }));
}

// In the column, help stands right after the step being worked: the group
// whose "valider" or choices show. Once the exercise is done it stands after
// the commands, where the keyboard goes, with the correction.
function placeHelp() {
  const working = [...document.querySelectorAll('[id^="group-step-"], #group-choices')]
    .filter((group) => [...group.children].some((child) => !child.hidden && (child.matches("button") || group.id === "group-choices")));
  const last = working.at(-1);
  const help = document.getElementById("group-help");
  if (!help) return;
  const order = last ? String(Number(last.dataset.order) + 1) : "";
  if (help.style.order !== order) help.style.order = order;
}

// Told each new screen: the learning platform's reports (platform.js).
export const onScreen = [];

// The exercise's figure drawn from its geometry, once per exercise: crisp at
// any size, its letters growing with it. The design's own picture and letters
// stand for it where the window's design is laid out (style.css).
let drawnFor = "";
function drawFigure(now) {
  if (now.address === drawnFor) return;
  drawnFor = now.address;
  const group = document.getElementById("group-figure");
  const drawing = now.number ? figureDrawing() : null;
  group.querySelector(".figure-drawing")?.remove();
  if (!drawing) return;
  const picture = figure(drawing, now.figureDescription, "figure-drawing");
  group.prepend(picture);
  keepLettersReadable(picture);
}

// The note beside an answer refused only for its typing ("En majuscules :
// B"): right after the field, at the field's foot in the design, and read
// with it.
function renderNote(control, input, note) {
  let span = document.getElementById(`${control.name}-note`);
  if (!note && !span) return;
  if (!span) {
    span = Object.assign(document.createElement("span"), { id: `${control.name}-note`, className: "typing-note" });
    input.after(span);
    const style = getComputedStyle(input);
    const at = (name) => Number(style.getPropertyValue(name)) || 0;
    span.style.setProperty("--x", at("--x"));
    span.style.setProperty("--y", at("--y") + at("--h") + 2);
    span.style.setProperty("--order", at("--order") + 1);
  }
  if (span.textContent !== note) span.textContent = note;
  span.hidden = note === "";
  const described = (input.getAttribute("aria-describedby") ?? "").split(" ").filter((id) => id && id !== span.id);
  if (note) described.push(span.id);
  if (described.length > 0) input.setAttribute("aria-describedby", described.join(" "));
  else input.removeAttribute("aria-describedby");
}

export function render() {
  const now = screen();
  // The controls of the exercise's kind, before anything is written in them.
  showKind(now.kind);
  if (now.announcements !== announced) {
    announced = now.announcements;
    const [speak, last] = announced % 2 ? liveRegions() : liveRegions().reverse();
    const write = () => {
      last.replaceChildren();
      speak.replaceChildren(document.createTextNode(now.announcement));
    };
    if (held) held.push(write);
    else write();
  }
  document.getElementById("statement-description").textContent = now.statementDescription;
  made.forEach(({ control, element, focusable }, i) => {
    const view = now.views[i];
    // Only what changed is written: each write restyles, and at start the
    // page as built already shows most of it.
    if (element.hidden === view.shown) element.hidden = !view.shown;
    switch (control.widget) {
      case "label":
        if (element.textContent !== view.text) element.replaceChildren(...laidOut(view.text));
        break;
      case "bar":
      case "button":
        if (element.textContent !== view.text) element.textContent = view.text;
        break;
      case "field":
      case "list":
        if (focusable.value !== view.text) focusable.value = view.text;
        if (control.widget === "field") renderNote(control, focusable, view.note);
        // Locked answers stay legible and are read as read-only.
        if (focusable.readOnly === view.enabled) focusable.readOnly = !view.enabled;
        // A phone's Enter key says what it will do: go on, or validate.
        if (focusable.enterKeyHint !== (view.returnValidates ? "done" : "next")) {
          focusable.enterKeyHint = view.returnValidates ? "done" : "next";
        }
        if (control.widget === "list") renderList(focusable);
        break;
      case "choice":
        if (element.lastChild.textContent !== view.text) element.lastChild.textContent = view.text;
        if (focusable.checked !== view.checked) focusable.checked = view.checked;
        break;
      case "panel":
        if (view.shown) renderSolution(element, now.solution);
        break;
      case "picture": {
        const alt = control.role === "figure" ? now.figureDescription || control.accessibleName : element.alt;
        if (element.alt !== alt) element.alt = alt;
        break;
      }
    }
  });
  drawFigure(now);
  document.title = now.title;
  document.getElementById("sheet-title").textContent = now.title; // on paper
  if (now.number !== 0 && location.hash !== `#${now.address}`) {
    history.replaceState(null, "", `#${now.address}`);
    // The address names the exercise on screen: nothing wrong with it is left to say.
    document.getElementById("problem").hidden = true;
  }
  document.documentElement.classList.toggle("speaking", !withRole("mascot").element.hidden);
  document.documentElement.classList.toggle("hinting", now.messageIsHint);
  placeHelp();
  renderQuestion(now.question);
  if (now.quitting) {
    // Leaving ends the exercise: the page is back at its start, its address
    // naming none. The tab stays, the browser's to close: a page may not close
    // a tab it did not open.
    history.replaceState(null, "", location.pathname + location.search);
  }
  // Without help (a test), no way to the teacher's part, which prints any correction.
  const footer = document.querySelector(".teacher-footer");
  if (footer && footer.hidden === now.helpOffered) footer.hidden = !now.helpOffered;
  for (const listener of onScreen) listener(now);
  // Last: focusing lays the page out, which any later change would redo.
  if (now.focus >= 0) {
    keepRoomForTheMessage();
    const { focusable } = made[now.focus];
    // What the session moves on to shows whole where it fits (both choices,
    // a whole row), not only the control that takes the keyboard.
    focusable.closest(".group")?.scrollIntoView({ block: "nearest" });
    focusable.focus();
  }
}

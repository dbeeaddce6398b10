// The teacher's part of the page, at #enseignant, reached from a small link
// at the foot of the pupil's page: a form for a sheet of numbered exercises,
// and the sheet itself, shown and printed, then its correction from a new
// page on. What the sheet holds is the core's; this lays it out. Nothing
// typed here is kept or sent anywhere. Other sections for teachers go in the
// container teacherSections() gives.
import { screen, table } from "./tutor.js";
import { drawSheetNumbers, sheet, sheetNumbers, sheetTitleError } from "./teacher-session.js";
import { onAddress } from "./address.js";
import { render } from "./render.js";
import { withRole } from "./controls.js";
import { figure } from "./figure.js";

const texts = table.teacher;

function element(tag, attributes = {}, ...children) {
  const made = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes)) made.setAttribute(name, value);
  made.append(...children);
  return made;
}

// A labelled field of the form.
function field(id, label, attributes = {}) {
  const input = element("input", { id, type: "text", autocomplete: "off", spellcheck: "false", ...attributes });
  return [element("p", { class: "teacher-field" }, element("label", { for: id }, label), input), input];
}

let part = null;

// Only the filters the chosen kind takes show (the session says which); a
// filter hidden is emptied.
export function showFiltersOf(kind, rows) {
  const follow = () => {
    const taken = table.kinds.find(({ name }) => name === kind.value)?.filters ?? [];
    for (const [name, row] of Object.entries(rows)) {
      row.hidden = !taken.includes(name);
      if (row.hidden) row.querySelector("select, input").value = "";
    }
  };
  kind.addEventListener("change", follow);
  follow();
}

function build() {
  const heading = element("h1", { id: "teacher-heading", tabindex: "-1" }, texts.heading);
  const [numbersField, numbers] = field("teacher-numbers", texts.numbers, { inputmode: "text" });
  const count = texts.count.replace("{first}", texts.first).replace("{last}", texts.last);
  const [countField, countInput] = field("teacher-count", count, { inputmode: "numeric", pattern: "[0-9]*", size: "4" });
  const [titleField, title] = field("teacher-title", texts.title, { spellcheck: "true" });
  const [addressField, address] = field("teacher-address", texts.address, { type: "url", inputmode: "url" });
  // What the drawn exercises are, as for a homework (the session reads them).
  const platformTexts = table.texts.platform;
  const select = (id, choices, values) => element("select", { id }, ...choices.map((text, i) => element("option", { value: values[i] }, text)));
  const labelled = (id, label, control) => element("p", { class: "teacher-field" }, element("label", { for: id }, label), control);
  const kind = select("teacher-type", table.kinds.map(({ topic }) => topic), table.kinds.map(({ name }) => name));
  const figure = select("teacher-figure", platformTexts.figureChoices, ["", "1", "2"]);
  const notParallel = element("input", { id: "teacher-non-paralleles", type: "text", inputmode: "decimal", autocomplete: "off" });
  const length = select("teacher-longueur", platformTexts.lengthChoices, ["", "oui", "non"]);
  const filterRows = {
    figure: labelled("teacher-figure", platformTexts.figureLabel, figure),
    "non-paralleles": labelled("teacher-non-paralleles", platformTexts.notParallelLabel, notParallel),
    "longueur-a-calculer": labelled("teacher-longueur", platformTexts.lengthLabel, length),
  };
  const filters = element("fieldset", { id: "teacher-filters" }, element("legend", {}, platformTexts.filtersLegend),
    labelled("teacher-type", platformTexts.kindLabel, kind), ...Object.values(filterRows));
  showFiltersOf(kind, filterRows);
  const withoutHelp = element("input", { id: "teacher-sans-aide", type: "checkbox" });
  const withoutHelpField = element("p", { class: "teacher-field" }, withoutHelp, " ", element("label", { for: "teacher-sans-aide" }, texts.withoutHelp));
  const error = element("p", { id: "teacher-error", class: "teacher-error", role: "alert" });
  const make = element("button", { type: "submit", id: "teacher-make" }, texts.make);
  const form = element("form", { id: "teacher-form", novalidate: "" },
    numbersField, countField, filters, titleField, addressField, withoutHelpField, error, element("p", {}, make));
  const print = element("button", { type: "button", id: "teacher-print", hidden: "" }, texts.print);
  const back = element("a", { href: "#", id: "teacher-back" }, texts.back);
  const sections = element("div", { id: "teacher-sections" });
  const sheetArea = element("div", { id: "teacher-sheet", class: "sheet" });
  // The page's main part while shown: the pupil's is hidden meanwhile.
  part = element("main", { id: "teacher", class: "teacher", "aria-labelledby": "teacher-heading", hidden: "" },
    heading, form, element("p", { class: "teacher-commands" }, print), sections, element("p", {}, back), sheetArea);
  document.body.append(part);

  form.addEventListener("submit", (event) => {
    event.preventDefault();
    error.textContent = "";
    const typed = numbers.value.trim();
    let asked;
    if (typed !== "") {
      asked = sheetNumbers(typed);
    } else if (countInput.value.trim() !== "") {
      asked = drawSheetNumbers(countInput.value.trim(),
        { type: kind.value, figure: figure.value, "non-paralleles": notParallel.value.trim(),
          "longueur-a-calculer": length.value });
      // The numbers drawn stay in the form: the same sheet can be made again.
      if (!asked.error) {
        numbers.value = asked.numbers.join(" ");
        countInput.value = "";
      }
    } else {
      asked = { error: texts.empty };
    }
    const titleWrong = !asked.error && sheetTitleError(title.value.trim());
    if (titleWrong) asked = { error: titleWrong };
    if (asked.error) {
      // A sheet made before is not for this list: it is not left to be printed.
      sheetArea.replaceChildren();
      print.hidden = true;
      error.textContent = asked.error.charAt(0).toUpperCase() + asked.error.slice(1);
      const wrong = titleWrong ? title : typed !== "" ? numbers : countInput.value.trim() !== "" ? countInput : numbers;
      wrong.setAttribute("aria-invalid", "true");
      wrong.focus();
      return;
    }
    numbers.removeAttribute("aria-invalid");
    countInput.removeAttribute("aria-invalid");
    title.removeAttribute("aria-invalid");
    showSheet(sheetArea, sheet(asked.numbers, title.value.trim(), address.value.trim(), withoutHelp.checked));
    print.hidden = false;
    sheetArea.querySelector("h2")?.focus();
  });
  print.addEventListener("click", () => window.print());
  back.addEventListener("click", (event) => {
    // Back to the exercise on screen, if any, without opening it anew.
    event.preventDefault();
    const number = screen().number;
    location.hash = number ? `#${number}` : "";
    if (!number) show(false);
  });
}

// A blank to fill, as wide as the longest value it takes (as the PDF).
function blank(characters, className = "sheet-blank") {
  const made = element("span", { class: className }, element("span", { class: "visually-hidden" }, texts.blank));
  made.style.setProperty("--characters", String(characters));
  return made;
}

// A step's row: words, blanks to fill, fractions, choices to circle, boxes,
// an instruction in small print.
function row(line) {
  const out = element("span", { class: "sheet-row" });
  for (const piece of line) {
    switch (piece.piece) {
      case "blank":
        out.append(blank(piece.characters), " ");
        break;
      case "fraction": {
        // One blank over the other; a screen reader says the word between.
        const fraction = element("span", { class: "sheet-fraction" },
          blank(piece.characters, "sheet-numerator"), element("span", { class: "visually-hidden" }, ` ${piece.text} `),
          blank(piece.characters, "sheet-denominator"));
        fraction.style.setProperty("--characters", String(piece.characters));
        out.append(fraction, " ");
        break;
      }
      case "options":
        piece.options.forEach((option, i) => {
          if (i > 0) out.append(`${piece.text} `);
          out.append(element("span", { class: "sheet-option" }, option), " ");
        });
        break;
      case "box":
        out.append(element("span", { class: "sheet-box", "aria-hidden": "true" }), ` ${piece.text} `);
        break;
      case "note":
        out.append(element("span", { class: "sheet-note" }, piece.text), " ");
        break;
      default:
        out.append(`${piece.text} `);
    }
  }
  return out;
}

// Ruled lines to write on, under their heading.
function room({ heading, lines }, className) {
  const rules = element("div", { class: "sheet-rules", "aria-hidden": "true" });
  for (let i = 0; i < lines; ++i) rules.append(element("div", { class: "sheet-rule" }));
  return element("div", { class: `sheet-room ${className}` }, element("p", { class: "sheet-room-heading" }, heading), rules);
}

// "Exercice 2" with its number in small print beside it.
function heading(tag, exercise, attributes = {}) {
  return element(tag, attributes, `${exercise.heading} `, element("span", { class: "sheet-reference" }, exercise.reference));
}

function showSheet(area, made) {
  const exercises = element("div", { class: "sheet-exercises" });
  made.exercises.forEach((exercise, i) => {
    const id = `sheet-exercise-${i + 1}`;
    const top = element("div", { class: "sheet-top" }, heading("h2", exercise, { id, tabindex: "-1" }));
    if (exercise.link) top.append(element("p", { class: "sheet-link" }, exercise.link));
    const part = element("section", { class: "sheet-exercise", "aria-labelledby": id },
      top, element("p", { class: "sheet-instruction" }, made.instruction));
    const statement = element("div", { class: "sheet-statement" },
      ...exercise.statement.map((line) => element("p", {}, line)),
      element("p", { class: "sheet-question" }, exercise.question));
    // The statement under its figure ("ci-dessus"), the steps beside them.
    const given = element("div", { class: "sheet-given" }, figure(exercise.figure, exercise.figureDescription),
      element("p", { class: "sheet-figure-note" }, made.figureNote), statement, room(made.working, "sheet-working"));
    const steps = element("div", { class: "sheet-steps" });
    for (const step of exercise.steps) {
      steps.append(element("p", { class: "sheet-step" }, element("strong", { class: "sheet-step-heading" }, step.heading), " ",
        ...step.lines.map((line) => element("span", { class: "sheet-line" }, row(line)))));
    }
    part.append(element("div", { class: "sheet-body" }, given, steps), room(made.proof, "sheet-proof"));
    exercises.append(part);
  });
  const correction = element("section", { class: "sheet-correction", "aria-labelledby": "sheet-correction" },
    element("h2", { id: "sheet-correction" }, made.correctionHeading));
  if (made.title) correction.append(element("p", { class: "sheet-title" }, made.title));
  correction.append(element("p", { class: "sheet-numbers" }, made.numbers));
  for (const exercise of made.exercises) {
    const solution = element("section", { class: "sheet-solution" }, heading("h3", exercise));
    for (const { shown, spoken } of exercise.solution.lines) {
      solution.append(element("p", {}, element("span", { "aria-hidden": "true" }, shown), element("span", { class: "visually-hidden" }, spoken)));
    }
    correction.append(solution);
  }
  const name = element("p", { class: "sheet-name" }, element("span", {}, made.nameLine),
    element("span", { class: "sheet-name-line", "aria-hidden": "true" }));
  const top = element("header", { class: "sheet-header" }, name, element("p", { class: "sheet-heading" }, made.heading));
  if (made.title) top.append(element("p", { class: "sheet-title" }, made.title));
  area.replaceChildren(top, exercises, correction);
}

// The teacher's part instead of the pupil's screen, or back.
function show(teacher) {
  if (!part) build();
  if (part.hidden === !teacher) return;
  part.hidden = !teacher;
  document.documentElement.classList.toggle("teaching", teacher);
  for (const id of ["area", "problem"]) {
    const pupil = document.getElementById(id);
    if (pupil && teacher) pupil.dataset.teacherHid = String(pupil.hidden);
    if (pupil) pupil.hidden = teacher || pupil.dataset.teacherHid === "true";
  }
  document.getElementById("enseignant").hidden = teacher;
  if (teacher) {
    document.title = texts.heading;
    // After the start's own focus, which the pupil's screen takes.
    setTimeout(() => document.getElementById("teacher-heading").focus());
  } else {
    render();
    withRole("new-exercise").focusable.focus();
  }
}

// The container for other sections of the teacher's part.
export function teacherSections() {
  if (!part) build();
  return document.getElementById("teacher-sections");
}

// The link to this part is in the pupil's page from the start
// (teacher-link.js), which loads this module once the part is asked for.
export function setUpTeacher() {
  onAddress((asked) => show(Boolean(asked.teacher)));
}

// A section of the teacher's part (#enseignant): a small form that writes a
// SCORM 1.2 package of a series for the school's learning platform, in the
// browser, and downloads it. Nothing is sent anywhere: the single file's bytes are
// read from the served site, which holds them for this.
import { onAddress } from "./address.js";
import { table } from "./tutor.js";
import { seriesForm } from "./teacher-session.js";
import { kLaunchPage, makePackage } from "./package.js";
import { showFiltersOf, teacherSections } from "./teacher.js";

const texts = table.texts.platform;
let form = null;

function field(id, label, input) {
  const row = Object.assign(document.createElement("p"), { className: "platform-field" });
  const caption = Object.assign(document.createElement("label"), { htmlFor: id, textContent: label });
  Object.assign(input, { id, name: id });
  if (input.type === "checkbox") row.append(input, caption);
  else row.append(caption, input);
  return row;
}

function make() {
  const section = Object.assign(document.createElement("section"), { id: "platform-form" });
  section.setAttribute("aria-labelledby", "platform-form-heading");
  const heading = Object.assign(document.createElement("h2"), { id: "platform-form-heading", textContent: texts.formHeading });
  const intro = Object.assign(document.createElement("p"), { textContent: texts.formIntro });
  const counts = Object.assign(document.createElement("p"), { id: "platform-counts", textContent: texts.whatCounts });
  const privacy = Object.assign(document.createElement("p"), { id: "platform-privacy", textContent: texts.privacy });
  const element = Object.assign(document.createElement("form"), { noValidate: true });
  element.setAttribute("aria-describedby", "platform-privacy");
  // Numbers, or exercises named with their kind ("longueurs-12").
  const numbers = Object.assign(document.createElement("input"), { type: "text", inputMode: "text", autocomplete: "off" });
  // The count is for a series drawn: empty while numbers are given.
  const count = Object.assign(document.createElement("input"), { type: "number", min: 1, max: texts.maxSeries, value: "" });
  const required = Object.assign(document.createElement("input"), { type: "number", min: 1, max: texts.maxSeries, value: 3 });
  const help = Object.assign(document.createElement("input"), { type: "checkbox", checked: true });
  // What the drawn exercises are: each filter's value as the session reads
  // it ("" for either), under the names it knows them by.
  const select = (choices, values) => {
    const made = document.createElement("select");
    choices.forEach((text, i) => made.append(Object.assign(document.createElement("option"), { value: values[i], textContent: text })));
    return made;
  };
  const kind = select(table.kinds.map(({ topic }) => topic), table.kinds.map(({ name }) => name));
  const figure = select(texts.figureChoices, ["", "1", "2"]);
  const notParallel = Object.assign(document.createElement("input"), { type: "text", inputMode: "decimal", autocomplete: "off" });
  const length = select(texts.lengthChoices, ["", "oui", "non"]);
  const filters = Object.assign(document.createElement("fieldset"), { id: "platform-filters" });
  const filterRows = {
    figure: field("platform-figure", texts.figureLabel, figure),
    "non-paralleles": field("platform-non-paralleles", texts.notParallelLabel, notParallel),
    "longueur-a-calculer": field("platform-longueur", texts.lengthLabel, length),
  };
  filters.append(Object.assign(document.createElement("legend"), { textContent: texts.filtersLegend }),
    field("platform-type", texts.kindLabel, kind), ...Object.values(filterRows));
  showFiltersOf(kind, filterRows);
  const button = Object.assign(document.createElement("button"), { type: "submit", id: "platform-make", textContent: texts.makeButton });
  const result = Object.assign(document.createElement("p"), { id: "platform-result" });
  result.setAttribute("role", "status");
  element.append(field("platform-numbers", texts.numbersLabel, numbers), field("platform-count", texts.countLabel, count),
    filters, field("platform-required", texts.requiredLabel, required), field("platform-help", texts.helpLabel, help), button, result);
  section.append(heading, intro, counts, element, privacy);
  if (location.protocol === "file:") {
    // The single file cannot read its own bytes: the served page, or the
    // build's default package.
    const disk = Object.assign(document.createElement("p"), { id: "platform-from-disk", textContent: texts.fromDisk });
    disk.setAttribute("role", "note");
    section.insertBefore(disk, element);
    button.disabled = true;
  }
  const fields = { numbers, count, required, filters: filters.querySelector("select, input") };
  element.addEventListener("submit", async (event) => {
    event.preventDefault();
    const asked = seriesForm(numbers.value, count.value, required.value, help.checked,
      { type: kind.value, figure: figure.value, "non-paralleles": notParallel.value, "longueur-a-calculer": length.value });
    for (const input of Object.values(fields)) input.removeAttribute("aria-invalid");
    if (asked.error) {
      // The field to correct is marked, and the keyboard taken to it.
      const wrong = fields[asked.field] ?? numbers;
      wrong.setAttribute("aria-invalid", "true");
      wrong.setAttribute("aria-describedby", "platform-result");
      result.textContent = asked.error;
      wrong.focus();
      return;
    }
    try {
      const [{ zipSync }, page] = await Promise.all([import("./zip.js"), fetch(kLaunchPage)]);
      if (!page.ok) throw new Error(String(page.status));
      const bytes = makePackage(zipSync, { ...asked, html: new Uint8Array(await page.arrayBuffer()) });
      const link = Object.assign(document.createElement("a"), { href: URL.createObjectURL(new Blob([bytes], { type: "application/zip" })), download: asked.fileName });
      document.body.append(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(link.href), 60000);
      result.textContent = texts.made.replace("{file}", asked.fileName);
    } catch {
      result.textContent = texts.makeFailed;
    }
  });
  teacherSections().append(section);
  return section;
}

// Made the first time the teacher's part opens; shown and hidden with it.
onAddress((asked) => {
  if (asked.teacher && !form) form = make();
});

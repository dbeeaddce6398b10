// A section of the teacher's part (#enseignant): a small form that writes a
// SCORM 1.2 package of a series for the school's learning platform, in the
// browser, and downloads it. Nothing is sent anywhere: the single file's bytes are
// read from the served site, which holds them for this.
import { onAddress } from "./address.js";
import { badNumberMessage, parseNumber, table } from "./tutor.js";
import { kMaxData, kMaxSeries, readSeries, writeSeries } from "./platform.js";
import { kLaunchPage, makePackage } from "./package.js";
import { teacherSections } from "./teacher.js";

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
  const privacy = Object.assign(document.createElement("p"), { id: "platform-privacy", textContent: texts.privacy });
  const element = Object.assign(document.createElement("form"), { noValidate: true });
  element.setAttribute("aria-describedby", "platform-privacy");
  const numbers = Object.assign(document.createElement("input"), { type: "text", inputMode: "numeric", autocomplete: "off" });
  const count = Object.assign(document.createElement("input"), { type: "number", min: 1, max: kMaxSeries, value: 5 });
  const required = Object.assign(document.createElement("input"), { type: "number", min: 1, max: kMaxSeries, value: 3 });
  const help = Object.assign(document.createElement("input"), { type: "checkbox", checked: true });
  const button = Object.assign(document.createElement("button"), { type: "submit", id: "platform-make", textContent: texts.makeButton });
  const result = Object.assign(document.createElement("p"), { id: "platform-result" });
  result.setAttribute("role", "status");
  element.append(field("platform-numbers", texts.numbersLabel, numbers), field("platform-count", texts.countLabel, count),
    field("platform-required", texts.requiredLabel, required), field("platform-help", texts.helpLabel, help), button, result);
  section.append(heading, intro, element, privacy);
  if (location.protocol === "file:") {
    // The single file cannot read its own bytes: the served page, or the
    // build's default package.
    const disk = Object.assign(document.createElement("p"), { id: "platform-from-disk", textContent: texts.fromDisk });
    disk.setAttribute("role", "note");
    section.insertBefore(disk, element);
    button.disabled = true;
  }
  element.addEventListener("submit", async (event) => {
    event.preventDefault();
    const series = seriesOf(numbers.value, count.value, required.value, help.checked);
    if (typeof series === "string") {
      result.textContent = series;
      return;
    }
    try {
      const launchData = writeSeries(series);
      const [{ zipSync }, page] = await Promise.all([import("./zip.js"), fetch(kLaunchPage)]);
      if (!page.ok) throw new Error(String(page.status));
      const bytes = makePackage(zipSync, { title: texts.packageTitle, launchData, html: new Uint8Array(await page.arrayBuffer()) });
      const name = "paraline-devoir.zip";
      const link = Object.assign(document.createElement("a"), { href: URL.createObjectURL(new Blob([bytes], { type: "application/zip" })), download: name });
      document.body.append(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(link.href), 60000);
      result.textContent = texts.made.replace("{file}", name);
    } catch {
      result.textContent = texts.makeFailed;
    }
  });
  teacherSections().append(section);
  return section;
}

// The series the form's fields give, or what is wrong with them.
export function seriesOf(numbersText, countText, requiredText, help) {
  const items = numbersText.split(/[\s,;]+/).filter((item) => item !== "");
  const badNumbers = texts.badNumbers.replace("{first}", texts.firstNumber).replace("{last}", texts.lastNumber)
    .replace("{count}", kMaxSeries);
  let numbers = null;
  let count;
  if (items.length > 0) {
    numbers = items.map((item) => parseNumber(item));
    // The first text that names no exercise is quoted, as everywhere else.
    const bad = items.find((item) => parseNumber(item) === 0);
    if (bad !== undefined) return badNumberMessage(bad);
    if (numbers.length > kMaxSeries) return badNumbers;
    count = numbers.length;
  } else {
    count = /^[0-9]{1,3}$/.test(countText.trim()) ? Number(countText.trim()) : 0;
    if (count < 1 || count > kMaxSeries) return badNumbers;
  }
  const asked = /^[0-9]{1,3}$/.test(requiredText.trim()) ? Number(requiredText.trim()) : 0;
  if (asked < 1) return texts.badRequired;
  // More than the series holds: the whole series, as a teacher who left the
  // default with a short list means.
  const required = Math.min(asked, count);
  const series = { numbers, count, required, help };
  const launchData = writeSeries(series);
  return launchData.length <= kMaxData && readSeries(launchData) ? series : badNumbers;
}

// Made the first time the teacher's part opens; shown and hidden with it.
onAddress((asked) => {
  if (asked.teacher && !form) form = make();
});

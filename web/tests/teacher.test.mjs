// The teacher's part in Chromium: reached from the pupil's page and from
// #enseignant, a sheet from numbers or from a count, what a wrong entry says,
// the sheet printed on A4 and US Letter (the name line atop the first page,
// every exercise whole on a page with its heading, instruction, figure, note,
// letters, statement, rows and room, the correction after a page break,
// nothing wider than the paper), and the same sheet from the single file.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { pathToFileURL } from "node:url";
import { built, launch, launchProfile, open, serveSite, sourceRoot } from "./browser.mjs";

const fixture = JSON.parse(readFileSync(join(sourceRoot, "tests", "numbered_exercises.json"), "utf8"));
const address = "https://example.org/maths/paraline/";
// Every kind of space as one, as a reader sees the text.
const words = (text) => text.replace(/[\s\u00a0\u202f]+/g, " ").trim();

let browser;
let site;
let work;
before(async () => {
  browser = await launch();
  site = await serveSite();
  work = mkdtempSync(join(tmpdir(), "paraline-sheet-"));
});
after(async () => {
  await browser?.close();
  site?.server.close();
  rmSync(work, { recursive: true, force: true });
});

async function teacher(url = `${site.url}#enseignant`) {
  const opened = await open(browser, url);
  await opened.page.waitForSelector("#teacher-heading", { state: "visible" });
  return opened;
}

// Fills the form and makes the sheet, by keyboard: Enter in a field.
async function makeSheet(page, { numbers = "", count = "", title = "", link = "" }) {
  await page.fill("#teacher-numbers", numbers);
  await page.fill("#teacher-count", count);
  await page.fill("#teacher-title", title);
  await page.fill("#teacher-address", link);
  await page.focus("#teacher-title");
  await page.keyboard.press("Enter");
}

// What the sheet shows of each exercise, read off the page.
const readSheet = (page) =>
  page.evaluate(() => ({
    exercises: [...document.querySelectorAll(".sheet-exercise")].map((exercise) => ({
      heading: exercise.querySelector("h2").textContent,
      letters: [...exercise.querySelectorAll("svg text")].map((letter) => letter.textContent).sort().join(""),
      lines: exercise.querySelectorAll("svg line").length,
      crosses: exercise.querySelectorAll("svg path").length,
      text: exercise.textContent,
      blanks: exercise.querySelectorAll(".sheet-blank, .sheet-numerator, .sheet-denominator").length,
    })),
    correction: document.querySelector(".sheet-correction")?.textContent ?? "",
    solutions: [...document.querySelectorAll(".sheet-solution")].map((solution) => solution.textContent),
  }));

// Each exercise of the fixture as the sheet must show it.
function checkSheet(sheet, expected, { link = "" } = {}) {
  assert.equal(sheet.exercises.length, expected.length);
  expected.forEach((x, i) => {
    const shown = sheet.exercises[i];
    assert.equal(shown.heading, `Exercice ${i + 1} n°\u00a0${x.number}`);
    assert.equal(shown.letters, [...x.letters].sort().join(""), `${x.number}: the five letters`);
    assert.equal(shown.lines, 4);
    assert.equal(shown.crosses, 5);
    for (const line of x.statement) assert.ok(words(shown.text).includes(words(line)), `${x.number}: ${line}`);
    assert.ok(shown.text.includes("Dans la figure ci-dessus, on donne :"));
    assert.equal(shown.blanks, 6 + 4 + 10 + 4 + 2, `${x.number}: every blank of the five steps`);
    if (link) assert.ok(shown.text.includes(`${link}#${x.number}`));
    const [, first, second] = x.statement[2].match(/^(\([A-Z]{2}\)) et (\([A-Z]{2}\))/);
    const conclusion = `les droites ${first} et ${second} ${x.parallel ? "sont" : "ne sont pas"} parallèles`;
    assert.ok(words(sheet.solutions[i]).includes(conclusion), `${x.number}: ${conclusion}`);
    assert.ok(sheet.solutions[i].startsWith(`Exercice ${i + 1} n°\u00a0${x.number}`));
  });
}

describe("teacher's part", () => {
  test("the pupil's page has a small link to it; it shows instead of the exercise, and back", async () => {
    const { page, context, errors } = await open(browser, `${site.url}#48213`);
    const link = page.locator("#enseignant");
    assert.equal(await link.textContent(), "Pour l'enseignant");
    assert.equal(await link.getAttribute("href"), "#enseignant");
    // Below the pupil's screen, not over it.
    const area = await page.locator("#area").boundingBox();
    const box = await link.boundingBox();
    assert.ok(box.y >= area.y + area.height - 1, `${JSON.stringify(box)} under ${JSON.stringify(area)}`);
    await link.focus();
    await page.keyboard.press("Enter");
    await page.waitForSelector("#teacher-heading", { state: "visible" });
    assert.ok(await page.locator("#area").isHidden());
    assert.equal(await page.evaluate(() => document.activeElement.id), "teacher-heading");
    // A container for other sections for teachers.
    assert.equal(await page.locator("#teacher > #teacher-sections").count(), 1);
    await page.click("#teacher-back");
    await page.waitForSelector("#area", { state: "visible" });
    assert.ok(page.url().endsWith("#48213"));
    assert.ok(await page.locator("#teacher").isHidden());
    assert.deepEqual(errors, []);
    await context.close();
  });

  test("a sheet of numbers: each exercise with its figure, letters, statement and steps, then its correction", async () => {
    const { page, context, errors } = await teacher();
    await makeSheet(page, { numbers: fixture.map((x) => x.number).join(", "), title: "3e B, 12 mars", link: address });
    await page.waitForSelector(".sheet-exercise");
    checkSheet(await readSheet(page), fixture, { link: address });
    assert.ok((await page.locator(".sheet-header").textContent()).includes("3e B, 12 mars"));
    assert.ok(await page.locator("#teacher-print").isVisible());
    assert.deepEqual(errors, []);
    await context.close();
  });

  test("axe-core finds no violation in the form, with an error said, and on the sheet", async () => {
    // The page's policy refuses injected scripts; the checker is let in here only.
    const { page, context } = await open(browser, `${site.url}#enseignant`, { bypassCSP: true });
    await page.waitForSelector("#teacher-heading", { state: "visible" });
    await page.addScriptTag({ content: readFileSync(join(sourceRoot, "web", "node_modules", "axe-core", "axe.min.js"), "utf8") });
    const check = async (when) => {
      const { violations } = await page.evaluate(() => window.axe.run(document));
      assert.deepEqual(violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(" ")}`), [], when);
    };
    await check("the form");
    await makeSheet(page, { count: "0" });
    await check("an error said");
    await makeSheet(page, { numbers: "48213 10", link: address });
    await page.waitForSelector(".sheet-exercise");
    await check("the sheet");
    // The figures are described in words, the blanks named.
    assert.match(await page.locator(".sheet-figure").first().getAttribute("aria-label"), /^Deux droites sécantes en D/);
    assert.equal(await page.locator(".sheet-blank").first().textContent(), "à compléter");
    await context.close();
  });

  test("a count draws that many exercises, shown in the form and on the sheet", async () => {
    const { page, context } = await teacher();
    await makeSheet(page, { count: "7" });
    await page.waitForSelector(".sheet-exercise");
    const drawn = (await page.inputValue("#teacher-numbers")).split(" ").map(Number);
    assert.equal(drawn.length, 7);
    assert.equal(new Set(drawn).size, 7);
    const sheet = await readSheet(page);
    assert.deepEqual(sheet.exercises.map((x) => x.heading), drawn.map((n, i) => `Exercice ${i + 1} n°\u00a0${n}`));
    assert.ok(words(sheet.correction).includes(`Exercices de la fiche : ${drawn.join(", ")}.`));
    await context.close();
  });

  test("both kinds on one sheet, and a count drawn from the second", async () => {
    const { page, context } = await teacher();
    await makeSheet(page, { numbers: "48213 longueurs-12", link: address });
    await page.waitForSelector(".sheet-exercise");
    const sheet = await readSheet(page);
    assert.deepEqual(sheet.exercises.map((x) => x.heading), ["Exercice 1 n°\u00a048213", "Exercice 2 n°\u00a0longueurs-12"]);
    assert.ok(words(sheet.exercises[1].text).includes("Calculer DH et SV (arrondir au dixième si nécessaire)."));
    assert.ok(words(sheet.exercises[1].text).includes(`${address}#longueurs-12`));
    assert.ok(words(sheet.solutions[1]).includes("DH = 6,8 × 15,8 / 17,3 = 107,44 / 17,3 ≈ 6,2 cm."));
    assert.equal(await page.locator(".sheet-heading").first().textContent(), "Le théorème de Thalès");
    await page.selectOption("#teacher-type", "longueurs");
    // Only the filters of that kind's exercises.
    assert.ok(await page.locator("#teacher-figure").isVisible());
    assert.ok(!(await page.locator("#teacher-non-paralleles").isVisible()));
    await makeSheet(page, { count: "3" });
    await page.waitForFunction(() => document.getElementById("teacher-numbers").value.startsWith("longueurs-"));
    const drawn = (await page.inputValue("#teacher-numbers")).split(" ");
    assert.ok(drawn.length === 3 && drawn.every((name) => /^longueurs-\d+$/.test(name)), drawn.join(" "));
    await context.close();
  });

  test("a count drawn with filters, for a test without help: its links say so", async () => {
    const { page, context } = await teacher();
    await page.selectOption("#teacher-figure", "2");
    await page.fill("#teacher-non-paralleles", "50%");
    await page.check("#teacher-sans-aide");
    await makeSheet(page, { count: "4", link: "https://example.org/maths/" });
    await page.waitForSelector(".sheet-exercise");
    const drawn = (await page.inputValue("#teacher-numbers")).split(" ").map(Number);
    assert.equal(drawn.length, 4);
    const sheet = await readSheet(page);
    drawn.forEach((n, i) => assert.ok(sheet.exercises[i].text.includes(`https://example.org/maths/#${n}-sans-aide`), `${n}`));
    // A filter no exercise can meet is said in one line.
    await page.fill("#teacher-numbers", "");
    await page.fill("#teacher-non-paralleles", "150%");
    await makeSheet(page, { count: "4" });
    assert.match(await page.locator("#teacher-error").textContent(), /non-paralleles attend une part de 0 % à 100 %/);
    await context.close();
  });

  test("what is wrong is said in the form, the field named, and a sheet made before taken away", async () => {
    const { page, context } = await teacher();
    for (const [entry, said, field] of [
      [{ numbers: "12 0" }, "« 0 » n'est pas un numéro d'exercice", "teacher-numbers"],
      [{ count: "61" }, "« 61 » n'est pas un nombre d'exercices : donnez un nombre entier de 1 à 60.", "teacher-count"],
      [{}, "Donnez des numéros d'exercice ou un nombre d'exercices.", "teacher-numbers"],
      [{ numbers: Array(61).fill(5).join(" ") }, "Une fiche compte de 1 à 60 exercices", "teacher-numbers"],
    ]) {
      // A good sheet first: the wrong list must not leave it to be printed.
      await makeSheet(page, { numbers: "48213" });
      await page.waitForSelector(".sheet-exercise");
      assert.ok(await page.locator("#teacher-print").isVisible());
      await makeSheet(page, entry);
      const alert = page.locator("#teacher-error[role=alert]");
      assert.ok((await alert.textContent()).startsWith(said), await alert.textContent());
      assert.equal(await page.evaluate(() => document.activeElement.id), field);
      assert.equal(await page.locator(`#${field}`).getAttribute("aria-invalid"), "true");
      assert.equal(await page.locator(".sheet-exercise").count(), 0);
      assert.ok(await page.locator("#teacher-print").isHidden());
    }
    await context.close();
  });

  for (const [paper, width, height] of [["A4", 210, 297], ["Letter", 215.9, 279.4]]) {
    test(`printed on ${paper}: each exercise whole on a page, the correction after a page break, nothing cut`, async () => {
      const { page, context } = await teacher();
      await makeSheet(page, { numbers: fixture.map((x) => x.number).join(" "), title: "4e A", link: address });
      await page.waitForSelector(".sheet-exercise");
      await page.emulateMedia({ media: "print" });
      // At the paper's printable width, in CSS pixels: nothing sticks out.
      const margin = 10;
      const px = (mm) => (mm / 25.4) * 96;
      await page.setViewportSize({ width: Math.floor(px(width - 2 * margin)), height: 900 });
      const overflow = await page.evaluate(() => {
        const limit = document.documentElement.clientWidth;
        const wide = [...document.querySelectorAll("#teacher-sheet *")].filter((node) => getComputedStyle(node).display !== "none")
          .filter((node) => node.getBoundingClientRect().right > limit + 0.5 || node.scrollWidth > node.clientWidth + 1 && getComputedStyle(node).overflow !== "visible")
          .map((node) => `${node.tagName}.${node.className?.baseVal ?? node.className}`);
        const shown = [...document.body.children].filter((node) => getComputedStyle(node).display !== "none").map((node) => node.id);
        const tall = (node) => node.getBoundingClientRect().height;
        return { wide, shown, scroll: document.documentElement.scrollWidth - limit,
          first: document.querySelector(".sheet-exercise").getBoundingClientRect().bottom - document.querySelector(".sheet-header").getBoundingClientRect().top,
          heights: [...document.querySelectorAll(".sheet-exercise")].map(tall) };
      });
      assert.deepEqual(overflow.wide, []);
      assert.ok(overflow.scroll <= 0, `the page scrolls sideways by ${overflow.scroll}px`);
      assert.deepEqual(overflow.shown, ["teacher"], "only the sheet is printed");
      // Each exercise fits a page within the sheet's own margins (the
      // larger), the first under the sheet's heading: none is split.
      const room = px(height - 2 * 15);
      assert.ok(overflow.first <= room, `the first page: ${overflow.first}px for ${room}px`);
      overflow.heights.forEach((tall, i) => assert.ok(tall <= room, `exercise ${i + 1}: ${tall}px for ${room}px`));
      const pdf = join(work, `sheet-${paper}.pdf`);
      writeFileSync(pdf, await page.pdf({ format: paper, margin: { top: `${margin}mm`, bottom: `${margin}mm`, left: `${margin}mm`, right: `${margin}mm` } }));
      const pages = Number(execFileSync("pdfinfo", [pdf]).toString().match(/Pages:\s+(\d+)/)[1]);
      const text = (page) => words(execFileSync("pdftotext", ["-f", `${page}`, "-l", `${page}`, pdf, "-"]).toString());
      const count = (shown, part) => shown.split(part).length - 1;
      let next = 0;
      let p = 1;
      for (; p <= pages && !text(p).startsWith("Correction"); ++p) {
        const shown = text(p);
        assert.equal(shown.startsWith("Nom, prénom, classe :"), p === 1, `page ${p}: the name line on the first page only`);
        assert.equal(count(shown, "Nom, prénom, classe"), p === 1 ? 1 : 0);
        let here = 0;
        fixture.forEach((x, i) => {
          if (!shown.includes(`Exercice ${i + 1} n° ${x.number} `)) return;
          assert.equal(i, next++, `page ${p}: exercise ${i + 1} in its place`);
          ++here;
          for (const line of x.statement) assert.ok(shown.includes(words(line)), `page ${p}: ${line}`);
          for (const letter of x.letters) assert.ok(shown.includes(letter));
          assert.ok(shown.includes(`${address}#${x.number}`), `page ${p}: the link of ${x.number}`);
        });
        assert.ok(here > 0, `page ${p} holds an exercise`);
        // Whole on its page: every part of an exercise as often as there are headings.
        for (const part of ["Compléter, puis rédiger la démonstration.", "La figure n'est pas en vraie grandeur.",
          "Étape 1", "Étape 5", "Calculs :", "Démonstration :", "= ou ≠", "sont ou ne sont pas",
          "Donc, d'après la réciproque du théorème de Thalès, ou Donc,"]) {
          assert.equal(count(shown, part), here, `page ${p}: ${part}`);
        }
        assert.equal(count(shown, "Entourer la bonne réponse."), 2 * here, `page ${p}: the choices to circle`);
        assert.equal(count(shown, "×"), 4 * here, `page ${p}: the product's sign`);
        assert.ok(!shown.includes(" x "), `page ${p}: no letter x for a product`);
        assert.ok(!shown.includes("Correction"), `page ${p} holds no correction`);
      }
      assert.equal(next, fixture.length, "every exercise before the correction");
      assert.ok(p <= pages, "a page opens with the correction");
      const correction = words(execFileSync("pdftotext", ["-f", `${p}`, "-l", `${pages}`, pdf, "-"]).toString());
      fixture.forEach((x, i) => assert.ok(correction.includes(`Exercice ${i + 1} n° ${x.number} `), `the correction of ${x.number}`));
      if (process.env.PARALINE_SHEET_PNG) {
        execFileSync("pdftoppm", ["-png", "-r", "90", pdf, join(process.env.PARALINE_SHEET_PNG, `sheet-${paper}`)]);
      }
      await context.close();
    });
  }

  test("opened once online after the pupil's page, the teacher's part makes its sheet offline", async () => {
    const own = await serveSite();
    const context = await launchProfile(mkdtempSync(join(work, "profile-")));
    try {
      const first = await context.newPage();
      await first.goto(own.url);
      await first.waitForSelector("html[data-ready]", { state: "attached" });
      assert.ok(await first.evaluate(() => Promise.race([navigator.serviceWorker.ready.then(() => true),
        new Promise((resolve) => setTimeout(() => resolve(false), 10000))])), "a service worker is ready");
      // A pupil's visit keeps none of the part's files; opening it online does.
      const keptStyle = () => first.evaluate(async () => {
        for (const name of await caches.keys()) if (await (await caches.open(name)).match(new URL("teacher.css", location).href)) return true;
        return false;
      });
      assert.equal(await keptStyle(), false, "the teacher's style kept at a pupil's visit");
      await first.goto(`${own.url}#enseignant`);
      await first.waitForSelector("#teacher-heading", { state: "visible" });
      for (let i = 0; i < 100 && !(await keptStyle()); ++i) await new Promise((resolve) => setTimeout(resolve, 100));
      assert.ok(await keptStyle(), "the teacher's style kept once the part opened");
      own.server.close();
      own.server.closeAllConnections();
      await context.setOffline(true);
      const page = await context.newPage();
      const errors = [];
      page.on("pageerror", (error) => errors.push(error.message));
      await page.goto(`${own.url}#enseignant`);
      await page.waitForSelector("#teacher-heading", { state: "visible" });
      await makeSheet(page, { numbers: "48213 1" });
      await page.waitForSelector(".sheet-exercise");
      checkSheet(await readSheet(page), [48213, 1].map((n) => fixture.find((x) => x.number === n)));
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  test("the same sheet from the single file, opened from disk", async () => {
    const file = pathToFileURL(join(built, "paraline.html")).href;
    const { page, context, errors } = await teacher(`${file}#enseignant`);
    await makeSheet(page, { numbers: fixture.map((x) => x.number).join(" ") });
    await page.waitForSelector(".sheet-exercise");
    checkSheet(await readSheet(page), fixture);
    assert.deepEqual(errors, []);
    await context.close();
  });
});

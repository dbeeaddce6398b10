// Debian's chromium driven as a pupil uses the page: controls found by their
// design names, everything read off the screen.
import { chromium } from "playwright-core";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { serve } from "../serve.mjs";

const here = dirname(fileURLToPath(import.meta.url));
export const built = process.env.PARALINE_WEB_BUILD ?? join(here, "..", "..", "build", "web", "web", "out");
export const sourceRoot = join(here, "..", "..");

// Never a browser of the driver's own: the machine's chromium, without the
// background traffic it would otherwise try (the network here is closed).
const chromiumOptions = {
  executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
  args: ["--no-sandbox", "--disable-gpu", "--disable-background-networking", "--disable-component-update",
    "--disable-sync", "--no-first-run", "--disable-quic"],
};

export async function launch() {
  return chromium.launch(chromiumOptions);
}

// A browser with a profile of its own in folder, as a pupil's is: not
// incognito, so that it offers to install the page.
export async function launchProfile(folder) {
  return chromium.launchPersistentContext(folder, chromiumOptions);
}

export async function serveSite() {
  const server = await serve(join(built, "site"));
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}

export async function open(browser, url, options = {}) {
  const context = await browser.newContext({ viewport: { width: 1000, height: 700 }, ...options });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  page.on("console", (message) => {
    if (message.type() === "error") errors.push(message.text());
  });
  await page.goto(url);
  await page.waitForSelector("html[data-ready]", { state: "attached" });
  return { context, page, errors };
}

export const byName = (page, name) => page.locator(`#${name}`);
export const speech = (page) => byName(page, "speech").textContent();

// Everything a pupil needs, read off the page: the points from the letters
// beside the figure, the lengths from P0 worked out from the statement.
export async function read(page) {
  return page.evaluate(readFromPage);
}

// The same, run inside the page by any engine's driver.
export function readFromPage() {
  const text = (name) => document.getElementById(name).textContent;
  const shown = (name) => !document.getElementById(name).hidden;
  const figure = shown("Image1") ? 1 : 2;
  const labels = figure === 1 ? [1, 2, 3, 4, 5] : [7, 1, 6, 4, 5];
  const p = labels.map((label) => text(`Noms${label}`));
  const given = {};
  for (const line of ["consigne2", "consigne3"]) {
    for (const [, name, length] of text(line).matchAll(/([A-Z]{2}) = (\d+) cm/g)) given[name] = Number(length);
  }
  const seg = (a, b) => p[a] + p[b];
  const fromP0 = (near, far, nearLength) => {
    if (seg(0, far) in given) return given[seg(0, far)];
    const between = given[seg(near, far)];
    return figure === 1 ? nearLength + between : between - nearLength;
  };
  const p0p1 = given[seg(0, 1)];
  const p0p2 = given[seg(0, 2)];
  const p0p3 = fromP0(1, 3, p0p1);
  const p0p4 = fromP0(2, 4, p0p2);
  const givenPair = (seg(0, 3) in given ? 1 : 0) + (seg(0, 4) in given ? 2 : 0);
  return { figure, p, p0p1, p0p2, p0p3, p0p4, parallel: p0p1 * p0p4 === p0p2 * p0p3, givenPair };
}

// The right answers, row by row as a pupil types them: the texts of each
// step's fields (with the list last), and the choice about the converse.
export function rightRows(r) {
  const seg = (a, b) => r.p[a] + r.p[b];
  return {
    1: [0, 1, 3, 0, 2, 4].map((i) => r.p[i]),
    2: [seg(0, 1), seg(0, 3), seg(0, 2), seg(0, 4)],
    3: [seg(0, 1), seg(0, 4), r.p0p1, r.p0p4, r.p0p1 * r.p0p4, seg(0, 3), seg(0, 2), r.p0p3, r.p0p2,
      r.p0p2 * r.p0p3].map(String),
    4: [seg(0, 1), seg(0, 3), seg(0, 2), seg(0, 4), r.parallel ? "=" : "≠"],
    choice: r.parallel ? "RadioButton1" : "RadioButton2",
    5: [`(${seg(1, 2)})`, `(${seg(3, 4)})`, r.parallel ? "sont" : "ne sont pas"],
  };
}

const seg = (r, a, b) => r.p[a] + r.p[b];

// The right answer of a step: 1 to 4 the answer rows, 5 the choice about the
// converse, 6 the conclusion. Typed as a pupil types, then "valider" clicked,
// or, with how "tap", each control tapped as on a phone.
export async function answer(page, r, step, how = "click") {
  const tapped = how === "tap";
  const fillIn = async (control, text) => {
    if (!tapped) return control.fill(text);
    await control.tap();
    await control.fill("");
    return page.keyboard.insertText(text);
  };
  // A list's item is typed with a mouse and keyboard, picked by a tap on a
  // touch screen.
  const pickOrType = async (list, item) => {
    if (!tapped) return list.fill(await list.evaluate((box, i) => box.nextElementSibling.children[i].textContent, item));
    await list.tap();
    const option = page.locator(`#${await list.getAttribute("id")}-item-${item}`);
    const { height } = await option.boundingBox();
    if (height < 44) throw new Error(`an item of a list is ${height} px high, too little for a finger`);
    return option.tap();
  };
  const press = (name) => (tapped ? byName(page, name).tap() : byName(page, name).click());
  const type = async (field, text) => fillIn(byName(page, `Edit${field}`), text);
  switch (step) {
    case 1:
      for (const [i, point] of [0, 1, 3, 0, 2, 4].entries()) await type(i + 1, r.p[point]);
      return press("Button0");
    case 2:
      await type(7, seg(r, 0, 1)), await type(8, seg(r, 0, 3)), await type(9, seg(r, 0, 2)), await type(10, seg(r, 0, 4));
      return press("Button1");
    case 3:
      await type(11, seg(r, 0, 1)), await type(12, seg(r, 0, 4)), await type(13, String(r.p0p1));
      await type(14, String(r.p0p4)), await type(15, String(r.p0p1 * r.p0p4));
      await type(16, seg(r, 3, 0)), await type(17, seg(r, 0, 2)), await type(18, String(r.p0p3));
      await type(19, String(r.p0p2)), await type(20, String(r.p0p2 * r.p0p3));
      return press("Button2");
    case 4:
      await type(21, seg(r, 0, 3)), await type(22, seg(r, 0, 1)), await type(23, seg(r, 0, 4)), await type(24, seg(r, 0, 2));
      await pickOrType(byName(page, "Box1"), r.parallel ? 0 : 1);
      return press("Button3");
    case 5:
      return tapped ? press(r.parallel ? "RadioButton1" : "RadioButton2")
        : byName(page, r.parallel ? "RadioButton1" : "RadioButton2").check();
    case 6:
      await type(25, `(${r.p[3]}${r.p[4]})`), await type(26, `(${r.p[2]}${r.p[1]})`);
      await pickOrType(byName(page, "Box2"), r.parallel ? 0 : 1);
      return press("Button4");
  }
}

export const kGoOn = `${" ".repeat(30)}Bien ,vous pouvez continuer.`;
export const kBravo = `${" ".repeat(35)}Bravo !`;

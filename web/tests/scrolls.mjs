// How often a pupil on a phone or a tablet has to scroll to work exercise
// 48213 by touch, with the on-screen keyboard down and up (the view's height
// at 45 %): a scroll each time the control to tap next is not wholly in view
// under the message, and two (there and back) each time what the answer is
// read from, the figure's letters for step 1 or the lengths for steps 2 and
// 3, is not in view while it is typed, unless a tap brings it (counted
// apart). A measurement for people to read:
//   node tests/scrolls.mjs   (PARALINE_WEB_BUILD=... for another build)
import { launch, open, read, rightRows, serveSite } from "./browser.mjs";

const browser = await launch();
const site = await serveSite();
const touch = { isMobile: true, hasTouch: true };
const screens = {
  "phone 320×568": { width: 320, height: 568 },
  "phone 360×740": { width: 360, height: 740 },
  "phone 390×844": { width: 390, height: 844 },
  // Zoomed in: a narrower view in CSS pixels.
  "phone 360×740 at 150 %": { width: 240, height: 493 },
  "phone 360×740 at 200 %": { width: 180, height: 370 },
  "phone 844×390": { width: 844, height: 390 },
  "tablet 768×1024": { width: 768, height: 1024 },
  "tablet 1024×768": { width: 1024, height: 768 },
  "tablet 1180×820": { width: 1180, height: 820 },
};

// Whether every element (by selector) is wholly in the visual viewport, under the
// message band when that stands over the page.
const inView = (page, ids) => page.evaluate((names) => {
  const band = document.getElementById("group-mascot");
  const fixed = getComputedStyle(band).position === "fixed" && band.getClientRects().length > 0;
  const givens = document.getElementById("givens");
  const over = givens && document.documentElement.classList.contains("givens-up") ? givens.getBoundingClientRect().bottom : 0;
  const top = Math.max(fixed ? band.getBoundingClientRect().bottom : 0, over);
  const bottom = window.visualViewport.height;
  // The figure as drawn, or, in a build without the drawing, its letters.
  const elements = names.flatMap((name) => {
    const found = [...document.querySelectorAll(name)];
    return found.length > 0 || name !== ".figure-drawing" ? found : [...document.querySelectorAll("#group-figure .label:not([hidden])")];
  });
  return elements.every((element) => {
    if (givens?.contains(element)) {
      const box = element.getBoundingClientRect();
      return box.top >= 0 && box.bottom <= bottom + 1;
    }
    const box = element.getBoundingClientRect();
    return box.top >= top - 1 && box.bottom <= bottom + 1;
  });
}, ids);

async function count(viewport, keyboard) {
  const { page, context } = await open(browser, `${site.url}#48213`, { viewport, ...touch });
  const r = await read(page);
  const rows = rightRows(r);
  let scrolls = 0;
  let looks = 0;
  // The page's own scroll when a control is focused is not the pupil's.
  const reach = async (id) => {
    if (!(await inView(page, [`#${id}`]))) {
      ++scrolls;
      // Scrolled as a finger does: to just under what covers the top.
      await page.evaluate((name) => {
        const band = document.getElementById("group-mascot");
        const givens = document.getElementById("givens");
        const covered = Math.max(getComputedStyle(band).position === "fixed" ? band.getBoundingClientRect().bottom : 0,
          document.documentElement.classList.contains("givens-up") ? givens.getBoundingClientRect().bottom : 0);
        window.scrollBy(0, document.getElementById(name).getBoundingClientRect().top - covered - 8);
      }, id);
    }
  };
  // What the answer is read from: brought over the steps by a tap on the
  // band's button where the page offers one, scrolled to and back otherwise.
  let shows = 0;
  const look = async (ids) => {
    if (await inView(page, ids)) return;
    if (await page.locator("#voir-figure").isVisible().catch(() => false)) {
      ++shows;
      await page.locator("#voir-figure").tap();
      if (await inView(page, ids)) return;
    }
    looks += 2;
  };
  const tap = async (id) => {
    await reach(id);
    await page.locator(`#${id}`).tap();
    if (keyboard) await page.setViewportSize({ width: viewport.width, height: Math.round(viewport.height * 0.45) });
  };
  const letters = [".figure-drawing"];
  const lengths = ["#consigne2", "#consigne3"];
  const steps = [
    [1, ["Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"], "Button0", letters],
    [2, ["Edit7", "Edit8", "Edit9", "Edit10"], "Button1", lengths],
    [3, ["Edit11", "Edit12", "Edit13", "Edit14", "Edit15", "Edit16", "Edit17", "Edit18", "Edit19", "Edit20"], "Button2", lengths],
    [4, ["Edit21", "Edit22", "Edit23", "Edit24"], "Button3", []],
  ];
  for (const [step, fields, button, source] of steps) {
    for (const [i, id] of fields.entries()) {
      await tap(id);
      await look(source);
      await page.keyboard.insertText(rows[step][i]);
    }
    if (step === 4) {
      await tap("Box1");
      await reach(`Box1-item-${r.parallel ? 0 : 1}`);
      await page.locator(`#Box1-item-${r.parallel ? 0 : 1}`).tap();
    }
    await page.setViewportSize(viewport);
    await tap(button);
    // The verdict read before the next tap: one at once where "valider" was
    // would be the second of a double tap, which the page lets go.
    await page.waitForTimeout(700);
  }
  await page.setViewportSize(viewport);
  await tap(rows.choice);
  for (const [i, id] of ["Edit25", "Edit26"].entries()) {
    await tap(id);
    await page.keyboard.insertText(rows[5][i]);
  }
  await tap("Box2");
  await reach(`Box2-item-${r.parallel ? 0 : 1}`);
  await page.locator(`#Box2-item-${r.parallel ? 0 : 1}`).tap();
  await page.setViewportSize(viewport);
  await tap("Button4");
  const bravo = (await page.locator("#speech").textContent()).trim();
  await context.close();
  const counted = `${scrolls + looks + shows} (${scrolls} to reach, ${looks} to read, ${shows} taps to show)`;
  return bravo === "Bravo !" ? counted : `${counted}, no "Bravo !"`;
}

console.log("screen\tkeyboard down\tkeyboard up");
for (const [name, viewport] of Object.entries(screens)) {
  if (process.env.SCREEN && !name.includes(process.env.SCREEN)) continue;
  console.log(`${name}\t${await count(viewport, false)}\t${await count(viewport, true)}`);
}
await browser.close();
site.server.close();

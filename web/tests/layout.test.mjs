// The page on phones, tablets, laptops and with large text, in Debian's
// chromium with device emulation: it fits the width at every step, nothing
// overlaps, every target is big enough for its pointer, the mascot's message
// is on screen after every press, and a whole exercise is worked by taps.
import assert from "node:assert/strict";
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { answer, byName, kBravo, launch, launchProfile, open, read, serveSite, sourceRoot, speech } from "./browser.mjs";

let browser;
let site;
before(async () => {
  browser = await launch();
  site = await serveSite();
});
after(async () => {
  await browser?.close();
  site?.server.close();
});

const touch = { isMobile: true, hasTouch: true };
// name: context options, the text size the reader set, whether the design
// area is expected.
const screens = [
  ["phone", { viewport: { width: 390, height: 844 }, ...touch }, 16, false],
  ["phone in landscape", { viewport: { width: 844, height: 390 }, ...touch }, 16, false],
  ["320 px wide", { viewport: { width: 320, height: 640 }, ...touch }, 16, false],
  ["tablet in portrait", { viewport: { width: 768, height: 1024 }, ...touch }, 16, false],
  ["phone with text at 200 %", { viewport: { width: 390, height: 844 }, ...touch }, 32, false],
  ["laptop with text at 200 %", { viewport: { width: 1280, height: 800 } }, 32, false],
  ["tablet in landscape", { viewport: { width: 1024, height: 768 }, ...touch }, 16, false],
  ["large tablet in landscape, text at 20 px", { viewport: { width: 1180, height: 820 }, ...touch }, 20, false],
  ["laptop, text at 20 px", { viewport: { width: 1280, height: 800 } }, 20, true],
  ["laptop", { viewport: { width: 1280, height: 800 } }, 16, true],
];

// What stands where on the page now: the shown controls' boxes, and whether
// the page is wider than the screen.
async function measure(page) {
  return page.evaluate(() => {
    const shown = (element) => element.getClientRects().length > 0;
    const controls = [...document.querySelectorAll("#area [id]")].filter(
      (element) => !element.id.startsWith("group-") && !["announcer", "statement-description", "givens"].includes(element.id) &&
        shown(element));
    const box = (element) => {
      // A choice is hit by its whole label.
      const target = element.type === "radio" ? element.closest("label") : element;
      const { x, y, width, height } = target.getBoundingClientRect();
      return { id: element.id, x, y, width, height };
    };
    const boxes = controls.map(box);
    const viewport = window.visualViewport;
    const message = document.getElementById("speech").getBoundingClientRect();
    return {
      overflow: document.documentElement.scrollWidth - window.innerWidth,
      boxes,
      targets: boxes.filter((b) => {
        const element = document.getElementById(b.id);
        return element.matches("input, button");
      }),
      inFigure: controls.filter((element) => element.closest(".group-figure")).map((element) => element.id),
      inBand: controls.filter((element) => element.closest("#group-mascot")).map((element) => element.id),
      message: {
        shown: shown(document.getElementById("speech")),
        top: message.top - viewport.offsetTop + window.scrollY,
        bottom: message.bottom - viewport.offsetTop + window.scrollY,
        viewTop: window.scrollY,
        viewHeight: viewport.height,
      },
      // Fields and buttons too narrow for their text.
      cut: [...document.querySelectorAll("#area input[type=text], #area button")]
        .filter((element) => shown(element) && element.scrollWidth > element.clientWidth + 1)
        .map((element) => element.id),
      fieldFonts: [...document.querySelectorAll("#area input[type=text]")].map((field) =>
        parseFloat(getComputedStyle(field).fontSize)),
      design: getComputedStyle(document.getElementById("area")).display === "block",
    };
  });
}

const overlap = (a, b) =>
  Math.min(a.x + a.width, b.x + b.width) - Math.max(a.x, b.x) > 1 &&
  Math.min(a.y + a.height, b.y + b.height) - Math.max(a.y, b.y) > 1;

function checkLayout(m, name, when, { tappable, design }) {
  const at = `${name}, ${when}`;
  assert.equal(m.design, design, `${at}: design layout`);
  assert.ok(m.overflow <= 0, `${at}: ${m.overflow} px wider than the screen`);
  for (const t of m.targets) {
    const least = tappable && !design ? 44 : 24;
    assert.ok(t.width >= least - 0.5 && t.height >= least - 0.5, `${at}: ${t.id} is ${t.width}x${t.height}`);
  }
  for (const size of m.fieldFonts) assert.ok(size >= 16, `${at}: a field's text is ${size} px`);
  if (design) return;
  assert.deepEqual(m.cut, [], `${at}: text cut`);
  // The letters stand on the figure; the message stands over the page.
  const laidOut = m.boxes.filter((b) => !m.inFigure.includes(b.id) && !m.inBand.includes(b.id));
  for (const [i, a] of laidOut.entries()) {
    for (const b of laidOut.slice(i + 1)) assert.ok(!overlap(a, b), `${at}: ${a.id} overlaps ${b.id}`);
  }
}

describe("every screen", () => {
  for (const [name, options, textPixels, design] of screens) {
    test(`${name}: fits, nothing overlaps, targets are big enough, the message shows`, async () => {
      const { page, context, errors } = await open(browser, site.url, options);
      if (textPixels !== 16) {
        const session = await context.newCDPSession(page);
        await session.send("Page.setFontSizes", { fontSizes: { standard: textPixels, fixed: textPixels } });
      }
      await page.goto(`${site.url}#48213`);
      await page.waitForSelector("html[data-ready]", { state: "attached" });
      const expect = { tappable: Boolean(options.hasTouch), design };
      // The reader's text size is the page's, except on the design area,
      // which only stands where it fits at that size.
      if (!design) {
        const rootPixels = await page.evaluate(() => parseFloat(getComputedStyle(document.documentElement).fontSize));
        assert.equal(rootPixels, textPixels, `${name}: the text size`);
      }
      checkLayout(await measure(page), name, "at start", expect);
      if (design) {
        // The design grows with the room, and with the reader's text size.
        const width = await page.evaluate(() => document.getElementById("area").getBoundingClientRect().width);
        assert.ok(width >= 920 * Math.max(1.2, textPixels / 16), `${name}: the design is ${width} px wide`);
      }
      const r = await read(page);
      for (let step = 1; step <= 6; ++step) {
        await answer(page, r, step, options.hasTouch ? "tap" : "click");
        const m = await measure(page);
        checkLayout(m, name, `after step ${step}`, expect);
        // The message is where the pupil looks, whole.
        assert.ok(m.message.shown, `${name}, step ${step}: the message shows`);
        assert.ok(m.message.top >= m.message.viewTop - 1 && m.message.bottom <= m.message.viewTop + m.message.viewHeight + 1,
          `${name}, step ${step}: the message is out of view: ${JSON.stringify(m.message)}`);
        // What comes next shows whole, where it fits under the message: both
        // choices after step 4, the next row after the others.
        const next = await page.evaluate(() => {
          const group = document.activeElement?.closest(".group");
          if (!group || getComputedStyle(group).display === "contents") return null;
          const box = group.getBoundingClientRect();
          const band = document.getElementById("group-mascot").getBoundingClientRect();
          const view = window.visualViewport;
          return { id: group.id, top: box.top, bottom: box.bottom, fits: box.height <= view.height - band.height,
            viewTop: band.bottom, viewBottom: view.height };
        });
        if (next?.fits) {
          assert.ok(next.top >= next.viewTop - 1 && next.bottom <= next.viewBottom + 1,
            `${name}, step ${step}: ${next.id} is not whole in view: ${JSON.stringify(next)}`);
        }
        // And a screen reader hears it, in this layout as in any other.
        assert.equal(await byName(page, "announcer").textContent(), (await speech(page)).trim(), `${name}, step ${step}`);
      }
      assert.equal(await speech(page), kBravo);
      // Rows wrap like mathematics: "D, O et Y", "= 57792" and "sont
      // parallèles" each stay on one line.
      const together = [["Edit1", "Edit3"], ["Edit4", "Edit6"], ["Edit13", "Edit14"], ["Label13", "Edit15"],
        ["Label17", "Edit20"], ["Box2", "Label23"]];
      const broken = await page.evaluate((pairs) => pairs.filter((pair) => {
        const [a, b] = pair.map((id) => document.getElementById(id).getBoundingClientRect());
        return b.top > a.top + a.height / 2 || b.bottom < a.top + a.height / 2;
      }), together);
      assert.deepEqual(broken, [], `${name}: runs broken across lines`);
      // "Bravo !" stays until a new exercise: the commands are not under it.
      const title = await page.title();
      const demarrer = byName(page, "demarrer");
      await (options.hasTouch ? demarrer.tap({ timeout: 5000 }) : demarrer.click({ timeout: 5000 }));
      assert.notEqual(await page.title(), title, `${name}: a new exercise after "Bravo !"`);
      assert.deepEqual(errors, []);
      await context.close();
    });
  }
});

// The second kind's rows, longer than the first's (a length computed is a
// name, three factors, a product, a divisor, a sign, a value and a unit): on
// every screen too, worked to "Bravo !" by taps or clicks.
describe("every screen, computing lengths", () => {
  const exercise = JSON.parse(readFileSync(join(sourceRoot, "tests", "lengths_exercises.json"), "utf8"))
    .find((e) => e.number === 12);
  for (const [name, options, textPixels, design] of screens) {
    test(`${name}: fits, nothing overlaps, targets are big enough`, async () => {
      const { page, context, errors } = await open(browser, site.url, options);
      if (textPixels !== 16) {
        const session = await context.newCDPSession(page);
        await session.send("Page.setFontSizes", { fontSizes: { standard: textPixels, fixed: textPixels } });
      }
      await page.goto(`${site.url}#longueurs-12`);
      await page.waitForFunction(() => document.title.endsWith("12"));
      const expect = { tappable: Boolean(options.hasTouch), design };
      checkLayout(await measure(page), name, "at start", expect);
      const tap = (locator) => (options.hasTouch ? locator.tap({ timeout: 5000 }) : locator.click({ timeout: 5000 }));
      for (let step = 1; step <= 5; ++step) {
        const answers = await page.evaluate((s) => JSON.parse(document.getElementById("paraline-table-longueurs").textContent)
          .controls.filter((c) => c.step === s && c.role === "answer").map((c) => ({ id: c.name, items: c.items })), step);
        for (const [i, { id, items }] of answers.entries()) {
          await tap(byName(page, id));
          if (items.length > 0) {
            await tap(byName(page, `${id}-item-${items.indexOf(exercise.steps[step - 1][i])}`));
          } else {
            await page.keyboard.type(exercise.steps[step - 1][i]);
          }
        }
        await tap(byName(page, `valider${step}`));
        checkLayout(await measure(page), name, `after step ${step}`, expect);
      }
      assert.equal(await speech(page), kBravo);
      assert.deepEqual(errors, []);
      await context.close();
    });
  }
});

// Works an exercise to "Bravo !", checking the layout after every press.
async function workChecking(page, name, expect, how) {
  checkLayout(await measure(page), name, "at start", expect);
  const r = await read(page);
  for (let step = 1; step <= 6; ++step) {
    await answer(page, r, step, how);
    checkLayout(await measure(page), name, `after step ${step}`, expect);
  }
  assert.equal(await speech(page), kBravo);
}

// Run in the page: the message band's height and the visible height, and the
// controls a finger cannot reach: each shown one scrolled into view, then
// what stands at its centre.
function reachByTap() {
  const band = document.getElementById("group-mascot");
  const lost = [];
  const controls = [...document.querySelectorAll("#area input, #area button, #speech")].filter((element) =>
    element.getClientRects().length > 0 && getComputedStyle(element).visibility !== "hidden");
  for (const control of controls) {
    // A choice is hit by its whole label.
    const target = control.type === "radio" ? control.closest("label") : control;
    if (!band.contains(target)) target.scrollIntoView({ block: "nearest" });
    const { x, y, width, height } = target.getBoundingClientRect();
    const hit = document.elementFromPoint(x + width / 2, y + height / 2);
    if (!target.contains(hit)) lost.push(`${control.id} under ${hit?.id || hit?.className || hit?.tagName}`);
  }
  return { band: band.getBoundingClientRect().height, view: window.visualViewport.height, lost };
}

// Run in the page: whether the message scrolls, and if so whether its foot
// says more follows until it is scrolled to its end, and the keyboard can
// reach it.
async function scrollCue() {
  const words = document.getElementById("speech");
  const cue = () => getComputedStyle(words, "::after").content !== "none";
  const frame = () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
  const scrolls = words.scrollHeight > words.clientHeight + 1;
  const atTop = cue();
  words.scrollTop = words.scrollHeight;
  await frame();
  const atEnd = cue();
  words.scrollTop = 0;
  await frame();
  return { scrolls, atTop, atEnd, focusable: words.tabIndex === 0 };
}

// Run in the page: the runs of mathematics in these blocks' texts that a line
// breaks inside: an equation, a length or a pair of lines is broken if it
// would fit whole on a line of its block, or if a line of it starts with
// anything but a sign. How many runs were seen, too.
function brokenRuns(selectors) {
  const term = String.raw`(?:[A-Z]{2}\/[A-Z]{2}|[A-Z]{2}|\d+)`;
  const run = new RegExp(String.raw`${term}(?: [=×≠+−] ${term})+(?: cm)?|\d+ cm|\([A-Z]{2}\) et \([A-Z]{2}\)`, "g");
  const broken = [];
  let seen = 0;
  for (const block of selectors.flatMap((selector) => [...document.querySelectorAll(selector)])) {
    if (block.getClientRects().length === 0) continue;
    // The text as shown (not what only a screen reader hears), character by
    // character.
    const places = [];
    const walker = document.createTreeWalker(block, NodeFilter.SHOW_TEXT,
      { acceptNode: (node) => (node.parentElement.closest(".visually-hidden") ? NodeFilter.FILTER_REJECT : NodeFilter.FILTER_ACCEPT) });
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      for (let i = 0; i < node.length; ++i) places.push([node, i]);
    }
    const text = places.map(([node, i]) => node.data[i]).join("");
    const style = getComputedStyle(block);
    const room = block.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    const range = (from, to) => {
      const made = document.createRange();
      made.setStart(...places[from]);
      made.setEnd(places[to - 1][0], places[to - 1][1] + 1);
      return made;
    };
    for (const match of text.matchAll(run)) {
      ++seen;
      const end = match.index + match[0].length;
      // Its width on one line, in the same fonts.
      const probe = document.createElement("span");
      probe.style.font = style.font;
      probe.style.whiteSpace = "nowrap";
      probe.style.position = "absolute";
      probe.append(range(match.index, end).cloneContents());
      document.body.append(probe);
      const oneLine = probe.getBoundingClientRect().width;
      probe.remove();
      // The first character of each of its lines after the first.
      const starts = [];
      let bottom = -Infinity;
      for (let i = match.index; i < end; ++i) {
        if (text[i] === " ") continue;
        const box = range(i, i + 1).getBoundingClientRect();
        if (box.top >= bottom - 1 && bottom !== -Infinity) starts.push(text[i]);
        if (box.top >= bottom - 1) bottom = box.bottom;
      }
      if (starts.length > 0 && (oneLine <= room - 1 || starts.some((c) => !"=×≠+−".includes(c)))) {
        broken.push(`${block.id || block.parentElement.id}: « ${match[0]} » (${Math.round(oneLine)} px in ${Math.round(room)})`);
      }
    }
  }
  return { seen, broken };
}

// Run in the page: the multiplication sign's height against a digit's, as
// drawn in the message.
function timesToDigit() {
  const sign = document.querySelector("#speech .times");
  const context = document.createElement("canvas").getContext("2d");
  const height = (font, text) => {
    context.font = font;
    const metrics = context.measureText(text);
    return metrics.actualBoundingBoxAscent + metrics.actualBoundingBoxDescent;
  };
  return height(getComputedStyle(sign).font, "×") / height(getComputedStyle(sign.parentElement).font, "0");
}

// Presses "Un indice" as a pupil does, the next press after the double-tap
// time (a double tap is one press).
async function askHints(page, count) {
  for (let i = 0; i < count; ++i) {
    if (i > 0) await page.waitForTimeout(700);
    await byName(page, "indice").tap();
  }
}

describe("zoom and the largest text on small phones", () => {
  // A zoomed page is a narrower view in CSS pixels, each drawn with more of
  // the screen's; the largest text is the reader's text size at 200 %.
  // name, the view in CSS pixels, device pixels to a CSS pixel, text size.
  const phones = [
    ["320 px phone", { width: 320, height: 568 }, 2, 16],
    ["320 px phone at 150 %", { width: 213, height: 379 }, 3, 16],
    ["320 px phone at 200 %", { width: 160, height: 284 }, 4, 16],
    ["320 px phone, largest text", { width: 320, height: 568 }, 2, 32],
    ["360 px phone at 150 %", { width: 240, height: 493 }, 3, 16],
    ["360 px phone at 200 %", { width: 180, height: 370 }, 4, 16],
    ["360 px phone, largest text", { width: 360, height: 740 }, 3, 32],
  ];
  for (const [name, viewport, deviceScaleFactor, textPixels] of phones) {
    test(`${name}: the band at most half the view, a long text scrolling in it, every control tapped, equations whole`, async () => {
      const { page, context, errors } = await open(browser, site.url, { viewport, deviceScaleFactor, ...touch });
      if (textPixels !== 16) {
        const session = await context.newCDPSession(page);
        await session.send("Page.setFontSizes", { fontSizes: { standard: textPixels, fixed: textPixels } });
      }
      await page.goto(`${site.url}#48213`);
      await page.waitForSelector("html[data-ready]", { state: "attached" });
      const check = async (when) => {
        // Once the page has followed the band's new size, as before any tap.
        await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
        const { band, view, lost } = await page.evaluate(reachByTap);
        assert.ok(band <= view / 2 + 1, `${name}, ${when}: the band is ${band} px high in ${view}`);
        assert.deepEqual(lost, [], `${name}, ${when}: out of a finger's reach`);
        const cue = await page.evaluate(scrollCue);
        if (cue.scrolls) {
          assert.deepEqual(cue, { scrolls: true, atTop: true, atEnd: false, focusable: true }, `${name}, ${when}: the scroll cue`);
        }
      };
      const r = await read(page);
      // The longest hint, the method of the first step.
      await askHints(page, 1);
      await check("a hint at step 1");
      for (let step = 1; step <= 2; ++step) await answer(page, r, step, "tap");
      // The third hint of the products, the answer itself: equations.
      await askHints(page, 3);
      await check("the answer's hint at step 3");
      const hint = await page.evaluate(brokenRuns, ["#speech"]);
      assert.ok(hint.seen >= 2, `${name}: equations in the hint: ${await speech(page)}`);
      assert.deepEqual(hint.broken, [], `${name}: the hint breaks inside`);
      assert.ok(await page.evaluate(timesToDigit) >= 0.8, `${name}: "×" is smaller than the digits`);
      for (let step = 3; step <= 6; ++step) await answer(page, r, step, "tap");
      assert.equal(await speech(page), kBravo);
      await byName(page, "correction").tap();
      await check("the correction open");
      const solution = await page.evaluate(brokenRuns, ["#corrige p", "#consigne2", "#consigne3"]);
      assert.ok(solution.seen >= 8, `${name}: equations in the correction`);
      assert.deepEqual(solution.broken, [], `${name}: the correction or the lengths break inside`);
      assert.deepEqual(errors, []);
      await context.close();
    });
  }
});

describe("the reader's settings and the device's turns", () => {
  test("a minimum font size of 22 px: the column, on a laptop too, nothing cut", async () => {
    const folder = mkdtempSync(join(tmpdir(), "paraline-profile-"));
    mkdirSync(join(folder, "Default"));
    writeFileSync(join(folder, "Default", "Preferences"),
      JSON.stringify({ webkit: { webprefs: { minimum_font_size: 22, minimum_logical_font_size: 22 } } }));
    const context = await launchProfile(folder);
    try {
      const page = context.pages()[0] ?? (await context.newPage());
      await page.setViewportSize({ width: 1280, height: 800 });
      await page.goto(`${site.url}#48213`);
      await page.waitForSelector("html[data-ready]", { state: "attached" });
      await workChecking(page, "minimum font 22 px", { tappable: false, design: false }, "click");
    } finally {
      await context.close();
      rmSync(folder, { recursive: true, force: true });
    }
  });

  test("forced colours and large text: a locked answer looks locked, the list arrow is an arrow", async () => {
    const { page, context } = await open(browser, site.url, { viewport: { width: 390, height: 844 }, ...touch });
    const session = await context.newCDPSession(page);
    await session.send("Page.setFontSizes", { fontSizes: { standard: 32, fixed: 32 } });
    await page.emulateMedia({ forcedColors: "active" });
    await page.goto(`${site.url}#48213`);
    await page.waitForSelector("html[data-ready]", { state: "attached" });
    const r = await read(page);
    for (let step = 1; step <= 5; ++step) await answer(page, r, step, "tap");
    const look = await page.evaluate(() => {
      const border = (id) => getComputedStyle(document.getElementById(id)).borderTopStyle;
      const arrow = getComputedStyle(document.querySelector('[data-of="Box2"]'), "::after");
      return { locked: border("Box1"), open: border("Edit25"), arrow: arrow.content, arrowPixels: parseFloat(arrow.fontSize) };
    });
    assert.notEqual(look.locked, look.open, "a locked answer is told apart from an open one");
    assert.match(look.arrow, /\u25BC/);
    assert.ok(look.arrowPixels >= 16, `the arrow grows with the text: ${look.arrowPixels} px`);
    await context.close();
  });

  test("turning the phone keeps the answers, the focus and the message in view", async () => {
    const portrait = { width: 390, height: 844 };
    const landscape = { width: 844, height: 390 };
    const { page, context } = await open(browser, `${site.url}#48213`, { viewport: portrait, ...touch });
    const r = await read(page);
    for (let step = 1; step <= 3; ++step) await answer(page, r, step, "tap");
    await byName(page, "Edit22").tap();
    await page.keyboard.insertText("DQ");
    const inView = (id) => page.evaluate((name) => {
      const { top, bottom } = document.getElementById(name).getBoundingClientRect();
      return top >= -1 && bottom <= window.visualViewport.height + 1;
    }, id);
    for (const viewport of [landscape, portrait, landscape]) {
      await page.setViewportSize(viewport);
      await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
      const at = `${viewport.width}x${viewport.height}`;
      assert.equal(await byName(page, "Edit22").inputValue(), "DQ", at);
      assert.equal(await page.evaluate(() => document.activeElement.id), "Edit22", at);
      assert.ok(await inView("Edit22"), `${at}: the field being written is in view`);
    }
    // A message shown stays in view through a turn.
    await byName(page, "Button3").tap();
    assert.equal(await speech(page), "Les rapports ne sont pas corrects.");
    await page.setViewportSize(portrait);
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    assert.ok(await inView("speech"), "the message is in view after the turn");
    await context.close();
  });
  test("an open list's items stay on screen: opened at the bottom edge, a short view, a turn", async () => {
    const landscape = { width: 844, height: 390 };
    const { page, context } = await open(browser, `${site.url}#48213`, { viewport: landscape, ...touch });
    const r = await read(page);
    for (let step = 1; step <= 3; ++step) await answer(page, r, step, "tap");
    const itemsInView = () => page.evaluate(() => [...document.querySelectorAll("#Box1-items [role=option]")].every((item) => {
      const { top, bottom } = item.getBoundingClientRect();
      const view = window.visualViewport;
      return top >= 0 && bottom <= view.height + 1;
    }));
    // The box just above the screen's bottom edge, then tapped.
    await byName(page, "Box1").evaluate((box) => window.scrollBy(0, box.getBoundingClientRect().bottom - window.innerHeight + 2));
    await byName(page, "Box1").tap();
    assert.equal(await byName(page, "Box1").getAttribute("aria-expanded"), "true");
    assert.ok(await itemsInView(), "opened at the bottom edge");
    for (const viewport of [{ width: 844, height: 300 }, { width: 390, height: 844 }, landscape]) {
      await page.setViewportSize(viewport);
      await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
      assert.ok(await itemsInView(), `${viewport.width}x${viewport.height}`);
    }
    await context.close();
  });
});

describe("the figure and the lengths while typing", () => {
  test("on a phone with the keyboard up, one tap brings them over the steps, the field kept", async () => {
    const { page, context } = await open(browser, `${site.url}#48213`, { viewport: { width: 390, height: 844 }, ...touch });
    const r = await read(page);
    for (let step = 1; step <= 2; ++step) await answer(page, r, step, "tap");
    await byName(page, "Edit13").tap();
    await page.setViewportSize({ width: 390, height: 380 });
    const toggle = byName(page, "voir-figure");
    const whole = (selectors) => page.evaluate((names) => names.every((name) => {
      const { top, bottom } = document.querySelector(name).getBoundingClientRect();
      return top >= -1 && bottom <= window.visualViewport.height + 1;
    }), selectors);
    const givens = [".figure-drawing", "#consigne2", "#consigne3"];
    assert.equal(await whole(givens), false, "out of view to start with");
    await toggle.tap();
    assert.equal(await toggle.getAttribute("aria-expanded"), "true");
    assert.ok(await whole([...givens, "#Edit13"]), "the givens and the field, together");
    assert.equal(await page.evaluate(() => document.activeElement.id), "Edit13", "the keyboard stays in the field");
    await page.keyboard.insertText("75");
    assert.equal(await byName(page, "Edit13").inputValue(), "75");
    await toggle.tap();
    assert.equal(await toggle.getAttribute("aria-expanded"), "false");
    assert.ok(await whole(["#Edit13"]), "the field still in view once they are gone");
    await context.close();
  });
});

describe("the figure and the lengths at small sizes", () => {
  test("over the steps at 200 % zoom, in forced colours: letters as big as the text, lengths whole, the pressed button legible", async () => {
    const { page, context } = await open(browser, `${site.url}#48213`, { viewport: { width: 180, height: 370 }, deviceScaleFactor: 4, ...touch });
    await page.emulateMedia({ forcedColors: "active" });
    const r = await read(page);
    for (let step = 1; step <= 2; ++step) await answer(page, r, step, "tap");
    await byName(page, "Edit13").tap();
    await byName(page, "voir-figure").tap();
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    const letters = await page.evaluate(() => {
      const drawing = document.querySelector(".figure-drawing");
      const scale = drawing.getBoundingClientRect().width / drawing.viewBox.baseVal.width;
      const text = parseFloat(getComputedStyle(document.documentElement).fontSize);
      return [...drawing.querySelectorAll("text")].map((letter) => parseFloat(getComputedStyle(letter).fontSize) * scale / text);
    });
    assert.equal(letters.length, 5);
    for (const size of letters) assert.ok(size >= 0.99, `a letter of the figure at ${size} of the text's size`);
    const lengths = await page.evaluate(brokenRuns, ["#consigne2", "#consigne3"]);
    assert.equal(lengths.seen, 4);
    assert.deepEqual(lengths.broken, []);
    assert.equal(await byName(page, "voir-figure").getAttribute("aria-expanded"), "true");
    // The colours the engine forces are only seen painted: the contrast
    // between the darkest and the lightest pixels of the button's middle,
    // where its label is.
    const shot = (await byName(page, "voir-figure").screenshot()).toString("base64");
    const contrast = await page.evaluate(async (png) => {
      const picture = await createImageBitmap(new Blob([Uint8Array.from(atob(png), (c) => c.charCodeAt(0))], { type: "image/png" }));
      const canvas = new OffscreenCanvas(picture.width, picture.height);
      const context = canvas.getContext("2d");
      context.drawImage(picture, 0, 0);
      const { data } = context.getImageData(picture.width * 0.3, picture.height * 0.35, picture.width * 0.4, picture.height * 0.3);
      const light = (c) => ((c / 255) <= 0.04045 ? c / 255 / 12.92 : ((c / 255 + 0.055) / 1.055) ** 2.4);
      let [darkest, lightest] = [1, 0];
      for (let i = 0; i < data.length; i += 4) {
        const luminance = 0.2126 * light(data[i]) + 0.7152 * light(data[i + 1]) + 0.0722 * light(data[i + 2]);
        [darkest, lightest] = [Math.min(darkest, luminance), Math.max(lightest, luminance)];
      }
      return (lightest + 0.05) / (darkest + 0.05);
    }, shot);
    assert.ok(contrast >= 4.5, `the pressed button's label stands out from its ground at ${contrast.toFixed(2)}:1`);
    await context.close();
  });

  test("a phone in landscape with the keyboard up: the lengths in view beside the field being typed", async () => {
    const { page, context } = await open(browser, `${site.url}#48213`, { viewport: { width: 844, height: 390 }, ...touch });
    const r = await read(page);
    for (let step = 1; step <= 2; ++step) await answer(page, r, step, "tap");
    await byName(page, "Edit13").tap();
    await page.setViewportSize({ width: 844, height: 215 });
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    // In view as they stand, or once the column beside the steps is scrolled
    // on its own, the page and the keyboard left where they are.
    const seen = await page.evaluate(() => {
      const column = document.getElementById("givens");
      const bottom = window.visualViewport.height;
      for (const id of ["consigne2", "consigne3"]) {
        const below = document.getElementById(id).getBoundingClientRect().bottom - bottom;
        if (below > 0) column.scrollTop += below;
      }
      const whole = (id) => {
        const { top, bottom: foot } = document.getElementById(id).getBoundingClientRect();
        return top >= -1 && foot <= bottom + 1;
      };
      return { lengths: whole("consigne2") && whole("consigne3"), field: whole("Edit13"), focus: document.activeElement.id };
    });
    assert.deepEqual(seen, { lengths: true, field: true, focus: "Edit13" });
    await context.close();
  });
});

describe("what each field takes", () => {
  test("the phone's keyboard fits the answer, and Enter goes on, then validates", async () => {
    const { page, context } = await open(browser, `${site.url}#48213`, screens[0][1]);
    const hints = await page.evaluate(() =>
      Object.fromEntries([...document.querySelectorAll("#area input[type=text]")].map((field) => [field.id,
        [field.inputMode, field.getAttribute("autocapitalize"), field.getAttribute("autocorrect"), field.enterKeyHint].join(" ")])));
    const names = "text characters off next";
    const expected = { Edit1: names, Edit6: names, Edit7: names, Edit12: names, Edit13: "numeric off off next",
      Edit15: "numeric off off next", Edit20: "numeric off off next", Edit21: names, Edit25: names, Edit26: names,
      Box1: "none off off next", Box2: "none off off next" };
    for (const [id, hint] of Object.entries(expected)) assert.equal(hints[id], hint, id);
    // Enter in a half-filled row goes to the next empty field, and says so;
    // in a full one, it validates.
    await byName(page, "Edit1").fill("D");
    await byName(page, "Edit1").press("Enter");
    assert.equal(await page.evaluate(() => document.activeElement.id), "Edit2");
    assert.equal(await speech(page), "");
    for (const [i, point] of ["H", "Q", "D", "O", "Y"].entries()) await byName(page, `Edit${i + 2}`).fill(point);
    assert.equal(await byName(page, "Edit3").evaluate((field) => field.enterKeyHint), "done");
    await byName(page, "Edit3").press("Enter");
    assert.equal(await page.evaluate(() => document.activeElement.id), "Edit7");
    await context.close();
  });
});

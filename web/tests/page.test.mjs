// The page in Debian's chromium, used as pupils and teachers use it: whole
// exercises by mouse and by keyboard, numbered exercises from the address,
// the single file from disk without a network, privacy, accessibility, and
// ten megabytes pasted into a field.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { pathToFileURL } from "node:url";
import { answer, built, byName, kBravo, kGoOn, launch, open, read, rightRows, sourceRoot, speech } from "./browser.mjs";

let browser;
let site;
before(async () => {
  browser = await launch();
  const { serveSite } = await import("./browser.mjs");
  site = await serveSite();
});
after(async () => {
  await browser?.close();
  site?.server.close();
});

const focused = (page) => page.evaluate(() => document.activeElement?.id ?? "");

describe("exercises", () => {
  test("every kind of exercise is worked to Bravo, wrong answers first", async () => {
    const { page, errors, context } = await open(browser, site.url);
    const worked = new Set();
    // A wrong answer to each step, then the right one, read off the page.
    const wrong = {
      1: ["Button0", "Non, les points ne sont pas corrects."],
      2: ["Button1", "Les rapports ne sont pas corrects."],
      3: ["Button2", "Ce ne sont pas les bons produits."],
      4: ["Button3", "Les rapports ne sont pas corrects."],
      6: ["Button4", "Les droites ne sont pas correctement notées."],
    };
    for (let attempt = 0; attempt < 300 && worked.size < 16; ++attempt) {
      await byName(page, "demarrer").click();
      const r = await read(page);
      const kind = `${r.figure}/${r.givenPair}/${r.parallel}`;
      if (worked.has(kind)) continue;
      worked.add(kind);
      for (let step = 1; step <= 6; ++step) {
        if (wrong[step]) {
          await byName(page, wrong[step][0]).click();
          assert.equal(await speech(page), wrong[step][1], `${kind}, wrong step ${step}`);
          assert.ok(await byName(page, "trigos").isVisible());
        }
        await answer(page, r, step);
      }
      assert.equal(await speech(page), kBravo, kind);
      for (let b = 0; b <= 4; ++b) assert.ok(await byName(page, `Button${b}`).isHidden());
      assert.equal(await focused(page), "demarrer");
    }
    assert.equal(worked.size, 16);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test("a whole exercise with the keyboard only", async () => {
    const { page, context } = await open(browser, site.url);
    const keys = page.keyboard;
    assert.equal(await focused(page), "demarrer");
    await keys.press("Enter");
    assert.equal(await focused(page), "Edit1");
    const r = await read(page);
    const typeRow = async (texts) => {
      for (const [i, text] of texts.entries()) {
        if (i > 0) await keys.press("Tab");
        await keys.type(text);
      }
      await keys.press("Enter");
    };
    const rows = rightRows(r);
    await typeRow(rows[1]);
    assert.equal(await speech(page), kGoOn);
    assert.equal(await focused(page), "Edit7");
    await typeRow(rows[2]);
    assert.equal(await focused(page), "Edit11");
    await typeRow(rows[3]);
    assert.equal(await focused(page), "Edit21");
    await typeRow(rows[4]);
    assert.equal(await speech(page), "Bien. Sélectionnez la bonne affirmation.");
    assert.equal(await focused(page), "RadioButton1");
    // An arrow only moves between the choices; Space makes one.
    if (!r.parallel) {
      await keys.press("ArrowDown");
      assert.equal(await focused(page), "RadioButton2");
      assert.equal(await speech(page), "Bien. Sélectionnez la bonne affirmation.");
    }
    await keys.press("Space");
    assert.equal(await speech(page), kGoOn);
    assert.equal(await focused(page), "Edit25");
    await typeRow(rows[5]);
    assert.equal(await speech(page), kBravo);
    assert.equal(await focused(page), "demarrer");
    await context.close();
  });

  test("the accepted sign, then the finished exercise, are locked and legible", async () => {
    const { page, context } = await open(browser, `${site.url}#48213`);
    const r = await read(page);
    for (let step = 1; step <= 4; ++step) await answer(page, r, step);
    const box1 = byName(page, "Box1");
    assert.equal(await box1.getAttribute("readonly"), "");
    await box1.focus();
    await page.keyboard.press("Backspace");
    await page.keyboard.type("=");
    assert.equal(await box1.inputValue(), "≠");
    // Nothing to pick from it: no arrow, and a click opens nothing.
    await box1.click();
    assert.equal(await box1.getAttribute("aria-expanded"), "false");
    assert.equal(await box1.evaluate((e) => getComputedStyle(e.parentElement, "::after").display), "none");
    for (let step = 5; step <= 6; ++step) await answer(page, r, step);
    assert.equal(await speech(page), kBravo);
    await byName(page, "Edit25").focus();
    await page.keyboard.type("X");
    assert.equal(await byName(page, "Edit25").inputValue(), `(${r.p[3]}${r.p[4]})`);
    assert.equal(await speech(page), kBravo);
    // Read as any answer is: dark on light, not greyed.
    const [colour, ground] = await box1.evaluate((e) => [getComputedStyle(e).color, getComputedStyle(e).backgroundColor]);
    assert.equal(colour, "rgb(0, 0, 0)");
    assert.equal(ground, "rgb(228, 228, 228)");
    await byName(page, "demarrer").click();
    assert.equal(await byName(page, "Edit25").getAttribute("readonly"), null);
    await context.close();
  });

  test("a test without help: no hint, no correction, no way to the teacher's part, and so on", async () => {
    const { page, context } = await open(browser, `${site.url}#48213-sans-aide`);
    await page.waitForFunction(() => document.title.endsWith("48213"));
    assert.equal(new URL(page.url()).hash, "#48213-sans-aide");
    const hidden = () => page.evaluate(() => ["indice", "correction"].every((id) => document.getElementById(id).hidden)
      && (document.querySelector(".teacher-footer")?.hidden ?? true));
    assert.ok(await hidden());
    await byName(page, "demarrer").click();
    await page.waitForFunction(() => /^#\d+-sans-aide$/.test(location.hash) && !location.hash.startsWith("#48213"));
    assert.ok(await hidden());
    await context.close();
  });

  test("a new exercise leaves nothing of the last one, not even to undo", async () => {
    const { page, context } = await open(browser, `${site.url}#48213`);
    await byName(page, "Edit1").click();
    await page.keyboard.type("AB");
    await byName(page, "demarrer").click();
    // Typed work is not thrown away without asking.
    assert.equal(await page.locator("#abandon-question").textContent(), "Abandonner l'exercice en cours ?");
    await page.click("#abandon-leave");
    await byName(page, "Edit1").click();
    await page.keyboard.press("Control+z");
    await page.keyboard.press("Control+z");
    assert.equal(await byName(page, "Edit1").inputValue(), "");
    await context.close();
  });

  test("the controls stand at their design places and keep their spaces", async () => {
    const { page, context } = await open(browser, `${site.url}#48213`);
    await answer(page, await read(page), 1);
    const placed = await page.evaluate(() => {
      const area = document.getElementById("area").getBoundingClientRect();
      // The design grows with the window: its places in design pixels.
      const zoom = Number(document.getElementById("area").style.getPropertyValue("--design-zoom") || 1);
      return ["demarrer", "Edit1", "Button1", "consigne2", "speech", "Image1", "Image2"]
        .map((name) => document.getElementById(name))
        .filter((element) => !element.hidden)
        .map((element) => {
          const box = element.getBoundingClientRect();
          return [element.id, Math.round((box.x - area.x) / zoom), Math.round((box.y - area.y) / zoom)];
        });
    });
    const design = { demarrer: [344, 40], Edit1: [344, 88], Button1: [784, 192], consigne2: [56, 315],
      speech: [69, 432], Image1: [56, 40], Image2: [56, 37] };
    for (const [name, x, y] of placed) assert.deepEqual([x, y], design[name], name);
    // Runs of spaces are shown, not collapsed: the praise starts 30 spaces in.
    const widths = await page.evaluate(() => {
      const measure = (text) => {
        const probe = document.getElementById("consigne2").cloneNode();
        probe.id = "";
        probe.textContent = text;
        document.getElementById("consigne2").parentNode.append(probe);
        const width = probe.getBoundingClientRect().width;
        probe.remove();
        return width;
      };
      return [measure("A    B"), measure("A B")];
    });
    assert.ok(widths[0] > widths[1] + 10, `four spaces are wider than one: ${widths}`);
    await context.close();
  });
});

describe("printed", () => {
  test("a sheet: the number, the figure, the statement and the rows, no buttons", async () => {
    const { page, context } = await open(browser, `${site.url}#48213`);
    await answer(page, await read(page), 1);
    await page.emulateMedia({ media: "print" });
    const visible = async (name) => byName(page, name).isVisible();
    assert.equal(await byName(page, "sheet-title").textContent(), "PARALINE – exercice n°\u00a048213");
    for (const name of ["sheet-title", "consigne4", "Edit1", "Edit7"]) assert.ok(await visible(name), name);
    assert.ok((await visible("Image1")) || (await visible("Image2")));
    for (const name of ["demarrer", "quitter", "Button1", "speech", "trigos"]) assert.ok(!(await visible(name)), name);
    await page.emulateMedia({ media: "screen" });
    assert.ok(!(await visible("sheet-title")));
    await context.close();
  });
});

describe("numbered exercises", () => {
  const table = JSON.parse(readFileSync(join(sourceRoot, "tests", "numbered_exercises.json"), "utf8"));
  test("the address opens the same exercise as the desktop program", async () => {
    const { page, context } = await open(browser, site.url);
    for (const expected of table) {
      await page.goto(`${site.url}#${expected.number}`);
      await page.waitForFunction((title) => document.title === title, expected.title);
      const r = await read(page);
      assert.equal(r.p.join(""), expected.letters, String(expected.number));
      assert.equal(r.figure, expected.figure);
      assert.equal(r.parallel, expected.parallel);
      for (const [i, line] of ["consigne2", "consigne3", "consigne4"].entries()) {
        assert.equal(await byName(page, line).textContent(), expected.statement[i]);
      }
    }
    // "Nouvelle consigne" gives a new number, in the address too.
    await byName(page, "demarrer").click();
    const number = Number(new URL(page.url()).hash.slice(1));
    assert.ok(number >= 1 && number <= 999999);
    assert.ok((await page.title()).endsWith(`n\u00b0\u00a0${number}`));
    await context.close();
  });

  test("answers written are not thrown away without asking", async () => {
    const { page, context } = await open(browser, `${site.url}#48213`);
    const leaving = () => page.evaluate(() => {
      const event = new Event("beforeunload", { cancelable: true });
      window.dispatchEvent(event);
      return event.defaultPrevented;
    });
    assert.equal(await leaving(), false);
    await byName(page, "Edit1").fill("D");
    assert.equal(await leaving(), true);
    // Another number in the address: asked, declined, nothing lost.
    const asked = [];
    page.once("dialog", (dialog) => asked.push(dialog.message()) && dialog.dismiss());
    await page.evaluate(() => { location.hash = "#1"; });
    await page.waitForFunction(() => location.hash === "#48213");
    assert.deepEqual(asked, ["Abandonner l'exercice en cours pour l'exercice n° 1 ?"]);
    assert.equal(await byName(page, "Edit1").inputValue(), "D");
    // Accepted, the new exercise comes.
    page.once("dialog", (dialog) => dialog.accept());
    await page.evaluate(() => { location.hash = "#1"; });
    await page.waitForFunction(() => document.title.endsWith("\u00a01"));
    assert.equal(await byName(page, "Edit1").inputValue(), "");
    // To the other kind, from a field being typed in: asked by the
    // exercise's name, or as another exercise when it is drawn.
    const errors = [];
    page.on("pageerror", (error) => errors.push(error.message));
    await byName(page, "Edit1").fill("D");
    page.once("dialog", (dialog) => asked.push(dialog.message()) && dialog.accept());
    await page.evaluate(() => { location.hash = "#longueurs-12"; });
    await page.waitForFunction(() => document.title.endsWith("\u00a012"));
    await byName(page, "droite1").fill("(HS)");
    page.once("dialog", (dialog) => asked.push(dialog.message()) && dialog.accept());
    await page.evaluate(() => { location.hash = "#paralleles"; });
    await page.waitForFunction(() => document.getElementById("Edit1") !== null && !document.title.includes("longueurs"));
    assert.deepEqual(asked.slice(1), ["Abandonner l'exercice en cours pour l'exercice n° longueurs-12 ?",
      "Abandonner l'exercice en cours pour un autre exercice ?"]);
    assert.deepEqual(errors, []);
    await context.close();
  });

  for (const bad of ["abc", "0", "1000000", "048213", "12%2034", "%E2%80%AE4321"]) {
    test(`a bad address is said plainly: #${bad}`, async () => {
      const { page, context } = await open(browser, `${site.url}#${bad}`);
      const problem = byName(page, "problem");
      assert.ok(await problem.isVisible());
      assert.match(await problem.textContent(), /n'est pas un numéro d'exercice/);
      // The address's own text is isolated: a direction mark in it stays inside.
      assert.equal(await problem.locator("bdi").textContent(), decodeURIComponent(bad));
      assert.ok(await byName(page, "consigne1").isHidden());
      assert.equal(await page.title(), "PARALINE");
      await context.close();
    });
  }
});

describe("privacy, safety and delivery", () => {
  test("the page asks for nothing but its own files and stores nothing", async () => {
    const { page, context } = await open(browser, site.url, {});
    const requests = [];
    page.on("request", (request) => requests.push(request.url()));
    await page.reload();
    await page.waitForSelector("html[data-ready]", { state: "attached" });
    const r = (await byName(page, "demarrer").click(), await read(page));
    await answer(page, r, 1);
    const origin = new URL(site.url).origin;
    assert.ok(requests.length > 0);
    for (const url of requests) assert.ok(url.startsWith(`${origin}/`) || url.startsWith("data:"), url);
    const stored = await page.evaluate(async () => ({
      local: localStorage.length,
      session: sessionStorage.length,
      cookies: document.cookie,
      databases: (await indexedDB.databases()).length,
    }));
    assert.deepEqual(stored, { local: 0, session: 0, cookies: "", databases: 0 });
    // The policy forbids any other connection, script or frame.
    const policy = await page.locator('meta[http-equiv="Content-Security-Policy"]').getAttribute("content");
    assert.match(policy, /default-src 'none'/);
    assert.match(policy, /connect-src 'self'/);
    assert.doesNotMatch(policy, /unsafe-inline|\*|https?:/);
    const blocked = await page.evaluate(() => fetch("https://example.org/").then(() => "reached", () => "blocked"));
    assert.equal(blocked, "blocked");
    await context.close();
  });

  test("the single file works from disk, offline, with no request at all", async () => {
    const file = pathToFileURL(join(built, "paraline.html")).href;
    const context = await browser.newContext({ offline: true, viewport: { width: 1000, height: 700 } });
    const page = await context.newPage();
    const requests = [];
    page.on("request", (request) => requests.push(request.url()));
    const errors = [];
    page.on("pageerror", (error) => errors.push(error.message));
    page.on("console", (message) => message.type() === "error" && errors.push(message.text()));
    await page.goto(`${file}#48213`);
    await page.waitForSelector("html[data-ready]", { state: "attached" });
    assert.equal(await page.title(), "PARALINE – exercice n°\u00a048213");
    const r = await read(page);
    for (let step = 1; step <= 6; ++step) await answer(page, r, step);
    assert.equal(await speech(page), kBravo);
    // The font is the page's own, from inside the file.
    assert.ok(await page.evaluate(() => document.fonts.check('16px "Paraline Comic"')));
    for (const url of requests) assert.ok(url.startsWith("file:") || url.startsWith("data:"), url);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test("ten megabytes pasted into a field are cut, and judged", async () => {
    const { page, context } = await open(browser, site.url);
    await byName(page, "demarrer").click();
    const pattern = "(é)AB = x 12 e\u0301 \u05E9\u05DC\u05D5\u05DD \u{1F600} ";
    const huge = pattern.repeat(Math.floor((10 << 20) / pattern.length));
    await byName(page, "Edit1").fill(huge);
    // How long the press takes is measured in the benchmark.
    await byName(page, "Button0").click();
    assert.equal(await speech(page), "Non, les points ne sont pas corrects.");
    // The field keeps the first hundred characters, as in the window.
    assert.equal(await byName(page, "Edit1").inputValue(), huge.slice(0, 100));
    // A lone surrogate half is U+FFFD to the session, as in the window, and
    // not joined with what follows.
    await byName(page, "Edit1").fill("\uD800A");
    assert.equal(await byName(page, "Edit1").inputValue(), "\uFFFDA");
    await context.close();
  });
});

describe("accessibility", () => {
  test("axe-core finds no violation, before and during an exercise", async () => {
    // The page's policy refuses injected scripts; the checker is let in here only.
    const { page, context } = await open(browser, site.url, { bypassCSP: true });
    const axe = readFileSync(join(sourceRoot, "web", "node_modules", "axe-core", "axe.min.js"), "utf8");
    await page.addScriptTag({ content: axe });
    const check = async (when) => {
      const { violations } = await page.evaluate(() => window.axe.run(document));
      assert.deepEqual(violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(" ")}`), [], when);
    };
    await check("at start");
    await byName(page, "demarrer").click();
    const r = await read(page);
    for (let step = 1; step <= 5; ++step) await answer(page, r, step);
    await check("at step 5, with the mascot speaking");
    // The figure is described, every field labelled, and the mascot's words announced.
    const figure = byName(page, r.figure === 1 ? "Image1" : "Image2");
    assert.match(await figure.getAttribute("alt"), /^Deux droites sécantes en /);
    // Two live regions take turns, so that the same message again is a change.
    const regions = page.locator("#announcer > [aria-live=polite]");
    assert.equal(await regions.count(), 2);
    assert.equal(await byName(page, "announcer").textContent(), "Bien ,vous pouvez continuer.");
    // The same verdict twice lands in each region in turn.
    const verdict = "Les droites ne sont pas correctement notées.";
    await byName(page, "Button4").click();
    const first = await regions.allTextContents();
    await byName(page, "Button4").click();
    const second = await regions.allTextContents();
    assert.deepEqual([first.join("|"), second.join("|")].sort(), [`${verdict}|`, `|${verdict}`]);
    const described = await byName(page, "Edit1").evaluate(
      (field) => document.getElementById(field.getAttribute("aria-describedby")).textContent);
    assert.match(described, /sont-elles parallèles \? On donne : .* Deux droites sécantes en /);
    await context.close();
  });
});

// What a screen reader is told while the page loads: it takes the page in
// once loaded and says nothing of what changed before, so nothing is
// announced until then. The live regions are there, empty, from the first
// paint; the first screen's announcement (an exercise opened from the
// address) is written into them only after the page has loaded. And what a
// pupil's phone fetches before its first exercise: the pupil's page alone.
import assert from "node:assert/strict";
import { cpSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";
import { serve } from "../serve.mjs";
import { built, launch, serveSite } from "./browser.mjs";
import { kPlatformPage, platformPage } from "./fake-platform.mjs";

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

test("the first announcement waits for the page to have loaded", async () => {
  const context = await browser.newContext();
  // Every change to the live regions, with whether the page had loaded then.
  await context.addInitScript(() => {
    window.heard = [];
    let loaded = false;
    window.addEventListener("load", () => {
      loaded = true;
    });
    new MutationObserver(() => {
      const announcer = document.getElementById("announcer");
      if (!announcer) return;
      const text = announcer.textContent;
      if (text !== (window.heard.at(-1)?.text ?? "")) window.heard.push({ text, loaded });
    }).observe(document, { subtree: true, childList: true, characterData: true });
  });
  const page = await context.newPage();
  await page.goto(`${site.url}#48213`);
  await page.waitForSelector("html[data-ready]", { state: "attached" });
  await page.waitForFunction(() => window.heard.length > 0);
  const heard = await page.evaluate(() => window.heard);
  assert.ok(heard[0].text.length > 0, "a question is announced");
  assert.deepEqual(heard.map(({ loaded }) => loaded), heard.map(() => true), JSON.stringify(heard));
  await context.close();
});

// What a pupil's phone fetches until its first exercise is painted: none of
// the files that only the teacher's part or a platform's page need (each
// fetches scripts and WebAssembly of its own when opened), and none of the
// drawings, which the phone draws as vectors.
test("a pupil's first load holds neither the teacher's part, the platform's adapter nor the drawings", async () => {
  const folder = mkdtempSync(join(tmpdir(), "paraline-loading-"));
  cpSync(join(built, "site"), folder, { recursive: true });
  writeFileSync(join(folder, kPlatformPage), platformPage);
  const server = await serve(folder);
  const url = `http://127.0.0.1:${server.address().port}/`;
  try {
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true, deviceScaleFactor: 2 });
    const page = await context.newPage();
    const asked = [];
    page.on("request", (request) => asked.push({ url: request.url().replace(/#.*/, ""), type: request.resourceType() }));
    await page.goto(`${url}#48213`);
    await page.waitForSelector("html[data-ready]", { state: "attached" });
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    const firstLoad = new Set(asked.map((request) => request.url));
    const icon = await page.evaluate(() => document.querySelector('link[rel="icon"]').href);
    assert.deepEqual(asked.filter((request) => request.type === "image" && request.url !== icon), []);

    const since = asked.length;
    await page.click("#enseignant");
    await page.waitForSelector("#teacher-heading", { state: "visible" });
    const teacherOwn = asked.slice(since).filter((request) => !request.url.startsWith("data:") && request.url !== icon);
    for (const type of ["script", "fetch"]) assert.ok(teacherOwn.some((request) => request.type === type), `the teacher's part's own ${type}`);
    assert.ok(teacherOwn.some((request) => request.url.endsWith(".wasm")), "the teacher's part has WebAssembly of its own");
    for (const { url: file } of teacherOwn) assert.ok(!firstLoad.has(file), file);

    const platform = await context.newPage();
    const platformAsked = [];
    platform.on("request", (request) => platformAsked.push(request.url().replace(/#.*/, "")));
    await platform.goto(`${url}${kPlatformPage}`);
    const frame = platform.frameLocator("#sco");
    await frame.locator("html[data-ready]").waitFor({ state: "attached" });
    assert.ok(await frame.locator("#platform-status").textContent());
    const platformOwn = platformAsked.filter((file) => !firstLoad.has(file) && !file.endsWith(kPlatformPage));
    assert.ok(platformOwn.some((file) => file.endsWith(".js")), "the platform's page has a script of its own");
    assert.ok(platformOwn.some((file) => file.endsWith(".wasm")), "the platform's page has WebAssembly of its own");
    await context.close();
  } finally {
    server.closeAllConnections();
    server.close();
    rmSync(folder, { recursive: true, force: true });
  }
});

// What a screen reader is told while the page loads: it takes the page in
// once loaded and says nothing of what changed before, so nothing is
// announced until then. The live regions are there, empty, from the first
// paint; the first screen's announcement (an exercise opened from the
// address) is written into them only after the page has loaded.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launch, serveSite } from "./browser.mjs";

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

// The served page as an app, in Debian's chromium: installable, working with
// no network after one visit, from the root or a sub-folder of a host, and
// replaced by a new build as one set, never half and half.
import assert from "node:assert/strict";
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, afterEach, before, describe, test } from "node:test";
import { serve } from "../serve.mjs";
import { answer, built, byName, kBravo, launchProfile, read, speech } from "./browser.mjs";

let scratch;
before(() => {
  scratch = mkdtempSync(join(tmpdir(), "paraline-offline-"));
});
// Every browser and server a test started is ended, even when it fails.
const started = [];
afterEach(async () => {
  for (const thing of started.splice(0)) {
    thing.closeAllConnections?.(); // a server's kept-alive connections too
    if (thing.listening !== false) await thing.close();
  }
});
after(() => rmSync(scratch, { recursive: true, force: true }));
const newContext = async () => {
  const context = await launchProfile(mkdtempSync(join(scratch, "profile-")));
  started.push(context);
  return context;
};

// The built site copied under folder/prefix, served from folder.
async function host(folder, prefix = "", port = 0) {
  cpSync(join(built, "site"), join(folder, prefix), { recursive: true });
  const server = await serve(folder, port);
  started.push(server);
  return { server, url: `http://127.0.0.1:${server.address().port}/${prefix}` };
}

async function visit(context, url) {
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  await page.goto(url);
  await page.waitForSelector("html[data-ready]", { state: "attached" });
  // Kept for offline once the worker has taken every file.
  const ready = await page.evaluate(() => Promise.race([navigator.serviceWorker.ready.then(() => true),
    new Promise((resolve) => setTimeout(() => resolve(false), 10000))]));
  assert.ok(ready, "a service worker is ready");
  return { page, errors };
}

const buildOf = (page) => page.evaluate(async () => (await (await fetch("sw.js")).text()).match(/const build = "(\w+)"/)[1]);

describe("installed and offline", () => {
  for (const prefix of ["", "maths/paraline/"]) {
    test(`served from /${prefix}: installable, then worked offline to Bravo`, async () => {
      const folder = mkdtempSync(join(scratch, "site-"));
      const { server, url } = await host(folder, prefix);
      const context = await newContext();
      const { page, errors } = await visit(context, `${url}#48213`);
      const cdp = await context.newCDPSession(page);
      const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
      assert.deepEqual(installabilityErrors, []);
      // Only the program's own files are kept, all from its own folder.
      const kept = await page.evaluate(async () => {
        const urls = [];
        for (const name of await caches.keys()) {
          for (const request of await (await caches.open(name)).keys()) urls.push(request.url);
        }
        return urls;
      });
      assert.ok(kept.length > 10);
      for (const keptUrl of kept) assert.ok(keptUrl.startsWith(url), keptUrl);

      server.close();
      server.closeAllConnections();
      await context.setOffline(true);
      await page.reload();
      await page.waitForSelector("html[data-ready]", { state: "attached" });
      assert.equal(await page.title(), "PARALINE – exercice n°\u00a048213");
      const r = await read(page);
      for (let step = 1; step <= 6; ++step) await answer(page, r, step);
      assert.equal(await speech(page), kBravo);
      // A new exercise, offline too.
      await byName(page, "demarrer").click();
      assert.ok(await byName(page, "Edit1").isVisible());
      assert.deepEqual(errors, []);
    });
  }

  test("a new build replaces the old one as one set, and leaves the open exercise alone", async () => {
    const first = mkdtempSync(join(scratch, "first-"));
    const { server, url } = await host(first);
    const port = server.address().port;
    const context = await newContext();
    const { page } = await visit(context, `${url}#48213`);
    // A later visit: the page is the worker's now.
    await page.reload();
    await page.waitForSelector("html[data-ready]", { state: "attached" });
    assert.ok(await page.evaluate(() => Boolean(navigator.serviceWorker.controller)));
    const oldBuild = await buildOf(page);
    await byName(page, "Edit1").fill("D");

    // A second build at the same address: its style and its worker differ.
    server.close();
    server.closeAllConnections();
    const second = mkdtempSync(join(scratch, "second-"));
    cpSync(join(built, "site"), second, { recursive: true });
    writeFileSync(join(second, "style.css"), `${readFileSync(join(second, "style.css"), "utf8")}\nhtml { --build: second; }\n`);
    const worker = readFileSync(join(second, "sw.js"), "utf8").replace(/const build = "(\w+)"/, 'const build = "second"');
    writeFileSync(join(second, "sw.js"), worker);
    const newServer = await serve(second, port);
    started.push(newServer);
    const marker = (p) => p.evaluate(() => getComputedStyle(document.documentElement).getPropertyValue("--build").trim());

    // The open page keeps its exercise; the new worker installs, then waits.
    const waiting = await page.evaluate(async () => {
      const r = await navigator.serviceWorker.getRegistration();
      await r.update();
      for (let i = 0; i < 100 && !r.waiting; ++i) await new Promise((resolve) => setTimeout(resolve, 100));
      return Boolean(r.waiting);
    });
    assert.ok(waiting);
    assert.equal(await byName(page, "Edit1").inputValue(), "D");
    // Another page opened meanwhile is still wholly the old build.
    const { page: other } = await visit(context, `${url}#48213`);
    assert.equal(await marker(other), "");
    await other.close();
    await page.close();

    // Once no old page is open, a next visit is wholly the new build (the
    // new worker takes over a moment after the last old page goes).
    let fresh;
    for (let attempt = 0; attempt < 50; ++attempt) {
      fresh = await context.newPage();
      await fresh.goto(`${url}#48213`);
      await fresh.waitForSelector("html[data-ready]", { state: "attached" });
      if ((await marker(fresh)) === "second") break;
      await fresh.close();
      await new Promise((resolve) => setTimeout(resolve, 200));
    }
    assert.equal(await marker(fresh), "second");
    const names = await fresh.evaluate(() => caches.keys());
    assert.deepEqual(names, ["paraline-second"]);
    assert.notEqual(oldBuild, "second");
  });
});

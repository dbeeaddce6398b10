// The served page as an app, in Debian's chromium: installable, working with
// no network after one visit, from the root or a sub-folder of a host, and
// replaced by a new build as one set, never half and half; on a host with
// other pages and files beside it, which its worker leaves alone, and beside
// another copy of itself. (Firefox and WebKit are driven here through
// WebDriver BiDi and WebKitWebDriver, which give no hold on a service
// worker: the worker is tested in Chromium.)
import assert from "node:assert/strict";
import { createHash } from "node:crypto";
import { appendFileSync, copyFileSync, cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, afterEach, before, describe, test } from "node:test";
import { serve } from "../serve.mjs";
import { answer, built, byName, kBravo, launchProfile, read, speech } from "./browser.mjs";
import { kPlatformPage, platformPage } from "./fake-platform.mjs";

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

// Another build of the site, laid in folder as the build lays one: its style
// sheet says marker (read back by markerOf), its WebAssembly differs by a
// custom section when wasm is set; the worker's list of files and hashes
// and its build name follow.
function otherBuild(folder, marker, { wasm = false } = {}) {
  cpSync(join(built, "site"), folder, { recursive: true });
  appendFileSync(join(folder, "style.css"), `\nhtml { --build: ${marker}; }\n`);
  const name = Buffer.from(marker);
  if (wasm) appendFileSync(join(folder, "paraline.wasm"), Buffer.concat([Buffer.from([0, name.length + 1, name.length]), name]));
  let worker = readFileSync(join(folder, "sw.js"), "utf8");
  const files = JSON.parse(/const files = (\{[^}]*\});/.exec(worker)[1]);
  for (const file of Object.keys(files)) files[file] = createHash("sha256").update(readFileSync(join(folder, file))).digest("hex");
  worker = worker.replace(/const files = \{[^}]*\};/, `const files = ${JSON.stringify(files)};`)
    .replace(/const build = "(\w+)"/, `const build = "${marker}"`);
  writeFileSync(join(folder, "sw.js"), worker);
}
const markerOf = (p) => p.evaluate(() => getComputedStyle(document.documentElement).getPropertyValue("--build").trim());

// What only the teacher's package form needs, as the build listed it for the
// worker.
const teacherFiles = () => Object.keys(JSON.parse(/const teacherFiles = (\{[^}]*\});/.exec(readFileSync(join(built, "site", "sw.js"), "utf8"))[1]));
// Every address a page's worker keeps.
const keptAddresses = (page) => page.evaluate(async () => {
  const urls = [];
  for (const name of await caches.keys()) {
    for (const request of await (await caches.open(name)).keys()) urls.push(request.url);
  }
  return urls;
});

// The worker's steps take their own time: probe again until done says so (at
// most ten seconds), and give the last answer.
async function until(probe, done) {
  let answer;
  for (let attempt = 0; attempt < 50; ++attempt) {
    answer = await probe();
    if (done(answer)) break;
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
  return answer;
}

// A new visit, once the worker of the build named serves it: it takes over
// a moment after the last old page goes.
async function visitOfBuild(context, url, build) {
  const open = async () => {
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForSelector("html[data-ready]", { state: "attached" });
    return page;
  };
  const found = await until(async () => {
    const page = await open();
    if ((await markerOf(page)) !== build) await page.close();
    return page;
  }, (page) => !page.isClosed());
  // Never found: one more visit, for the check to say which build it is.
  return found.isClosed() ? open() : found;
}
// A page whose worker is the one answering, once a later visit is its.
async function controlled(page) {
  await page.reload();
  await page.waitForSelector("html[data-ready]", { state: "attached" });
  assert.ok(await page.evaluate(() => Boolean(navigator.serviceWorker.controller)));
}
// Asks the host for a new worker; whether one is waiting, installed, once
// the attempt is over.
const updated = (page) => page.evaluate(async () => {
  const r = await navigator.serviceWorker.getRegistration();
  await r.update().catch(() => {});
  for (let i = 0; i < 100 && r.installing; ++i) await new Promise((resolve) => setTimeout(resolve, 100));
  return Boolean(r.waiting);
});
const cacheNames = (page) => page.evaluate(() => caches.keys());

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
      // Only the program's own files are kept, all from its own folder; none
      // of those only the teacher's part needs, which a pupil never
      // downloads.
      const kept = await keptAddresses(page);
      assert.ok(kept.length > 10);
      for (const keptUrl of kept) assert.ok(keptUrl.startsWith(url), keptUrl);
      assert.ok(teacherFiles().length > 0);
      for (const file of teacherFiles()) assert.ok(!kept.includes(`${url}${file}`), file);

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

  test("the teacher's part, opened once online, then works offline", async () => {
    const folder = mkdtempSync(join(scratch, "site-"));
    const { server, url } = await host(folder);
    const context = await newContext();
    const { page, errors } = await visit(context, `${url}#enseignant`);
    await page.waitForSelector("#teacher-heading", { state: "visible" });
    // What only its package form needs is kept once the part has opened.
    const wanted = teacherFiles().map((file) => `${url}${file}`);
    const kept = await until(() => keptAddresses(page), (found) => wanted.every((address) => found.includes(address)));
    for (const address of wanted) assert.ok(kept.includes(address), address);

    server.close();
    server.closeAllConnections();
    await context.setOffline(true);
    await page.reload();
    await page.waitForSelector("#teacher-heading", { state: "visible" });
    await page.fill("#teacher-numbers", "48213 4");
    await page.click("#teacher-make");
    await page.waitForSelector(".sheet-exercise");
    assert.equal(await page.locator(".sheet-exercise").count(), 2);
    assert.deepEqual(errors, []);
  });

  test("the teacher's part, asked for offline before it was ever kept, says why, and opens when asked again online", async () => {
    const folder = mkdtempSync(join(scratch, "site-"));
    const { url } = await host(folder);
    const context = await newContext();
    const { page } = await visit(context, `${url}#48213`);
    await controlled(page);
    // A phone's screen: the link is at the foot of a page longer than it.
    await page.setViewportSize({ width: 390, height: 844 });
    await context.setOffline(true);
    await page.click("#enseignant");
    await page.waitForSelector("#problem", { state: "visible" });
    assert.match(await page.locator("#problem").textContent(), /^La partie pour l'enseignant n'a pas pu se charger/);
    assert.ok(await page.locator("#problem").evaluate((line) => line.getBoundingClientRect().top >= 0 && line.getBoundingClientRect().bottom <= innerHeight),
      "the line is in view, where the link was tapped");
    // Back online, the same link, at the same address, tries again.
    await context.setOffline(false);
    await page.click("#enseignant");
    await page.waitForSelector("#teacher-heading", { state: "visible" });
    assert.ok(await page.locator("#problem").isHidden());
  });

  test("after a pupil's visit, the page inside a platform opens from the worker's copy", async () => {
    const folder = mkdtempSync(join(scratch, "site-"));
    const { server, url } = await host(folder);
    const port = server.address().port;
    const context = await newContext();
    await visit(context, `${url}#48213`);
    // The host now holds only the platform's page: the site's files come
    // from the worker alone.
    server.close();
    server.closeAllConnections();
    const platformHost = mkdtempSync(join(scratch, "platform-"));
    writeFileSync(join(platformHost, kPlatformPage), platformPage);
    started.push(await serve(platformHost, port));
    const page = await context.newPage();
    const errors = [];
    page.on("pageerror", (error) => errors.push(error.message));
    await page.goto(`${url}${kPlatformPage}`);
    const frame = page.frameLocator("#sco");
    await frame.locator("html[data-ready]").waitFor({ state: "attached" });
    assert.ok(await frame.locator("#platform-status").isVisible());
    assert.ok(await frame.locator("#platform-status").textContent());
    assert.deepEqual(errors, []);
  });

  test("a new build replaces the old one as one set, and leaves the open exercise alone", async () => {
    const first = mkdtempSync(join(scratch, "first-"));
    const { server, url } = await host(first);
    const port = server.address().port;
    const context = await newContext();
    const { page } = await visit(context, `${url}#48213`);
    // A later visit: the page is the worker's now.
    await controlled(page);
    const oldBuild = await buildOf(page);
    await byName(page, "Edit1").fill("D");

    // A second build at the same address: its style and its worker differ.
    server.close();
    server.closeAllConnections();
    const second = mkdtempSync(join(scratch, "second-"));
    otherBuild(second, "second");
    const newServer = await serve(second, port);
    started.push(newServer);
    const marker = markerOf;

    // The open page keeps its exercise; the new worker installs, then waits.
    assert.ok(await updated(page));
    assert.equal(await byName(page, "Edit1").inputValue(), "D");
    // Another page opened meanwhile is still wholly the old build.
    const { page: other } = await visit(context, `${url}#48213`);
    assert.equal(await marker(other), "");
    await other.close();
    await page.close();

    // Once no old page is open, a next visit is wholly the new build (the
    // new worker takes over a moment after the last old page goes).
    const fresh = await visitOfBuild(context, `${url}#48213`, "second");
    assert.equal(await marker(fresh), "second");
    // The old build's cache goes as the new worker finishes activating.
    const names = await until(() => cacheNames(fresh), (found) => found.length === 1);
    assert.deepEqual(names, [`paraline ${url} second`]);
    assert.notEqual(oldBuild, "second");
  });

  test("a half-copied update waits for the whole build; the old one serves meanwhile", async () => {
    const folder = mkdtempSync(join(scratch, "host-"));
    const { url } = await host(folder);
    const context = await newContext();
    const { page } = await visit(context, `${url}#48213`);
    await controlled(page);
    const oldBuild = await buildOf(page);
    // The new build copied over the old one, all but its WebAssembly.
    const next = mkdtempSync(join(scratch, "next-"));
    otherBuild(next, "next", { wasm: true });
    for (const file of ["sw.js", "index.html", "paraline.js", "style.css"]) copyFileSync(join(next, file), join(folder, file));
    assert.equal(await updated(page), false, "nothing installed of a build the host holds half of");
    assert.deepEqual(await cacheNames(page), [`paraline ${url} ${oldBuild}`]);
    const { page: meanwhile } = await visit(context, `${url}#48213`);
    assert.equal(await markerOf(meanwhile), "");
    await meanwhile.close();
    // The rest copied: the new build installs, whole.
    copyFileSync(join(next, "paraline.wasm"), join(folder, "paraline.wasm"));
    assert.equal(await updated(page), true);
    await page.close();
    const fresh = await visitOfBuild(context, `${url}#48213`, "next");
    assert.equal(await markerOf(fresh), "next");
    const keptWasm = await fresh.evaluate(async () => (await (await caches.match(new URL("paraline.wasm", location).href)).arrayBuffer()).byteLength);
    assert.equal(keptWasm, readFileSync(join(next, "paraline.wasm")).length);
  });

  test("two copies on one host, at /a/ and /b/, each work offline", async () => {
    const folder = mkdtempSync(join(scratch, "host-"));
    otherBuild(join(folder, "a"), "a");
    otherBuild(join(folder, "b"), "b", { wasm: true });
    const server = await serve(folder);
    started.push(server);
    const origin = `http://127.0.0.1:${server.address().port}/`;
    const context = await newContext();
    const pages = {};
    for (const copy of ["a", "b"]) {
      ({ page: pages[copy] } = await visit(context, `${origin}${copy}/#48213`));
      await controlled(pages[copy]);
    }
    server.close();
    server.closeAllConnections();
    await context.setOffline(true);
    for (const copy of ["a", "b"]) {
      await pages[copy].reload();
      await pages[copy].waitForSelector("html[data-ready]", { state: "attached" });
      assert.equal(await markerOf(pages[copy]), copy);
      assert.equal(await pages[copy].title(), "PARALINE – exercice n°\u00a048213");
    }
    assert.deepEqual((await cacheNames(pages.a)).sort(), [`paraline ${origin}a/ a`, `paraline ${origin}b/ b`]);
  });
});

describe("a host with other pages and files beside the page", () => {
  test("the worker answers for the page and its files, and leaves the rest to the host", async () => {
    const folder = mkdtempSync(join(scratch, "school-"));
    const { url } = await host(folder);
    writeFileSync(join(folder, "fiche.html"), "<!doctype html><title>Fiche</title><p>Fiche d'exercices</p>");
    mkdirSync(join(folder, "usb"));
    copyFileSync(join(built, "paraline.html"), join(folder, "usb", "paraline.html"));
    const context = await newContext();
    const { page } = await visit(context, `${url}#48213`);
    await controlled(page);
    // Address, status, type, and the title of a page.
    const exercise = "PARALINE – exercice n°\u00a048213";
    const cases = [
      ["fiche.html", 200, "text/html; charset=utf-8", "Fiche"],
      ["comic-neue-licence.txt", 200, "text/plain; charset=utf-8", null],
      ["usb/paraline.html#48213", 200, "text/html; charset=utf-8", exercise],
      ["assets/icon.png", 200, "image/png", null],
      ["nothing/here.html", 404, null, null],
      ["index.html#48213", 200, "text/html; charset=utf-8", exercise],
      ["?from=home#48213", 200, "text/html; charset=utf-8", exercise],
    ];
    for (const [address, status, type, title] of cases) {
      // A bare 404 makes Chromium show its own page instead: the answer is read as it comes.
      const [response] = await Promise.all([page.waitForResponse(`${url}${address.split("#")[0]}`),
        page.goto(`${url}${address}`).catch(() => null)]);
      assert.equal(response.status(), status, address);
      if (type) assert.equal(response.headers()["content-type"], type, address);
      if (title === exercise) await page.waitForSelector("html[data-ready]", { state: "attached" });
      if (title) assert.equal(await page.title(), title, address);
    }
  });
});

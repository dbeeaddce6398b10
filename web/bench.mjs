// The page's start-up against a static page with the same controls and no
// WebAssembly, interleaved in one run (on a laptop, and on a phone with a slow
// processor and a slow network); what a pupil's phone downloads before its
// first exercise, file by file, as the site sends it; the single file's size
// gzipped; and the time from a "valider" press to its message on the page.
//   node web/bench.mjs [ROUNDS]
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { request } from "node:http";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { built, launch, open } from "./tests/browser.mjs";
import { serve } from "./serve.mjs";

const rounds = Number(process.argv[2] ?? 15);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// The static page: the first exercise as the page shows it, without scripts.
const folder = mkdtempSync(join(tmpdir(), "paraline-bench-"));
cpSync(join(built, "site"), folder, { recursive: true });
const server = await serve(folder);
const base = `http://127.0.0.1:${server.address().port}/`;
{
  const browser = await launch();
  const { page } = await open(browser, `${base}#48213`);
  const html = await page.evaluate(() => {
    document.querySelectorAll('script, link[rel="modulepreload"]').forEach((script) => script.remove());
    // The controls' places are in style attributes, which the page's policy
    // lets only its scripts set.
    document.querySelector('meta[http-equiv="Content-Security-Policy"]').remove();
    delete document.documentElement.dataset.ready;
    return `<!doctype html>\n${document.documentElement.outerHTML}`;
  });
  writeFileSync(join(folder, "static.html"), html);
  await browser.close();
}

// A mid-range phone: its screen, touch, a processor four times slower, and a
// slow mobile network (1.6 Mbit/s down, 150 ms there and back).
const phone = { viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };
const slowNetwork = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 };

// Resolves, in the page, to its clock when the first exercise is painted: the
// question shown in its font, and the frame after.
const painted = `new Promise((resolve) => {
  const shown = () => document.getElementById("consigne4")?.textContent.includes("parallèles") && document.fonts.status === "loaded";
  const paintedAt = () => requestAnimationFrame(() => requestAnimationFrame(() => resolve(performance.now())));
  const watch = () => (shown() ? paintedAt() : setTimeout(watch, 5));
  watch();
})`;

// Opens url in a fresh profile of browser and resolves to the page's clock,
// counted from its navigation, when its first exercise is painted. With
// again, that of a second visit, after one at full speed: the pupil coming
// back, with the page's offline copy (or the static page's cache) in place.
// Watched through the DevTools protocol with a few lines of script, since the
// driver's own waiting script (hundreds of milliseconds on the slowed phone)
// would run on the page's thread in the middle of its start-up and be counted
// as the page's.
// With fetched, every address the page asks for until then is added to it.
async function firstExercise(browser, url, onPhone, again = false, fetched = null) {
  const context = await browser.newContext(onPhone ? phone : {});
  const page = await context.newPage();
  const devtools = await context.newCDPSession(page);
  await devtools.send("Network.enable");
  const paintedAt = async () =>
    (await devtools.send("Runtime.evaluate", { expression: painted, awaitPromise: true, returnByValue: true })).result.value;
  if (again) {
    await page.goto(url);
    await paintedAt();
    // The offline copy is complete once the worker is active.
    const offlineCopy = "'serviceWorker' in navigator && document.scripts.length ? navigator.serviceWorker.ready.then(() => true) : false";
    await devtools.send("Runtime.evaluate", { expression: offlineCopy, awaitPromise: true });
    await page.goto("about:blank");
  }
  if (onPhone) {
    await devtools.send("Emulation.setCPUThrottlingRate", { rate: 4 });
    await devtools.send("Network.emulateNetworkConditions", slowNetwork);
  }
  const asked = (event) => fetched?.add(event.request.url);
  devtools.on("Network.requestWillBeSent", asked);
  await page.goto(url);
  const time = await paintedAt();
  devtools.off("Network.requestWillBeSent", asked);
  await context.close();
  return time;
}

// From the browser's start to the first exercise painted, on a laptop.
async function startUp(url) {
  const start = performance.now();
  const browser = await launch();
  const inPage = await firstExercise(browser, url, false);
  const elapsed = performance.now() - start;
  await browser.close();
  return { elapsed, inPage };
}

// The phone's browser is already running, as a pupil's is: it has settled
// before the rounds, so that its own start does not fall on some of them.
const phoneBrowser = await launch();
await new Promise((resolve) => setTimeout(resolve, 3000));

const times = { page: [], static: [], pageInPage: [], staticInPage: [], phone: [], staticPhone: [], phoneAgain: [], staticPhoneAgain: [] };
for (let round = 0; round < rounds; ++round) {
  const page = await startUp(`${base}index.html#48213`);
  const still = await startUp(`${base}static.html`);
  times.page.push(page.elapsed);
  times.pageInPage.push(page.inPage);
  times.static.push(still.elapsed);
  times.staticInPage.push(still.inPage);
  times.phone.push(await firstExercise(phoneBrowser, `${base}index.html#48213`, true));
  times.staticPhone.push(await firstExercise(phoneBrowser, `${base}static.html`, true));
}
await phoneBrowser.close();
// Coming back, in a browser of its own: the offline copies made meanwhile
// would otherwise weigh on the first visits.
const returningBrowser = await launch();
await new Promise((resolve) => setTimeout(resolve, 3000));
for (let round = 0; round < rounds; ++round) {
  times.phoneAgain.push(await firstExercise(returningBrowser, `${base}index.html#48213`, true, true));
  times.staticPhoneAgain.push(await firstExercise(returningBrowser, `${base}static.html`, true, true));
}
await returningBrowser.close();

// What a pupil's phone fetches before its first exercise is painted, each
// file's bytes as the site sends them (compressed where it compresses).
const firstLoad = new Set();
{
  const browser = await launch();
  await firstExercise(browser, `${base}index.html#48213`, true, false, firstLoad);
  await browser.close();
}
// As the phone's browser asks (Brotli where the site has it), and as a host
// that sends only gzip would.
const sent = (url, encodings = "gzip, deflate, br") => new Promise((resolve, reject) => {
  request(url, { headers: { "Accept-Encoding": encodings } }, (response) => {
    let length = 0;
    response.on("data", (chunk) => {
      length += chunk.length;
    });
    response.on("end", () => resolve(length));
  }).on("error", reject).end();
});
const firstLoadBytes = [];
for (const url of firstLoad) {
  if (!url.startsWith(base)) continue;
  const file = url.replace(/#.*/, "");
  firstLoadBytes.push([file.slice(base.length) || "(the page)", await sent(file), await sent(file, "gzip")]);
}

// A press of "valider" until its message is on the page, many times.
const browser = await launch();
const { page } = await open(browser, `${base}#48213`);
const press = await page.evaluate(() => {
  const durations = [];
  for (let i = 0; i < 201; ++i) {
    const field = document.getElementById("Edit1");
    field.value = String.fromCharCode(65 + (i % 26));
    field.dispatchEvent(new Event("input"));
    const start = performance.now();
    document.getElementById("Button0").click();
    durations.push(performance.now() - start);
    if (!document.getElementById("speech").textContent) throw new Error("no message");
  }
  return durations;
});
// Ten megabytes pasted into a field, then "valider": the field keeps its
// hundred characters, so the press costs what any other does.
await page.locator("#Edit1").fill("AB = 12 é \u{1F600} ".repeat(700000));
const pasted = await page.evaluate(() => {
  const start = performance.now();
  document.getElementById("Button0").click();
  return performance.now() - start;
});
await browser.close();
server.close();
rmSync(folder, { recursive: true, force: true });

const single = readFileSync(join(built, "paraline.html"));
const pageMs = median(times.page);
const staticMs = median(times.static);
console.log(`${rounds} rounds, interleaved; browser start to first exercise painted (medians)`);
console.log(`static page, same controls   ${staticMs.toFixed(1)} ms (1.00)`);
console.log(`PARALINE page                ${pageMs.toFixed(1)} ms (${(pageMs / staticMs).toFixed(2)})`);
const pageOwn = median(times.pageInPage);
const staticOwn = median(times.staticInPage);
console.log(`from the page's navigation: static ${staticOwn.toFixed(1)} ms, PARALINE ${pageOwn.toFixed(1)} ms (${(pageOwn / staticOwn).toFixed(2)})`);
const phoneMs = median(times.phone);
const staticPhoneMs = median(times.staticPhone);
console.log(`on a phone, processor 4x slower, 1.6 Mbit/s and 150 ms, from navigation: static ${staticPhoneMs.toFixed(1)} ms, ` +
  `PARALINE ${phoneMs.toFixed(1)} ms (${(phoneMs / staticPhoneMs).toFixed(2)}; target 1.30)`);
const againMs = median(times.phoneAgain);
const staticAgainMs = median(times.staticPhoneAgain);
console.log(`the same, coming back (offline copy or cache in place): static ${staticAgainMs.toFixed(1)} ms, ` +
  `PARALINE ${againMs.toFixed(1)} ms (${(againMs / staticAgainMs).toFixed(2)}; target 1.10)`);
const firstLoadTotal = firstLoadBytes.reduce((sum, [, bytes]) => sum + bytes, 0);
const gzipTotal = firstLoadBytes.reduce((sum, [, , bytes]) => sum + bytes, 0);
console.log(`a pupil's first load on a phone, as sent: ${firstLoadTotal} bytes (target under 90000); ${gzipTotal} bytes from a host sending gzip only`);
for (const [file, bytes, gzipped] of firstLoadBytes.sort((a, b) => b[1] - a[1])) {
  console.log(`  ${String(bytes).padStart(7)}  ${file} (gzip ${gzipped})`);
}
console.log(`single file: ${single.length} bytes, ${gzipSync(single, { level: 9 }).length} bytes gzipped (target under 150000)`);
console.log(`valider to message on the page: ${median(press).toFixed(3)} ms (median of ${press.length})`);
console.log(`valider after ten megabytes pasted: ${pasted.toFixed(3)} ms`);

// The page's start-up against a static page with the same controls and no
// WebAssembly, interleaved in one run; the single file's size gzipped; and the
// time from a "valider" press to its message on the page.
//   node web/bench.mjs [ROUNDS]
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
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
    document.querySelectorAll("script").forEach((script) => script.remove());
    delete document.documentElement.dataset.ready;
    return `<!doctype html>\n${document.documentElement.outerHTML}`;
  });
  writeFileSync(join(folder, "static.html"), html);
  await browser.close();
}

// From the browser's start to the first exercise painted.
async function startUp(url) {
  const start = performance.now();
  const browser = await launch();
  const page = await browser.newPage();
  await page.goto(url);
  await page.waitForFunction(() => {
    const question = document.getElementById("consigne4");
    return question && question.textContent.includes("parallèles") && document.fonts.status === "loaded";
  });
  // The page's own clock counts from its navigation: the part the page decides.
  const inPage = await page.evaluate(
    () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(() => resolve(performance.now())))),
  );
  const elapsed = performance.now() - start;
  await browser.close();
  return { elapsed, inPage };
}

const times = { page: [], static: [], pageInPage: [], staticInPage: [] };
for (let round = 0; round < rounds; ++round) {
  const page = await startUp(`${base}index.html#48213`);
  const still = await startUp(`${base}static.html`);
  times.page.push(page.elapsed);
  times.pageInPage.push(page.inPage);
  times.static.push(still.elapsed);
  times.staticInPage.push(still.inPage);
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
console.log(`single file: ${single.length} bytes, ${gzipSync(single, { level: 9 }).length} bytes gzipped`);
console.log(`valider to message on the page: ${median(press).toFixed(3)} ms (median of ${press.length})`);

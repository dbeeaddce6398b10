// Screenshots of the page as a pupil sees it, for people to look at:
//   node tests/shots.mjs FOLDER     (DEVICE=narrow for those devices alone)
// For each device: the start, the answer's hint at step 3, the figure and the
// lengths while a length is typed (over the steps, or beside them with the
// keyboard up), step 5 whole and as seen, and the correction.
import { answer, launch, open, read, serveSite } from "./browser.mjs";

const folder = process.argv[2];
const browser = await launch();
const site = await serveSite();
const touch = { isMobile: true, hasTouch: true };
// A zoomed page is a narrower view in CSS pixels, each drawn with more of the
// screen's; large text is the reader's text size (in pixels).
const devices = {
  phone: { viewport: { width: 390, height: 844 }, ...touch, deviceScaleFactor: 2 },
  narrow: { viewport: { width: 320, height: 568 }, ...touch, deviceScaleFactor: 2 },
  "narrow-zoom-200": { viewport: { width: 160, height: 284 }, ...touch, deviceScaleFactor: 4 },
  "phone-zoom-200": { viewport: { width: 180, height: 370 }, ...touch, deviceScaleFactor: 4 },
  "narrow-large-text": { viewport: { width: 320, height: 568 }, ...touch, deviceScaleFactor: 2, text: 32 },
  tablet: { viewport: { width: 768, height: 1024 }, ...touch },
  landscape: { viewport: { width: 844, height: 390 }, ...touch, deviceScaleFactor: 2, keyboard: 215 },
  "tablet-landscape": { viewport: { width: 1180, height: 820 }, ...touch },
  laptop: { viewport: { width: 1280, height: 800 } },
  dark: { viewport: { width: 390, height: 844 }, ...touch, colorScheme: "dark" },
  forced: { viewport: { width: 320, height: 568 }, ...touch, deviceScaleFactor: 2, forced: true },
};
const settle = (page) => page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
for (const [name, { text, keyboard, forced, ...options }] of Object.entries(devices)) {
  if (process.env.DEVICE && !name.includes(process.env.DEVICE)) continue;
  const { page, context } = await open(browser, `${site.url}#48213`, options);
  if (text) {
    const session = await context.newCDPSession(page);
    await session.send("Page.setFontSizes", { fontSizes: { standard: text, fixed: text } });
    await page.reload();
    await page.waitForSelector("html[data-ready]", { state: "attached" });
  }
  // A whole page's picture is drawn at the browser's own text size: with
  // another, what is seen.
  const wholePage = (path) => page.screenshot({ path, fullPage: !text });
  if (forced) await page.emulateMedia({ forcedColors: "active" });
  const how = options.hasTouch ? "tap" : "click";
  const r = await read(page);
  await wholePage(`${folder}/${name}-start.png`);
  for (let step = 1; step <= 2; ++step) await answer(page, r, step, how);
  // Three presses, each after the double-tap time: the answer's hint.
  for (let i = 0; i < 3; ++i) {
    await page.waitForTimeout(700);
    await page.locator("#indice")[how]();
  }
  await settle(page);
  await page.screenshot({ path: `${folder}/${name}-hint.png` });
  await page.locator("#Edit13")[how]();
  if (keyboard) await page.setViewportSize({ width: options.viewport.width, height: keyboard });
  const toggle = page.locator("#voir-figure");
  const offered = await toggle.isVisible();
  if (offered) await toggle.tap();
  await settle(page);
  await page.screenshot({ path: `${folder}/${name}-typing.png` });
  // Closed by a second tap, after the double-tap time.
  if (offered) await page.waitForTimeout(700);
  if (offered) await toggle.tap();
  if (keyboard) await page.setViewportSize(options.viewport);
  for (let step = 3; step <= 5; ++step) await answer(page, r, step, how);
  await wholePage(`${folder}/${name}-step5.png`);
  await page.screenshot({ path: `${folder}/${name}-view.png` });
  await answer(page, r, 6, how);
  await page.locator("#correction")[how]();
  await settle(page);
  await page.screenshot({ path: `${folder}/${name}-correction.png` });
  await context.close();
}
await browser.close();
site.server.close();

// Screenshots of the page as a pupil sees it, for people to look at:
//   node tests/shots.mjs FOLDER
import { answer, launch, open, read, serveSite } from "./browser.mjs";

const folder = process.argv[2];
const browser = await launch();
const site = await serveSite();
const devices = {
  phone: { viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true, deviceScaleFactor: 2 },
  narrow: { viewport: { width: 320, height: 640 }, isMobile: true, hasTouch: true },
  tablet: { viewport: { width: 768, height: 1024 }, isMobile: true, hasTouch: true },
  landscape: { viewport: { width: 844, height: 390 }, isMobile: true, hasTouch: true, deviceScaleFactor: 2 },
  "tablet-landscape": { viewport: { width: 1180, height: 820 }, isMobile: true, hasTouch: true },
  laptop: { viewport: { width: 1280, height: 800 } },
  dark: { viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true, colorScheme: "dark" },
};
for (const [name, options] of Object.entries(devices)) {
  const { page, context } = await open(browser, `${site.url}#48213`, options);
  const r = await read(page);
  await page.screenshot({ path: `${folder}/${name}-start.png`, fullPage: true });
  for (let step = 1; step <= 5; ++step) await answer(page, r, step);
  await page.screenshot({ path: `${folder}/${name}-step5.png`, fullPage: true });
  await page.screenshot({ path: `${folder}/${name}-view.png` });
  await context.close();
}
await browser.close();
site.server.close();

// Lighthouse on the served page, mobile profile, in Debian's chromium: the
// four categories and every audit below full marks.
//   node web/lighthouse/run.mjs SITE_FOLDER
import { execFile } from "node:child_process";
import { promisify } from "node:util";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { serve } from "../serve.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const server = await serve(process.argv[2]);
const scratch = mkdtempSync(join(tmpdir(), "paraline-lighthouse-"));
const report = join(scratch, "report.json");
try {
  // Run beside this process, which serves the page meanwhile.
  await promisify(execFile)(join(here, "node_modules", ".bin", "lighthouse"), [
    `http://127.0.0.1:${server.address().port}/`, "--quiet", "--output=json", `--output-path=${report}`,
    "--only-categories=performance,accessibility,best-practices,seo",
    // The machine's chromium, without the traffic it would try on a closed network.
    "--chrome-flags=--headless=new --no-sandbox --disable-gpu --disable-background-networking " +
      "--disable-component-update --disable-sync --no-first-run --disable-quic",
  ], { env: { ...process.env, CHROME_PATH: process.env.CHROMIUM ?? "/usr/bin/chromium" } });
  const result = JSON.parse(readFileSync(report, "utf8"));
  console.log(`Lighthouse ${result.lighthouseVersion}, mobile profile`);
  for (const [name, category] of Object.entries(result.categories)) console.log(`${name.padEnd(16)} ${category.score.toFixed(2)}`);
  for (const audit of Object.values(result.audits)) {
    if (audit.score !== null && audit.score < 1 && ["binary", "numeric", "metricSavings"].includes(audit.scoreDisplayMode)) {
      console.log(`  ${audit.id}: ${audit.score} ${audit.displayValue ?? ""}`);
    }
  }
} finally {
  server.close();
  rmSync(scratch, { recursive: true, force: true });
}

// Lays the page out in a folder to serve, and writes the single-file page
// (paraline.html) that holds everything inside itself: module, script, styles,
// pictures and font, for a USB stick or a school's web space.
//   node web/build.mjs MODULE OUTPUT_FOLDER
import { createHash } from "node:crypto";
import { copyFileSync, mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const [moduleFile, output] = process.argv.slice(2);
const here = dirname(fileURLToPath(import.meta.url));
const root = join(here, "..");
const page = join(here, "page");
const fontFile = "/usr/share/fonts-comic-neue/woff2/ComicNeue-Regular.woff2";
const fontLicence = "/usr/share/doc/fonts-comic-neue/copyright";
const pictures = { figure1: "figure1.png", figure2: "figure2.png", mascot: "mascot.png", icon: "icon.png" };

// The page to serve.
const site = join(output, "site");
mkdirSync(join(site, "assets"), { recursive: true });
for (const file of ["index.html", "style.css", "paraline.js", "resources.js"]) {
  copyFileSync(join(page, file), join(site, file));
}
const wasmFile = moduleFile.replace(/\.mjs$/, ".wasm");
copyFileSync(moduleFile, join(site, "paraline.mjs"));
copyFileSync(wasmFile, join(site, "paraline.wasm"));
for (const file of Object.values(pictures)) copyFileSync(join(root, "assets", file), join(site, "assets", file));
copyFileSync(fontFile, join(site, "ComicNeue-Regular.woff2"));
copyFileSync(fontLicence, join(site, "comic-neue-licence.txt"));

// The single file.
const dataUrl = (file, type) => `data:${type};base64,${readFileSync(file).toString("base64")}`;
const sha256 = (text) => `'sha256-${createHash("sha256").update(text, "utf8").digest("base64")}'`;
const style = readFileSync(join(page, "style.css"), "utf8").replace(
  'url("ComicNeue-Regular.woff2")',
  `url("${dataUrl(fontFile, "font/woff2")}")`,
);
const inlinePictures = Object.fromEntries(
  Object.entries(pictures).map(([name, file]) => [name, dataUrl(join(root, "assets", file), "image/png")]),
);
const script = [
  readFileSync(moduleFile, "utf8").replace(/export default Paraline;?\s*$/, ""),
  `const resources = { pictures: ${JSON.stringify(inlinePictures)}, wasmBinary: Uint8Array.from(atob("${readFileSync(wasmFile).toString("base64")}"), (c) => c.charCodeAt(0)) };`,
  readFileSync(join(page, "paraline.js"), "utf8").replace(/^import .*$/gm, ""),
].join("\n");
const policy = [
  "default-src 'none'",
  `script-src ${sha256(script)} 'wasm-unsafe-eval'`,
  `style-src ${sha256(style)}`,
  "img-src data:",
  "font-src data:",
  "connect-src 'none'",
  "frame-src 'none'",
  "form-action 'none'",
  "base-uri 'none'",
].join("; ");
const licence = readFileSync(fontLicence, "utf8").replaceAll("--", "- -");
const html = readFileSync(join(page, "index.html"), "utf8")
  .replace(/<meta http-equiv="Content-Security-Policy" content="[^"]*">/, `<meta http-equiv="Content-Security-Policy" content="${policy}">`)
  .replace('href="assets/icon.png"', () => `href="${inlinePictures.icon}"`)
  .replace('<link rel="stylesheet" href="style.css">', () => `<style>${style}</style>`)
  .replace('<script type="module" src="paraline.js"></script>', () => `<script type="module">${script}</script>`)
  .replace("<!doctype html>", () => `<!doctype html>\n<!-- PARALINE. The font is Comic Neue, under this licence:\n${licence}\n-->`);
writeFileSync(join(output, "paraline.html"), html);
console.log(`${join(output, "paraline.html")}: ${html.length} bytes`);

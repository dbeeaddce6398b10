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
// The page's modules, each after those it imports.
const modules = ["tutor.js", "controls.js", "layout.js", "render.js", "input.js", "address.js", "main.js"];
for (const file of ["index.html", "style.css", "resources.js", ...modules]) {
  copyFileSync(join(page, file), join(site, file));
}
const wasmFile = moduleFile.replace(/\.mjs$/, ".wasm");
copyFileSync(moduleFile, join(site, "paraline.mjs"));
copyFileSync(wasmFile, join(site, "paraline.wasm"));
// The drawings' white made transparent (a tRNS chunk in the palette PNG), so
// that the page's ground shows through and a dark scheme can draw them light.
const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
const crc32 = (bytes) => {
  let c = 0xffffffff;
  for (const byte of bytes) c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
};
function withTransparentWhite(png) {
  const chunks = [];
  for (let at = 8; at < png.length; ) {
    const length = png.readUInt32BE(at);
    chunks.push({ type: png.toString("latin1", at + 4, at + 8), bytes: png.subarray(at, at + 12 + length) });
    at += 12 + length;
  }
  const palette = chunks.find((chunk) => chunk.type === "PLTE");
  if (!palette || chunks.some((chunk) => chunk.type === "tRNS")) return png;
  const colours = palette.bytes.subarray(8, palette.bytes.length - 4);
  const alpha = Buffer.alloc(colours.length / 3);
  for (let i = 0; i < alpha.length; ++i) {
    alpha[i] = colours[3 * i] === 255 && colours[3 * i + 1] === 255 && colours[3 * i + 2] === 255 ? 0 : 255;
  }
  const body = Buffer.concat([Buffer.from("tRNS", "latin1"), alpha]);
  const chunk = Buffer.alloc(12 + alpha.length);
  chunk.writeUInt32BE(alpha.length, 0);
  body.copy(chunk, 4);
  chunk.writeUInt32BE(crc32(body), 8 + alpha.length);
  const parts = [png.subarray(0, 8)];
  for (const { type, bytes } of chunks) parts.push(...(type === "PLTE" ? [bytes, chunk] : [bytes]));
  return Buffer.concat(parts);
}
const picture = (file) => withTransparentWhite(readFileSync(join(root, "assets", file)));
for (const file of Object.values(pictures)) writeFileSync(join(site, "assets", file), picture(file));
copyFileSync(fontFile, join(site, "ComicNeue-Regular.woff2"));
copyFileSync(fontLicence, join(site, "comic-neue-licence.txt"));

// The single file.
const dataUrl = (file, type, bytes = readFileSync(file)) => `data:${type};base64,${bytes.toString("base64")}`;
const sha256 = (text) => `'sha256-${createHash("sha256").update(text, "utf8").digest("base64")}'`;
const style = readFileSync(join(page, "style.css"), "utf8").replace(
  'url("ComicNeue-Regular.woff2")',
  `url("${dataUrl(fontFile, "font/woff2")}")`,
);
const inlinePictures = Object.fromEntries(
  Object.entries(pictures).map(([name, file]) => [name, dataUrl(null, "image/png", picture(file))]),
);
// The modules joined into one script, in the order above: each import names
// a module that comes earlier (or the WebAssembly and the resources, given
// first), and the names they share are the ones imported.
const joined = new Set(["paraline.mjs", "resources.js"]);
const moduleText = (file) => {
  const text = readFileSync(join(page, file), "utf8");
  const imports = /^import (?:\{[^}]*\}|\w+) from "\.\/([\w.]+)";\n/gm;
  for (const [, from] of text.matchAll(imports)) {
    if (!joined.has(from)) throw new Error(`${file} imports ${from}, which does not come before it`);
  }
  joined.add(file);
  return `// ${file}\n${text.replace(imports, "").replace(/^export (const|let|function|async function) /gm, "$1 ")}`;
};
const script = [
  readFileSync(moduleFile, "utf8").replace(/export default Paraline;?\s*$/, ""),
  `const resources = { pictures: ${JSON.stringify(inlinePictures)}, wasmBinary: Uint8Array.from(atob("${readFileSync(wasmFile).toString("base64")}"), (c) => c.charCodeAt(0)) };`,
  ...modules.map(moduleText),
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
  .replace('<script type="module" src="main.js"></script>', () => `<script type="module">${script}</script>`)
  .replace("<!doctype html>", () => `<!doctype html>\n<!-- PARALINE. The font is Comic Neue, under this licence:\n${licence}\n-->`);
writeFileSync(join(output, "paraline.html"), html);
console.log(`${join(output, "paraline.html")}: ${html.length} bytes`);

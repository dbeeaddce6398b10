// Lays the page out in a folder to serve, and writes the single-file page
// (paraline.html) that holds everything inside itself: module, script, styles,
// pictures and font, for a USB stick or a school's web space.
//   node web/build.mjs MODULE OUTPUT_FOLDER
import { createHash } from "node:crypto";
import { copyFileSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { dirname, join, relative, sep } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { pageMarkup } from "./page/markup.js";
import { pngSquare, withTransparentWhite } from "./png.mjs";

const [moduleFile, output] = process.argv.slice(2);
const here = dirname(fileURLToPath(import.meta.url));
const root = join(here, "..");
const page = join(here, "page");
const fontFile = "/usr/share/fonts-comic-neue/woff2/ComicNeue-Regular.woff2";
const fontLicence = "/usr/share/doc/fonts-comic-neue/copyright";
const pictures = { figure1: "figure1.png", figure2: "figure2.png", mascot: "mascot.png", icon: "icon.png" };

// A script's hash, as a page's security policy allows it.
const sha256 = (text) => `'sha256-${createHash("sha256").update(text, "utf8").digest("base64")}'`;

// The page to serve.
const site = join(output, "site");
rmSync(site, { recursive: true, force: true }); // nothing left of an older build
mkdirSync(join(site, "assets"), { recursive: true });
// The page's modules, each after those it imports. The served page gets them
// joined into one script, as the single file does: one request, and no module
// graph to link on a slow phone.
const modules = ["wasm.js", "tutor.js", "list.js", "controls.js", "layout.js", "render.js", "input.js", "address.js", "offline.js", "main.js"];
copyFileSync(join(page, "manifest.webmanifest"), join(site, "manifest.webmanifest"));

// The controls, written into the page from the session's own table, read
// here from the very WebAssembly the page runs.
const wasmFile = moduleFile.replace(/\.mjs$/, ".wasm");
const { default: Paraline } = await import(pathToFileURL(moduleFile).href);
const session = await Paraline({
  instantiateWasm(imports, receive) {
    WebAssembly.instantiate(readFileSync(wasmFile), imports).then(({ instance, module }) => receive(instance, module));
    return {};
  },
});
const table = JSON.parse(session.UTF32ToString(session._paraline_table()));
// The table goes into the page too, as data: the page reads it there rather
// than asking the WebAssembly again while a phone waits.
const tableData = `<script type="application/json" id="paraline-table">${JSON.stringify(table).replaceAll("</", "<\\/")}</script>`;
const withControls = (html, markup) => html.replace("<!-- controls -->", () => `${markup.html}\n${tableData}`);
const sitePictures = Object.fromEntries(Object.entries(pictures).map(([name, file]) => [name, `assets/${file}`]));
const siteMarkup = pageMarkup(table, sitePictures);
writeFileSync(join(site, "style.css"), `${readFileSync(join(page, "style.css"), "utf8")}\n/* Each control's place, from the table. */\n${siteMarkup.style}\n`);

// The modules joined into one script, in the order above, after the
// WebAssembly's own module and the given resources: each import names a
// module that comes earlier, and the names they share are the ones imported.
function joinModules(resources) {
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
  return [
    readFileSync(moduleFile, "utf8").replace(/export default Paraline;?\s*$/, ""),
    `const resources = ${resources};`,
    ...modules.map(moduleText),
  ].join("\n");
}
// The served page's resources are its own files, as resources.js says.
const siteResources = readFileSync(join(page, "resources.js"), "utf8").match(/export default (\{[\s\S]*\});/)[1];
writeFileSync(join(site, "paraline.js"), joinModules(siteResources));

// Everything else the first screen needs is asked for at once: the font and
// the drawings, along with the script (start.js, first in the page, asks for
// the WebAssembly).
const preloads = [
  '<link rel="preload" href="ComicNeue-Regular.woff2" as="font" type="font/woff2" crossorigin>',
  ...["figure1", "figure2", "mascot"].map((name) => `<link rel="preload" href="assets/${pictures[name]}" as="image">`),
].join("\n");
// start.js is written into the page itself, allowed by its hash: a script of
// its own would be fetched, and so begin compiling, only after the style
// sheet and the first layout on a slow phone.
const startScript = readFileSync(join(page, "start.js"), "utf8");
writeFileSync(join(site, "index.html"),
  withControls(readFileSync(join(page, "index.html"), "utf8"), siteMarkup)
    .replace("<!-- preloads -->", preloads)
    .replace('<script async src="start.js"></script>', () => `<script>${startScript}</script>`)
    .replace("script-src 'self'", () => `script-src 'self' ${sha256(startScript)}`));
copyFileSync(wasmFile, join(site, "paraline.wasm"));
// The drawings' white made transparent, so that the page's ground shows
// through and a dark scheme can draw them light.
const picture = (file) => withTransparentWhite(readFileSync(join(root, "assets", file)));
for (const file of Object.values(pictures)) writeFileSync(join(site, "assets", file), picture(file));
// The home screen's icons, drawn from the program's own: a maskable one keeps
// the drawing inside the circle every platform's mask leaves.
const icon = readFileSync(join(root, "assets", "icon.png"));
writeFileSync(join(site, "assets", "icon-192.png"), pngSquare(icon, 192, 0.9));
writeFileSync(join(site, "assets", "icon-512.png"), pngSquare(icon, 512, 0.9));
writeFileSync(join(site, "assets", "icon-maskable-512.png"), pngSquare(icon, 512, 0.6));
copyFileSync(fontFile, join(site, "ComicNeue-Regular.woff2"));
copyFileSync(fontLicence, join(site, "comic-neue-licence.txt"));

// The service worker, last: it keeps every file of the site as one set,
// under a name that changes with any of them.
const siteFiles = readdirSync(site, { recursive: true, withFileTypes: true })
  .filter((entry) => entry.isFile())
  .map((entry) => relative(site, join(entry.parentPath ?? entry.path, entry.name)).split(sep).join("/"))
  .sort();
const buildName = createHash("sha256");
for (const file of siteFiles) buildName.update(file).update(readFileSync(join(site, file)));
const worker = readFileSync(join(page, "sw.js"), "utf8")
  .replace('const build = "BUILD";', `const build = "${buildName.digest("hex").slice(0, 16)}";`)
  .replace("const files = [];", `const files = ${JSON.stringify(["./", ...siteFiles])};`);
writeFileSync(join(site, "sw.js"), worker);

// The single file: no worker, no manifest, nothing to fetch.
const dataUrl = (file, type, bytes = readFileSync(file)) => `data:${type};base64,${bytes.toString("base64")}`;
const inlinePictures = Object.fromEntries(
  Object.entries(pictures).map(([name, file]) => [name, dataUrl(null, "image/png", picture(file))]),
);
const singleMarkup = pageMarkup(table, inlinePictures);
const style = `${readFileSync(join(page, "style.css"), "utf8").replace(
  'url("ComicNeue-Regular.woff2")',
  `url("${dataUrl(fontFile, "font/woff2")}")`,
)}\n${singleMarkup.style}\n`;
const script = joinModules(`{ wasmBinary: Uint8Array.from(atob("${readFileSync(wasmFile).toString("base64")}"), (c) => c.charCodeAt(0)), serviceWorker: null }`);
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
const html = withControls(readFileSync(join(page, "index.html"), "utf8"), singleMarkup)
  .replace(/<meta http-equiv="Content-Security-Policy" content="[^"]*">/, `<meta http-equiv="Content-Security-Policy" content="${policy}">`)
  .replace('href="assets/icon.png"', () => `href="${inlinePictures.icon}"`)
  .replace('<link rel="stylesheet" href="style.css">', () => `<style>${style}</style>`)
  .replace('<script type="module" src="paraline.js" blocking="render"></script>', () => `<script type="module" blocking="render">${script}</script>`)
  .replace(/^(<link rel="(manifest|apple-touch-icon)"|<script async src="start.js"|<!-- preloads -->).*\n/gm, "")
  .replace("<!doctype html>", () => `<!doctype html>\n<!-- PARALINE. The font is Comic Neue, under this licence:\n${licence}\n-->`);
writeFileSync(join(output, "paraline.html"), html);
console.log(`${join(output, "paraline.html")}: ${html.length} bytes`);

// Lays the page out in a folder to serve, and writes the single-file page
// (paraline.html) that holds everything inside itself: module, script, styles,
// pictures and font, for a USB stick or a school's web space.
//   node web/build.mjs MODULE OUTPUT_FOLDER
import { createHash } from "node:crypto";
import { copyFileSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { dirname, join, relative, resolve, sep } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { pageMarkup } from "./page/markup.js";
import { withTransparentWhite } from "./png.mjs";
import { replaceOnce } from "./replace.mjs";
import { kDefaultPackage, kLaunchPage, makePackage } from "./page/package.js";

// The bundler, at the version package-lock.json names.
const esbuild = await import("esbuild").catch(() => {
  throw new Error("esbuild is missing: run `npm ci` in web/ (scripts/common.sh's build_web does)");
});

const [moduleFile, output] = process.argv.slice(2);
const here = dirname(fileURLToPath(import.meta.url));
const root = join(here, "..");
const page = join(here, "page");
const fontFile = "/usr/share/fonts-comic-neue/woff2/ComicNeue-Regular.woff2";
const fontLicence = "/usr/share/doc/fonts-comic-neue/copyright";
const pictures = { figure1: "figure1.png", figure2: "figure2.png", mascot: "mascot.png" };
// The icons, as tools/drawassets.cpp drew them: the tab's, and the home
// screen's (the maskable one keeps the drawing inside the circle every
// platform's mask leaves).
const icons = join(root, "assets", "icons");
const siteIcons = { "icon.png": "32.png", "icon-192.png": "192.png", "icon-512.png": "512.png", "icon-maskable-512.png": "maskable-512.png" };

// A script's hash, as a page's security policy allows it.
const sha256 = (text) => `'sha256-${createHash("sha256").update(text, "utf8").digest("base64")}'`;

// The page to serve.
const site = join(output, "site");
rmSync(site, { recursive: true, force: true }); // nothing left of an older build
mkdirSync(join(site, "assets"), { recursive: true });
// The manifest's name and description are the page's heading and description.
const manifest = JSON.parse(readFileSync(join(page, "manifest.webmanifest"), "utf8"));
const escapeHtml = (text) => text.replace(/[&<>"]/g, (c) => ({ "&": "&amp;", "<": "&lt;", ">": "&gt;", '"': "&quot;" })[c]);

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
// The controls, and the page's own texts, which are the session's.
writeFileSync(join(site, "manifest.webmanifest"),
  `${JSON.stringify({ ...manifest, name: table.texts.heading, description: table.texts.description }, null, 2)}\n`);
const withControls = (html, markup) => {
  let out = html;
  for (const [mark, text] of [["<!-- heading -->", table.texts.heading], ["<!-- area name -->", table.texts.areaName],
    ["<!-- description -->", table.texts.description]]) {
    out = replaceOnce(out, mark, escapeHtml(text), "index.html");
  }
  return replaceOnce(out, "<!-- controls -->", `${markup.html}\n${tableData}`, "index.html");
};
const sitePictures = Object.fromEntries(Object.entries(pictures).map(([name, file]) => [name, `assets/${file}`]));
const siteMarkup = pageMarkup(table, sitePictures);
// The page's style, then the teacher's part's (teacher.css), in one sheet.
const pageStyle = () => `${readFileSync(join(page, "style.css"), "utf8")}\n${readFileSync(join(page, "teacher.css"), "utf8")}`;
writeFileSync(join(site, "style.css"), `${pageStyle()}\n/* Each control's place, from the table. */\n${siteMarkup.style}\n`);

// The page's modules bundled from main.js along its imports into one script,
// as the single file has it: one request, and no module graph to link on a
// slow phone. paraline.mjs is the WebAssembly's module just built; resources,
// when given, stands for resources.js (the single file's own).
async function bundle(resources) {
  const ownResources = {
    name: "paraline",
    setup(build) {
      build.onResolve({ filter: /^\.\/paraline\.mjs$/ }, () => ({ path: resolve(moduleFile) }));
      // The zip library is a script of its own, loaded only for a teacher.
      build.onResolve({ filter: /^\.\/zip\.js$/ }, () => ({ path: "./zip.js", external: true }));
      if (!resources) return;
      build.onResolve({ filter: /^\.\/resources\.js$/ }, () => ({ path: "resources.js", namespace: "given" }));
      build.onLoad({ filter: /.*/, namespace: "given" }, () => ({ contents: `export default ${resources};`, loader: "js" }));
    },
  };
  return bundleFrom(join(page, "main.js"), [ownResources]);
}
async function bundleFrom(entry, plugins = []) {
  const { outputFiles, warnings } = await esbuild.build({
    entryPoints: [entry],
    bundle: true,
    format: "esm",
    target: "es2022", // top-level await: tutor.js waits for the session
    minify: true,
    legalComments: "none",
    write: false,
    logLevel: "silent",
    plugins,
  });
  if (warnings.length) throw new Error((await esbuild.formatMessages(warnings, { kind: "warning" })).join(""));
  const script = outputFiles[0].text;
  // Written inside a <script> element in the single file.
  if (script.includes("</script")) throw new Error("the bundled script holds </script");
  return script;
}
writeFileSync(join(site, "paraline.js"), await bundle(null));
writeFileSync(join(site, "zip.js"), await bundleFrom(join(page, "zip.js")));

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
let siteHtml = readFileSync(join(page, "index.html"), "utf8");
siteHtml = replaceOnce(siteHtml, "<!-- preloads -->", preloads, "index.html");
siteHtml = replaceOnce(siteHtml, '<script async src="start.js"></script>', `<script>${startScript}</script>`, "index.html");
siteHtml = replaceOnce(siteHtml, "script-src 'self'", `script-src 'self' ${sha256(startScript)}`, "index.html");
writeFileSync(join(site, "index.html"), withControls(siteHtml, siteMarkup));
copyFileSync(wasmFile, join(site, "paraline.wasm"));
// The drawings' white made transparent, so that the page's ground shows
// through and a dark scheme can draw them light.
const picture = (file) => withTransparentWhite(readFileSync(join(root, "assets", file)));
for (const file of Object.values(pictures)) writeFileSync(join(site, "assets", file), picture(file));
for (const [name, file] of Object.entries(siteIcons)) copyFileSync(join(icons, file), join(site, "assets", name));
copyFileSync(fontFile, join(site, "ComicNeue-Regular.woff2"));
copyFileSync(fontLicence, join(site, "comic-neue-licence.txt"));

// The service worker, last: it keeps every file of the site as one set,
// each checked against its hash here, under a name that changes with any of
// them.
const siteFiles = readdirSync(site, { recursive: true, withFileTypes: true })
  .filter((entry) => entry.isFile())
  .map((entry) => relative(site, join(entry.parentPath ?? entry.path, entry.name)).split(sep).join("/"))
  .sort();
const hashes = Object.fromEntries(siteFiles.map((file) => [file, createHash("sha256").update(readFileSync(join(site, file))).digest("hex")]));
const buildName = createHash("sha256").update(JSON.stringify(hashes)).digest("hex").slice(0, 16);
let worker = readFileSync(join(page, "sw.js"), "utf8");
worker = replaceOnce(worker, 'const build = "BUILD";', `const build = "${buildName}";`, "sw.js");
worker = replaceOnce(worker, "const files = {};", `const files = ${JSON.stringify(hashes, null, 1)};`, "sw.js");
writeFileSync(join(site, "sw.js"), worker);

// The single file: no worker, no manifest, nothing to fetch.
const dataUrl = (file, type, bytes = readFileSync(file)) => `data:${type};base64,${bytes.toString("base64")}`;
const inlinePictures = Object.fromEntries(
  Object.entries(pictures).map(([name, file]) => [name, dataUrl(null, "image/png", picture(file))]),
);
const singleMarkup = pageMarkup(table, inlinePictures);
const style = `${replaceOnce(
  pageStyle(),
  'url("ComicNeue-Regular.woff2")',
  `url("${dataUrl(fontFile, "font/woff2")}")`,
  "style.css",
)}\n${singleMarkup.style}\n`;
const script = await bundle(`{ wasmBinary: Uint8Array.from(atob("${readFileSync(wasmFile).toString("base64")}"), (c) => c.charCodeAt(0)), serviceWorker: null }`);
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
// What only the served page has goes; then the rest is written in, the style,
// the script and the controls last, so that no text is looked for in them.
let html = readFileSync(join(page, "index.html"), "utf8");
for (const line of [
  '<link rel="manifest" href="manifest.webmanifest">\n',
  '<link rel="apple-touch-icon" href="assets/icon-192.png">\n',
  '<script async src="start.js"></script>\n',
  "<!-- preloads -->\n",
]) {
  html = replaceOnce(html, line, "", "index.html");
}
html = replaceOnce(html, /<meta http-equiv="Content-Security-Policy" content="[^"]*">/,
  `<meta http-equiv="Content-Security-Policy" content="${policy}">`, "index.html");
html = replaceOnce(html, 'href="assets/icon.png"', `href="${dataUrl(join(icons, siteIcons["icon.png"]), "image/png")}"`, "index.html");
html = replaceOnce(html, "<!doctype html>", `<!doctype html>\n<!-- PARALINE. The font is Comic Neue, under this licence:\n${licence}\n-->`, "index.html");
html = replaceOnce(html, '<link rel="stylesheet" href="style.css">', `<style>${style}</style>`, "index.html");
html = replaceOnce(html, '<script type="module" src="paraline.js" blocking="render"></script>',
  `<script type="module" blocking="render">${script}</script>`, "index.html");
html = withControls(html, singleMarkup);
writeFileSync(join(output, "paraline.html"), html);
console.log(`${join(output, "paraline.html")}: ${html.length} bytes`);

// For the learning platforms: the single file on the site too, where the
// teacher's form reads it to write a package; and the default package, which
// a teacher may upload as it is (five exercises drawn for each pupil, three
// to finish, help offered).
writeFileSync(join(site, kLaunchPage), html);
const { zipSync } = await import("fflate");
const defaultPackage = makePackage(zipSync, {
  ...JSON.parse(session.UTF32ToString(session._paraline_default_package())),
  html: new TextEncoder().encode(html),
});
writeFileSync(join(output, kDefaultPackage), defaultPackage);
console.log(`${join(output, kDefaultPackage)}: ${defaultPackage.length} bytes`);

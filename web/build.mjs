// Lays the page out in a folder to serve, and writes the single-file page
// (paraline.html) that holds everything inside itself: module, script, styles,
// pictures and font, for a USB stick or a school's web space. The site gets
// the pupil's module, the platform's and the teacher's apart; the single file
// the whole one.
//   node web/build.mjs PUPIL PLATFORM TEACHER WHOLE OUTPUT_FOLDER (modules' .mjs)
import { execFileSync } from "node:child_process";
import { createHash } from "node:crypto";
import { deflateRawSync } from "node:zlib";
import { copyFileSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { basename, dirname, join, relative, resolve, sep } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { pageMarkup } from "./page/markup.js";
import { withTransparentWhite } from "./png.mjs";
import { replaceOnce } from "./replace.mjs";
import { kDefaultPackage, kLaunchPage, makePackage } from "./page/package.js";

// The bundler, at the version package-lock.json names.
const esbuild = await import("esbuild").catch(() => {
  throw new Error("esbuild is missing: run `npm ci` in web/ (scripts/common.sh's build_web does)");
});

const [moduleFile, platformModuleFile, teacherModuleFile, wholeModuleFile, output] = process.argv.slice(2);
const wasmOf = (file) => file.replace(/\.mjs$/, ".wasm");
const here = dirname(fileURLToPath(import.meta.url));
const root = join(here, "..");
const page = join(here, "page");
const fontFile = "/usr/share/fonts-comic-neue/woff2/ComicNeue-Regular.woff2";
const fontLicence = "/usr/share/doc/fonts-comic-neue/copyright";
// The icons, as tools/drawassets.cpp drew them: the tab's, and the home
// screen's (the maskable one keeps the drawing inside the circle every
// platform's mask leaves).
const icons = join(root, "assets", "icons");
const siteIcons = { "icon.png": "32.png", "icon-192.png": "192.png", "icon-512.png": "512.png", "icon-maskable-512.png": "maskable-512.png" };

// The font with only the characters the program writes: Basic Latin and
// French's own letters and marks, which a pupil or a teacher types, and every
// other one of its texts, the page's and the session's (read from its
// WebAssembly); any other character typed shows in another font. As WOFF2
// bytes, made by pyftsubset (Debian's fonttools).
function subsetFont() {
  const characters = new Set();
  const add = (text) => {
    for (const c of text) characters.add(c.codePointAt(0));
  };
  for (let c = 0x20; c < 0x7f; ++c) characters.add(c);
  add("àâäçéèêëîïôöùûüÿœæÀÂÄÇÉÈÊËÎÏÔÖÙÛÜŸŒÆ’‘“”«»…\u00a0\u202f");
  add(JSON.stringify(tables));
  add(readFileSync(join(page, "index.html"), "utf8"));
  for (const file of readdirSync(page)) if (file.endsWith(".js")) add(readFileSync(join(page, file), "utf8"));
  for (const text of texts(readFileSync(wasmOf(wholeModuleFile)))) add(text);
  const folder = mkdtempSync(join(tmpdir(), "paraline-font-"));
  try {
    const out = join(folder, basename(fontFile));
    const unicodes = [...characters].filter((c) => c >= 0x20).sort((a, b) => a - b).map((c) => c.toString(16)).join(",");
    try {
      execFileSync("pyftsubset", [fontFile, `--unicodes=${unicodes}`, "--flavor=woff2", "--desubroutinize", `--output-file=${out}`],
        { stdio: ["ignore", "ignore", "pipe"] });
    } catch (error) {
      throw new Error(`pyftsubset (Debian's fonttools and python3-brotli) could not subset the font: ${error.stderr ?? error.message}`);
    }
    return readFileSync(out);
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// The texts in a WebAssembly's bytes: runs of characters, in UTF-8 or
// UTF-32 (little-endian, at any of the four alignments), holding words.
function texts(bytes) {
  const runs = (text) => text.match(/[\p{L}\p{N}\p{P}\p{S}\p{Zs}]{4,}/gu)?.filter((run) => /[a-z]{2}/i.test(run)) ?? [];
  const found = runs(new TextDecoder().decode(bytes));
  for (let phase = 0; phase < 4; ++phase) {
    let text = "";
    for (let at = phase; at + 4 <= bytes.length; at += 4) {
      const word = bytes.readUInt32LE(at);
      text += word < 0x110000 && (word < 0xd800 || word > 0xdfff) ? String.fromCodePoint(word) : "\0";
    }
    found.push(...runs(text));
  }
  return found;
}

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
// here from the teacher's WebAssembly, built from the same core as the pupil's.
const { default: Paraline } = await import(pathToFileURL(teacherModuleFile).href);
const session = await Paraline({
  instantiateWasm(imports, receive) {
    WebAssembly.instantiate(readFileSync(wasmOf(teacherModuleFile)), imports).then(({ instance, module }) => receive(instance, module));
    return {};
  },
});
// Each kind's table, the first kind's first: the page opens on it.
const tableOf = (name) => {
  const size = session.lengthBytesUTF8(name) + 1;
  const pointer = session._malloc(size);
  const length = session.stringToUTF8(name, pointer, size);
  const read = JSON.parse(session.UTF32ToString(session._paraline_table(pointer, length)));
  session._free(pointer);
  return read;
};
const table = tableOf("");
const tables = table.kinds.map(({ name }) => (name === table.kind ? table : tableOf(name)));
// The pictures the tables' controls show, by the name of their file in assets/.
const pictures = Object.fromEntries(tables.flatMap((each) => each.controls).filter((control) => control.drawing)
  .map((control) => [control.drawing, `${control.drawing}.png`]));
// The tables go into the page too, as data: the page reads them there rather
// than asking the WebAssembly again while a phone waits.
const json = (data) => JSON.stringify(data).replaceAll("</", "<\\/");
const tableData = tables.map((each, i) =>
  `<script type="application/json" id="paraline-table${i === 0 ? "" : `-${each.kind}`}">${json(each)}</script>`).join("\n");
// Every kind's controls: the first kind's in the page, the others' in a
// template each, until the page shows that kind (kinds.js).
const kindsMarkup = (pictureFiles) => {
  const made = tables.map((each, i) => pageMarkup(each, pictureFiles, i === 0 ? "" : `[data-kind="${each.kind}"]`));
  return {
    html: made.map(({ html }, i) => (i === 0 ? html : `<template id="kind-${tables[i].kind}">${html}</template>`)).join("\n"),
    style: made.map(({ style }) => style).join("\n"),
  };
};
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
const siteMarkup = kindsMarkup(sitePictures);
// The page's style, then the teacher's part's (teacher.css), in one sheet:
// so the single file has it. The site's page has only what the pupil's page
// shows of the teacher's part (the link at its foot, and anything not the
// part's own); the rest is a sheet of its own, loaded with the part.
const pageStyle = () => `${readFileSync(join(page, "style.css"), "utf8")}\n${readFileSync(join(page, "teacher.css"), "utf8")}`;
const teacherStyle = splitTeacherStyle(readFileSync(join(page, "teacher.css"), "utf8"));
writeFileSync(join(site, "style.css"), await minifiedStyle(`${readFileSync(join(page, "style.css"), "utf8")}\n${teacherStyle.pupil}\n` +
  `/* Each control's place, from the table. */\n${siteMarkup.style}\n`));
writeFileSync(join(site, "teacher.css"), await minifiedStyle(teacherStyle.teacher));

// A style sheet as sent: without its comments and spaces, every rule kept
// as written (no target, so nothing is rewritten for older browsers).
async function minifiedStyle(css) {
  const { code, warnings } = await esbuild.transform(css, { loader: "css", minify: true, logLevel: "silent" });
  if (warnings.length) throw new Error((await esbuild.formatMessages(warnings, { kind: "warning" })).join(""));
  return code;
}

// Splits teacher.css into { pupil, teacher }: a rule goes with the part only
// when each of its selectors is of an element of the part, which exists only
// once the part is loaded (.teacher…, .sheet…, #teacher…, html.teaching …;
// not the link at the page's foot); any other rule, and any at-rule but
// @media, stays in the page's sheet. Comments go with the rule they precede.
function splitTeacherStyle(css) {
  const partOwn = (selector) => /^(\.teacher(?!-footer|-link)[\w-]*|\.sheet[\w-]*|#teacher[\w-]*|html\.teaching)(?![\w-])/.test(selector.trim());
  // The index past the comment or string at i, or past its one character.
  const past = (text, i) => {
    const close = text.startsWith("/*", i) ? "*/" : /["']/.test(text[i]) ? text[i] : null;
    if (!close) return i + 1;
    const found = text.indexOf(close, i + (close === "*/" ? 2 : 1));
    if (found < 0) throw new Error("teacher.css: an unclosed comment or string");
    return found + close.length;
  };
  // The top-level blocks: { whole, head, prelude, body }, or { whole } for
  // what follows the last one.
  const blocks = (text) => {
    const found = [];
    for (let at = 0; at < text.length;) {
      let i = at;
      while (i < text.length && text[i] !== "{") i = past(text, i);
      if (i >= text.length) {
        found.push({ whole: text.slice(at) });
        break;
      }
      let depth = 0;
      let end = i;
      for (; ; end = past(text, end)) {
        if (end >= text.length) throw new Error("teacher.css: an unclosed block");
        if (text[end] === "{") ++depth;
        else if (text[end] === "}" && --depth === 0) break;
      }
      const head = text.slice(at, i);
      const prelude = head.replace(/\/\*[\s\S]*?\*\//g, "").trim();
      found.push({ whole: text.slice(at, end + 1), head, prelude, body: text.slice(i + 1, end) });
      at = end + 1;
    }
    return found;
  };
  const split = (text) => {
    const pupil = [];
    const teacher = [];
    for (const block of blocks(text)) {
      if (block.prelude === undefined) {
        pupil.push(block.whole);
      } else if (block.prelude.startsWith("@media")) {
        const inner = split(block.body);
        if (inner.pupil.trim()) pupil.push(`${block.head}{${inner.pupil}\n}`);
        if (inner.teacher.trim()) teacher.push(`${block.head}{${inner.teacher}\n}`);
      } else if (!block.prelude.startsWith("@") && block.prelude.split(",").every(partOwn)) {
        teacher.push(block.whole);
      } else {
        pupil.push(block.whole);
      }
    }
    return { pupil: pupil.join(""), teacher: teacher.join("") };
  };
  return split(css);
}

// The page's modules bundled from main.js along its imports. paraline.mjs,
// paraline-platform.mjs and paraline-teacher.mjs are the WebAssembly's
// modules just built, each the whole one in the single file; resources, when
// given, is the module that stands for resources.js (the single file's own),
// else resources.js names the site's modules as laid out (siteModules).
function ownFiles(resources) {
  return {
    name: "paraline",
    setup(build) {
      build.onResolve({ filter: /^\.\/paraline\.mjs$/ }, () => ({ path: resolve(resources ? wholeModuleFile : moduleFile) }));
      build.onResolve({ filter: /^\.\/paraline-platform\.mjs$/ }, () => ({ path: resolve(resources ? wholeModuleFile : platformModuleFile) }));
      build.onResolve({ filter: /^\.\/paraline-teacher\.mjs$/ }, () => ({ path: resolve(resources ? wholeModuleFile : teacherModuleFile) }));
      // The zip library is a script of its own, loaded only for a teacher.
      build.onResolve({ filter: /^\.\/zip\.js$/ }, () => ({ path: "./zip.js", external: true }));
      build.onResolve({ filter: /^\.\/resources\.js$/ }, () => ({ path: "resources.js", namespace: "given" }));
      build.onLoad({ filter: /.*/, namespace: "given" }, () => ({ contents: resources ?? siteResources(), loader: "js", resolveDir: here }));
    },
  };
}
// The modules fetched only when used (the platform's and the teacher's) are
// named after their bytes: a page of an older build, still open when the
// host is updated, finds its own or none, never another build's.
const namedAfterBytes = (file, name) =>
  `${name}-${createHash("sha256").update(readFileSync(file)).digest("hex").slice(0, 8)}.wasm`;
const siteModules = {
  "paraline.wasm": wasmOf(moduleFile),
  [namedAfterBytes(wasmOf(platformModuleFile), "paraline-platform")]: wasmOf(platformModuleFile),
  [namedAfterBytes(wasmOf(teacherModuleFile), "paraline-teacher")]: wasmOf(teacherModuleFile),
};
const [, platformWasm, teacherWasm] = Object.keys(siteModules);
function siteResources() {
  let text = readFileSync(join(page, "resources.js"), "utf8");
  text = replaceOnce(text, '"paraline-platform.wasm"', JSON.stringify(platformWasm), "resources.js");
  return replaceOnce(text, '"paraline-teacher.wasm"', JSON.stringify(teacherWasm), "resources.js");
}
const bundling = {
  bundle: true,
  format: "esm",
  target: "es2022", // top-level await: tutor.js waits for the session
  minify: true,
  legalComments: "none",
  write: false,
  logLevel: "silent",
};
async function built(result) {
  const { warnings } = await result;
  if (warnings.length) throw new Error((await esbuild.formatMessages(warnings, { kind: "warning" })).join(""));
  return result;
}
// The single file's: one script, in which what the page imports only when
// used (the teacher's part, the platform's adapter) is there but run only
// then.
async function bundle(resources) {
  const { outputFiles } = await built(esbuild.build({ ...bundling, entryPoints: [join(page, "main.js")], plugins: [ownFiles(resources)] }));
  return outputFiles[0].text;
}
// The site's: paraline.js and the chunks it imports, which a pupil's page
// loads (preloaded all at once, no waterfall on a slow phone), named in the
// list returned; and, apart, the teacher's part and the platform's adapter,
// each with what only it imports, loaded when first used.
async function bundleSite() {
  const { outputFiles, metafile } = await built(esbuild.build({
    ...bundling,
    entryPoints: { paraline: join(page, "main.js") },
    splitting: true,
    outdir: site,
    absWorkingDir: site,
    metafile: true,
    entryNames: "[name]",
    chunkNames: "[name]-[hash]",
    plugins: [ownFiles(null)],
  }));
  for (const file of outputFiles) writeFileSync(file.path, file.contents);
  const outputs = metafile.outputs;
  const reached = (from) => {
    const seen = new Set();
    const visit = (file) => {
      if (seen.has(file)) return;
      seen.add(file);
      for (const { path, kind, external } of outputs[file].imports) if (kind === "import-statement" && !external) visit(path);
    };
    visit(from);
    return seen;
  };
  const pupil = reached("paraline.js");
  // What only the teacher's part runs: its entry and what no other part imports.
  const entry = (name) => Object.keys(outputs).find((file) => outputs[file].entryPoint?.endsWith(name));
  const others = new Set([...pupil, ...reached(entry("platform.js"))]);
  const teacher = [...reached(entry("teacher-part.js"))].filter((file) => !others.has(file));
  return { pupil: [...pupil], teacher };
}
const { pupil: pupilScripts, teacher: teacherScripts } = await bundleSite();
const zip = await built(esbuild.build({ ...bundling, entryPoints: [join(page, "zip.js")] }));
writeFileSync(join(site, "zip.js"), zip.outputFiles[0].contents);
// What only the teacher's part needs: its scripts, WebAssembly and style, the
// zip library, and the single file its package form packs (over a hundred
// kilobytes). The
// worker keeps them once the part is opened online, never at a pupil's visit.
const teacherFiles = new Set(["zip.js", kLaunchPage, "teacher.css", teacherWasm, ...teacherScripts]);

// Everything else the first screen needs is asked for at once: the font, the
// script's chunks, and the drawings where the window's design shows them
// (elsewhere the figure and the mascot are drawn as vectors, and the
// drawings never fetched); start.js, first in the page, asks for the
// WebAssembly.
const design = [...readFileSync(join(page, "style.css"), "utf8").matchAll(/@media ([^{]*\(pointer: fine\)[^{]*?)\s*\{/g)]
  .map((found) => found[1]);
if (design.length === 0 || design.some((query) => query !== design[0])) {
  throw new Error("style.css: the design's media query (with pointer: fine) is not found once, the same everywhere");
}
const preloads = [
  '<link rel="preload" href="ComicNeue-Regular.woff2" as="font" type="font/woff2" crossorigin>',
  ...pupilScripts.filter((file) => file !== "paraline.js").map((file) => `<link rel="modulepreload" href="${file}">`),
  ...Object.values(pictures).map((file) => `<link rel="preload" href="assets/${file}" as="image" media="${design[0]}">`),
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
for (const [name, file] of Object.entries(siteModules)) copyFileSync(file, join(site, name));
// The drawings' white made transparent, so that the page's ground shows
// through and a dark scheme can draw them light.
const picture = (file) => withTransparentWhite(readFileSync(join(root, "assets", file)));
for (const file of Object.values(pictures)) writeFileSync(join(site, "assets", file), picture(file));
for (const [name, file] of Object.entries(siteIcons)) copyFileSync(join(icons, file), join(site, "assets", name));
// The font, with only the characters the program writes: Basic Latin, which
// a pupil types, and any other character of its texts (the session's own,
// in its WebAssembly, and the page's).
const font = subsetFont();
writeFileSync(join(site, "ComicNeue-Regular.woff2"), font);
copyFileSync(fontLicence, join(site, "comic-neue-licence.txt"));

// The single file: no worker, no manifest, nothing to fetch.
const dataUrl = (file, type, bytes = readFileSync(file)) => `data:${type};base64,${bytes.toString("base64")}`;
const inlinePictures = Object.fromEntries(
  Object.entries(pictures).map(([name, file]) => [name, dataUrl(null, "image/png", picture(file))]),
);
const singleMarkup = kindsMarkup(inlinePictures);
const style = await minifiedStyle(`${replaceOnce(
  pageStyle(),
  'url("ComicNeue-Regular.woff2")',
  `url("${dataUrl(null, "font/woff2", font)}")`,
  "style.css",
)}\n${singleMarkup.style}\n`);
// The WebAssembly inside it deflated, in base64, and inflated by the page's
// script (fflate's few lines, at the version the lock file names): as a host
// or a zip sends the file compressed again, it costs about what the deflated
// bytes do. The bytes themselves, one character each, cost a ninth more
// (half of them take two bytes in UTF-8, and NULs four); a string is used
// rather than the browser's own decompression, which older tablets lack.
// Written in after bundling, as the bundler would copy it anew.
const wasmText = `"${deflateRawSync(readFileSync(wasmOf(wholeModuleFile)), { level: 9 }).toString("base64")}"`;
const script = replaceOnce(
  await bundle(`import { inflateSync } from "fflate";
export default {
  wasmBinary: inflateSync(Uint8Array.from(atob(paralineWasmText), (c) => c.charCodeAt(0))),
  serviceWorker: null,
};`),
  "paralineWasmText", wasmText, "the single file's script");
// Written inside a <script> element.
if (script.includes("</script")) throw new Error("the bundled script holds </script");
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
// The licence after the character set, which a browser looks for only in
// the file's first kilobyte.
html = replaceOnce(html, '<meta charset="utf-8">\n', `<meta charset="utf-8">\n<!-- PARALINE. The font is Comic Neue, under this licence:\n${licence}\n-->\n`, "index.html");
html = replaceOnce(html, '<link rel="stylesheet" href="style.css">', `<style>${style}</style>`, "index.html");
html = replaceOnce(html, '<script type="module" src="paraline.js" blocking="render"></script>',
  `<script type="module" blocking="render">${script}</script>`, "index.html");
html = withControls(html, singleMarkup);
writeFileSync(join(output, "paraline.html"), html);
console.log(`${join(output, "paraline.html")}: ${html.length} bytes`);

// For the learning platforms: the single file on the site too, where the
// teacher's form reads it to write a package.
writeFileSync(join(site, kLaunchPage), html);

// The service worker, last: it keeps every file of the site as one set (the
// teacher's package form's apart, kept only once the part is opened), each checked
// against its hash here, under a name that changes with any of them.
const siteFiles = readdirSync(site, { recursive: true, withFileTypes: true })
  .filter((entry) => entry.isFile())
  .map((entry) => relative(site, join(entry.parentPath ?? entry.path, entry.name)).split(sep).join("/"))
  .sort();
const hashes = Object.fromEntries(siteFiles.map((file) => [file, createHash("sha256").update(readFileSync(join(site, file))).digest("hex")]));
const buildName = createHash("sha256").update(JSON.stringify(hashes)).digest("hex").slice(0, 16);
let worker = readFileSync(join(page, "sw.js"), "utf8");
worker = replaceOnce(worker, 'const build = "BUILD";', `const build = "${buildName}";`, "sw.js");
const listOf = (keep) => JSON.stringify(Object.fromEntries(Object.entries(hashes).filter(([file]) => keep(file))), null, 1);
worker = replaceOnce(worker, "const files = {};", `const files = ${listOf((file) => !teacherFiles.has(file))};`, "sw.js");
worker = replaceOnce(worker, "const teacherFiles = {};", `const teacherFiles = ${listOf((file) => teacherFiles.has(file))};`, "sw.js");
writeFileSync(join(site, "sw.js"), worker);

// The default package, which a teacher may upload as it is (five exercises
// drawn for each pupil, three to finish, help offered).
const { zipSync } = await import("fflate");
const defaultPackage = makePackage(zipSync, {
  ...JSON.parse(session.UTF32ToString(session._paraline_default_package())),
  html: new TextEncoder().encode(html),
});
writeFileSync(join(output, kDefaultPackage), defaultPackage);
console.log(`${join(output, kDefaultPackage)}: ${defaultPackage.length} bytes`);

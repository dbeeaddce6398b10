// Serves a folder on 127.0.0.1 only: the page and nothing else. Every
// request gets an answer with a status, whatever it holds; none stops the
// server.
//   node web/serve.mjs FOLDER [PORT]
import { fstatSync, openSync, closeSync, createReadStream, readFileSync, readSync } from "node:fs";
import { brotliCompressSync, constants as zlib, createGzip } from "node:zlib";
import { createServer } from "node:http";
import { extname, join, normalize, sep } from "node:path";
import { pipeline } from "node:stream";
import { pathToFileURL } from "node:url";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".png": "image/png",
  ".woff2": "font/woff2",
  ".txt": "text/plain; charset=utf-8",
  ".webmanifest": "application/manifest+json",
};
// What is worth compressing: all but the PNG and WOFF2 files, compressed already.
const compressible = new Set([".html", ".js", ".mjs", ".css", ".wasm", ".txt", ".webmanifest"]);
const allowed = "GET, HEAD, OPTIONS";

// The headers every answer carries: no sniffing a type other than the one
// given, no address sent elsewhere, no other site's window holding this one.
const always = {
  "X-Content-Type-Options": "nosniff",
  "Referrer-Policy": "no-referrer",
  "X-Frame-Options": "SAMEORIGIN",
  "Cross-Origin-Opener-Policy": "same-origin",
  "Cross-Origin-Resource-Policy": "same-origin",
};

// A page's policy as a header: the one its own <meta> gives, with what a
// <meta> cannot say (which pages may frame it).
function pagePolicy(html) {
  const own = /<meta http-equiv="Content-Security-Policy" content="([^"]*)">/.exec(html)?.[1];
  return [own, "frame-ancestors 'self'"].filter(Boolean).join("; ");
}

// The path a request names, decoded, or null when it names none: the
// origin form (/a/b?c) and the absolute form (http://host/a/b) alike.
function pathOf(target) {
  let path;
  if (target.startsWith("/")) {
    path = target.replace(/[?#].*$/s, "");
  } else {
    try {
      path = new URL(target).pathname;
    } catch {
      return null;
    }
  }
  try {
    return decodeURIComponent(path);
  } catch {
    return null;
  }
}

// The file a path names inside root, open, with its size; null when there is
// none. Opened before it is looked at, so a file removed meanwhile is simply
// not found; a folder named without its final "/" is told where it is.
function find(root, path) {
  const file = normalize(join(root, path.endsWith("/") ? `${path}index.html` : path));
  // Nothing outside the folder, whatever the address says.
  if (!file.startsWith(root) || file.includes("\0")) return null;
  let fd;
  try {
    fd = openSync(file, "r");
    const stats = fstatSync(fd);
    if (stats.isFile()) return { file, fd, size: stats.size };
    closeSync(fd);
    return stats.isDirectory() ? { folder: true } : null;
  } catch {
    if (fd !== undefined) closeSync(fd);
    return null;
  }
}

// A file's bytes compressed with Brotli at its best, as a host that keeps its
// files compressed ahead sends them (a fifth smaller than gzip for the
// WebAssembly): made once for each version of the file, as the best setting
// takes a moment.
const brotliKept = new Map();
function brotli(file, fd, size) {
  const { mtimeMs } = fstatSync(fd);
  const key = `${file}\0${mtimeMs}\0${size}`;
  let bytes = brotliKept.get(key);
  if (!bytes) {
    // From the file's start, whatever was read of it for its policy.
    const whole = Buffer.alloc(size);
    let at = 0;
    for (let read; at < size && (read = readSync(fd, whole, at, size - at, at)) > 0;) at += read;
    const body = whole.subarray(0, at);
    bytes = brotliCompressSync(body, { params: { [zlib.BROTLI_PARAM_QUALITY]: 11, [zlib.BROTLI_PARAM_SIZE_HINT]: body.length } });
    for (const old of brotliKept.keys()) if (old.startsWith(`${file}\0`)) brotliKept.delete(old);
    brotliKept.set(key, bytes);
  }
  return bytes;
}

function answer(root, types, request, response) {
  if (request.method === "OPTIONS" && request.url === "*") {
    response.writeHead(204, { ...always, Allow: allowed }).end();
    return;
  }
  const path = pathOf(request.url ?? "");
  if (path === null || !path.startsWith("/")) {
    response.writeHead(400, always).end();
    return;
  }
  const found = find(root, path);
  if (found === null) {
    // Said in a line, rather than a browser's blank error page.
    const body = "Page introuvable.\n";
    response.writeHead(404, { ...always, "Content-Type": "text/plain; charset=utf-8" });
    response.end(request.method === "HEAD" ? undefined : body);
    return;
  }
  if (found.folder) {
    response.writeHead(301, { ...always, Location: `${encodeURI(path)}/` }).end();
    return;
  }
  const { file, fd, size } = found;
  const method = request.method;
  if (method !== "GET" && method !== "HEAD") {
    closeSync(fd);
    response.writeHead(method === "OPTIONS" ? 204 : 405, { ...always, Allow: allowed }).end();
    return;
  }
  const type = extname(file);
  const headers = {
    ...always,
    "Content-Type": types[type] ?? "application/octet-stream",
    // Always asked again, so that a new build is seen at once; offline, the
    // service worker answers.
    "Cache-Control": "no-cache",
    Vary: "Accept-Encoding",
  };
  if (type === ".html") {
    try {
      headers["Content-Security-Policy"] = pagePolicy(readFileSync(fd, "utf8"));
    } catch {
      headers["Content-Security-Policy"] = pagePolicy("");
    }
  }
  const accepted = request.headers["accept-encoding"] ?? "";
  if (compressible.has(type) && /\bbr\b/.test(accepted)) {
    let bytes;
    try {
      bytes = brotli(file, fd, size);
    } finally {
      closeSync(fd);
    }
    response.writeHead(200, { ...headers, "Content-Encoding": "br", "Content-Length": bytes.length });
    response.end(method === "HEAD" ? undefined : bytes);
    return;
  }
  const gzip = compressible.has(type) && /\bgzip\b/.test(accepted);
  if (gzip) headers["Content-Encoding"] = "gzip";
  else headers["Content-Length"] = size;
  response.writeHead(200, headers);
  if (method === "HEAD") {
    closeSync(fd);
    response.end();
    return;
  }
  // From the file's start, whatever was read of it for its policy.
  const body = createReadStream(null, { fd, start: 0 });
  // A reader gone or a file cut short ends this answer, and only it.
  pipeline(...(gzip ? [body, createGzip()] : [body]), response, () => {});
}

// Starts serving folder; resolves to the server, listening. typesGiven
// stands for types a host sends otherwise (".wasm": "application/octet-stream").
export function serve(folder, port = 0, typesGiven = {}) {
  const root = normalize(folder + sep);
  const typesSent = { ...types, ...typesGiven };
  const server = createServer((request, response) => {
    try {
      answer(root, typesSent, request, response);
    } catch {
      if (!response.headersSent) response.writeHead(500, always);
      response.end();
    }
  });
  return new Promise((resolve) => server.listen(port, "127.0.0.1", () => resolve(server)));
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [folder, port = "8000"] = process.argv.slice(2);
  const server = await serve(folder, Number(port));
  console.log(`PARALINE: http://127.0.0.1:${server.address().port}/ (Ctrl+C to stop)`);
}

// Serves a folder on 127.0.0.1 only: the page and nothing else.
//   node web/serve.mjs FOLDER [PORT]
import { createReadStream, statSync } from "node:fs";
import { createGzip } from "node:zlib";
import { createServer } from "node:http";
import { extname, join, normalize, sep } from "node:path";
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

// Starts serving folder; resolves to the server, listening.
export function serve(folder, port = 0) {
  const root = normalize(folder + sep);
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
    const file = normalize(join(root, path.endsWith("/") ? `${path}index.html` : path));
    // Nothing outside the folder, whatever the address says.
    let found = file.startsWith(root) && request.method === "GET";
    try {
      found = found && statSync(file).isFile();
    } catch {
      found = false;
    }
    if (!found) {
      response.writeHead(404).end();
      return;
    }
    const gzip = compressible.has(extname(file)) && /\bgzip\b/.test(request.headers["accept-encoding"] ?? "");
    response.writeHead(200, {
      "Content-Type": types[extname(file)] ?? "application/octet-stream",
      // Always asked again, so that a new build is seen at once; offline, the
      // service worker answers.
      "Cache-Control": "no-cache",
      "X-Content-Type-Options": "nosniff",
      Vary: "Accept-Encoding",
      ...(gzip ? { "Content-Encoding": "gzip" } : {}),
    });
    const body = createReadStream(file);
    (gzip ? body.pipe(createGzip()) : body).pipe(response);
  });
  return new Promise((resolve) => server.listen(port, "127.0.0.1", () => resolve(server)));
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [folder, port = "8000"] = process.argv.slice(2);
  const server = await serve(folder, Number(port));
  console.log(`PARALINE: http://127.0.0.1:${server.address().port}/ (Ctrl+C to stop)`);
}

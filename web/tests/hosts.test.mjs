// The page as real school hosts serve it: the server scripts/web.sh runs,
// against malformed and unusual requests and a site laid anew under it; the
// headers it sends, another site's frame refused; a host that sends the
// WebAssembly as application/octet-stream, in every engine; and a page that
// cannot start says so in one line.
import assert from "node:assert/strict";
import { cpSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { createServer } from "node:http";
import { connect } from "node:net";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, afterEach, before, describe, test } from "node:test";
import { serve } from "../serve.mjs";
import { built, launch } from "./browser.mjs";
import { engines } from "./engines.mjs";

const site = join(built, "site");
let scratch;
before(() => {
  scratch = mkdtempSync(join(tmpdir(), "paraline-hosts-"));
});
after(() => rmSync(scratch, { recursive: true, force: true }));
const servers = [];
afterEach(() => {
  for (const server of servers.splice(0)) {
    server.closeAllConnections();
    server.close();
  }
});
async function hosted(folder, types) {
  const server = await serve(folder, 0, types);
  servers.push(server);
  return { server, port: server.address().port, url: `http://127.0.0.1:${server.address().port}/` };
}

// A request written as it comes over the wire; the status line and headers
// of the answer, and how many bytes followed them.
function raw(port, request) {
  return new Promise((resolve, reject) => {
    const socket = connect(port, "127.0.0.1", () => socket.write(request));
    const chunks = [];
    socket.on("data", (chunk) => chunks.push(chunk));
    socket.on("error", reject);
    socket.on("close", () => {
      const text = Buffer.concat(chunks).toString("latin1");
      const [head, ...rest] = text.split("\r\n\r\n");
      const [statusLine, ...lines] = head.split("\r\n");
      const headers = Object.fromEntries(lines.map((line) => {
        const colon = line.indexOf(":");
        return [line.slice(0, colon).toLowerCase(), line.slice(colon + 1).trim()];
      }));
      resolve({ status: Number(statusLine.split(" ")[1]), headers, body: rest.join("\r\n\r\n").length });
    });
  });
}
const request = (port, method, target) => raw(port, `${method} ${target} HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n`);

describe("the server", () => {
  test("answers every request with a status, and goes on serving", async () => {
    const { port } = await hosted(site);
    const index = readFileSync(join(site, "index.html"));
    // method, target, status, and for some a header expected.
    const cases = [
      ["GET", "/%", 400],
      ["GET", "/%E0%A4%A", 400],
      ["GET", "/%ED%A0%80", 400], // a lone surrogate, encoded
      ["GET", "//[", 404],
      ["GET", "http://[", 400],
      ["GET", "http://127.0.0.1/index.html", 200],
      ["GET", "/%00", 404],
      ["GET", "/nothing/here.html", 404],
      ["GET", "/assets", 301, ["location", "/assets/"]],
      ["HEAD", "/", 200, ["content-type", "text/html; charset=utf-8"]],
      ["HEAD", "/paraline.wasm", 200, ["content-type", "application/wasm"]],
      ["HEAD", "/nothing.html", 404],
      ["OPTIONS", "/index.html", 204, ["allow", "GET, HEAD, OPTIONS"]],
      ["OPTIONS", "*", 204, ["allow", "GET, HEAD, OPTIONS"]],
      ["POST", "/index.html", 405, ["allow", "GET, HEAD, OPTIONS"]],
      ["DELETE", "/index.html", 405],
      // Nothing outside the folder, however the way out is written.
      ["GET", "/../serve.mjs", 404],
      ["GET", "/..%2fserve.mjs", 404],
      ["GET", "/%2e%2e/serve.mjs", 404],
      ["GET", "/%2e%2e%2fserve.mjs", 404],
      ["GET", "/assets/../../serve.mjs", 404],
      ["GET", "/assets/%2e%2e/%2e%2e/serve.mjs", 404],
      ["GET", "/..%5cserve.mjs", 404],
      ["GET", "//etc/passwd", 404],
      ["GET", "/%2fetc%2fpasswd", 404],
      ["GET", "/../../../../../../etc/passwd", 404],
      ["GET", "http://127.0.0.1/../serve.mjs", 404],
      ["GET", "/.%2e/serve.mjs", 404],
    ];
    for (const [method, target, status, header] of cases) {
      const got = await request(port, method, target);
      assert.equal(got.status, status, `${method} ${target}`);
      if (header) assert.equal(got.headers[header[0]], header[1], `${method} ${target}: ${header[0]}`);
      if (method === "HEAD") assert.equal(got.body, 0, `${method} ${target}: no body`);
    }
    assert.equal((await request(port, "HEAD", "/")).headers["content-length"], String(index.length));
    assert.equal((await request(port, "GET", "/")).status, 200, "still serving");
  });

  test("a site laid anew while it is being served: every request answered, then the new site", async () => {
    const folder = mkdtempSync(join(scratch, "site-"));
    cpSync(site, folder, { recursive: true });
    const { port } = await hosted(folder);
    const files = ["/", "/paraline.wasm", "/paraline.js", "/style.css", "/assets/mascot.png", "/sw.js"];
    let relaying = true;
    const relay = (async () => {
      for (let round = 0; round < 30; ++round) {
        rmSync(folder, { recursive: true, force: true });
        await new Promise((resolve) => setImmediate(resolve));
        cpSync(site, folder, { recursive: true });
        await new Promise((resolve) => setImmediate(resolve));
      }
      relaying = false;
    })();
    const statuses = new Set();
    for (let round = 0; relaying && round < 400; ++round) {
      for (const got of await Promise.all(files.map((file) => request(port, "GET", file)))) statuses.add(got.status);
    }
    await relay;
    for (const status of statuses) assert.ok([200, 404].includes(status), `status ${status}`);
    for (const file of files) assert.equal((await request(port, "GET", file)).status, 200, file);
  });

  test("sends the page's policy with frame-ancestors, and the usual headers", async () => {
    const { port } = await hosted(site);
    const { headers } = await request(port, "GET", "/");
    const policy = headers["content-security-policy"];
    assert.match(policy, /(^|; )frame-ancestors 'self'(;|$)/);
    const own = /<meta http-equiv="Content-Security-Policy" content="([^"]*)">/.exec(readFileSync(join(site, "index.html"), "utf8"))[1];
    assert.ok(policy.startsWith(own), policy);
    assert.equal(headers["x-content-type-options"], "nosniff");
    assert.equal(headers["x-frame-options"], "SAMEORIGIN");
    assert.equal(headers["referrer-policy"], "no-referrer");
  });
});

describe("hosts", () => {
  let browser;
  before(async () => {
    browser = await launch();
  });
  after(() => browser?.close());

  test("another site cannot frame the page", async () => {
    const { url } = await hosted(site);
    // A page on another port (another origin) framing it, and one beside it.
    const framing = createServer((request, response) => {
      response.writeHead(200, { "Content-Type": "text/html" }).end(`<!doctype html><iframe src="${url}#48213"></iframe>`);
    });
    await new Promise((resolve) => framing.listen(0, "127.0.0.1", resolve));
    servers.push(framing);
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(`http://127.0.0.1:${framing.address().port}/`);
    await page.waitForLoadState("load");
    const frame = page.frames()[1];
    const ready = await frame.evaluate(() => document.documentElement.dataset.ready ?? "none").catch(() => "none");
    assert.equal(ready, "none", "framed from another site, the page does not run");
    await context.close();
  });

  for (const [name, start] of Object.entries(engines)) {
    test(`${name}: .wasm sent as application/octet-stream, the page works all the same`, async () => {
      const { url } = await hosted(site, { ".wasm": "application/octet-stream" });
      const b = await start();
      try {
        await b.goto(`${url}#48213`);
        let state;
        for (let i = 0; i < 100; ++i) {
          state = await b.evaluate(() => (document.documentElement.dataset.ready ? "ready" : "") +
            (document.documentElement.dataset.failed ? "failed" : ""));
          if (state) break;
          await new Promise((resolve) => setTimeout(resolve, 100));
        }
        assert.equal(state, "ready");
        assert.equal(await b.evaluate(() => document.title), "PARALINE – exercice n°\u00a048213");
        assert.deepEqual(b.errors, []);
      } finally {
        await b.close();
      }
    });
  }

  test("a page that cannot start says so in one line, in French", async () => {
    const cannotStart = "PARALINE ne peut pas démarrer : essayez de recharger la page, ou d'ouvrir un autre navigateur.";
    // What is missing: the WebAssembly on the host, or WebAssembly in the browser.
    const folder = mkdtempSync(join(scratch, "no-wasm-"));
    cpSync(site, folder, { recursive: true });
    rmSync(join(folder, "paraline.wasm"));
    const cases = [["no paraline.wasm on the host", folder, null],
      ["no WebAssembly in the browser", site, () => delete globalThis.WebAssembly]];
    for (const [what, served, script] of cases) {
      const { url } = await hosted(served);
      const context = await browser.newContext();
      if (script) await context.addInitScript(script);
      const page = await context.newPage();
      await page.goto(`${url}#48213`);
      await page.waitForSelector("html[data-failed]", { state: "attached", timeout: 10000 });
      assert.equal(await page.locator("#problem").innerText(), cannotStart, what);
      assert.ok(await page.locator("#problem").isVisible(), what);
      assert.ok(!(await page.locator("#area").isVisible()), `${what}: no dead controls`);
      await context.close();
    }
  });
});

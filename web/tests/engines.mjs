// Chromium, Firefox and WebKit, from Debian's packages, driven the same small
// way: Chromium through playwright-core, Firefox through puppeteer-core over
// WebDriver BiDi, WebKit through
// WebKitWebDriver (needs a display: the tests run under xvfb-run) with a
// W3C WebDriver client of a few lines. Controls are found by design name.
import { spawn } from "node:child_process";
import { createServer } from "node:net";
import puppeteer from "puppeteer-core";
import { launch } from "./browser.mjs";

// Keys by their DOM names; "Alt+ArrowDown" holds Alt down for the key.
const keys = { Enter: "\uE007", Tab: "\uE004", Backspace: "\uE003", ArrowDown: "\uE015", ArrowUp: "\uE013",
  Escape: "\uE00C", Alt: "\uE00A", Space: " " };

// A page of playwright-core or puppeteer-core, which drive it alike.
function drive(name, browser, page) {
  const errors = [];
  page.on("pageerror", (error) => errors.push(String(error)));
  return {
    name,
    errors,
    goto: (url) => page.goto(url),
    evaluate: (fn) => page.evaluate(fn),
    click: (id) => page.click(`#${id}`),
    type: (text) => page.keyboard.type(text),
    key: async (keys) => {
      const [held, key] = keys.includes("+") ? keys.split("+") : [null, keys];
      if (held) await page.keyboard.down(held);
      await page.keyboard.press(key === "Space" ? " " : key);
      if (held) await page.keyboard.up(held);
    },
    close: () => browser.close(),
  };
}

async function chromium() {
  const browser = await launch();
  return drive("chromium", browser, await browser.newPage({ viewport: { width: 1000, height: 700 } }));
}

async function firefox() {
  const browser = await puppeteer.launch({
    browser: "firefox",
    executablePath: process.env.FIREFOX ?? "/usr/bin/firefox-esr",
    headless: true,
    protocol: "webDriverBiDi",
    extraPrefsFirefox: { "network.proxy.type": 0, "app.update.enabled": false },
  });
  return drive("firefox", browser, await browser.newPage());
}

const freePort = () =>
  new Promise((resolve) => {
    const probe = createServer().listen(0, "127.0.0.1", () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });

async function webkit() {
  const port = await freePort();
  const driver = spawn(process.env.WEBKIT_DRIVER ?? "/usr/bin/WebKitWebDriver", [`--port=${port}`], { stdio: "ignore" });
  const base = `http://127.0.0.1:${port}`;
  const call = async (method, path, body) => {
    for (let attempt = 0; ; ++attempt) {
      try {
        const response = await fetch(`${base}${path}`, { method, headers: { "Content-Type": "application/json" },
          body: body === undefined ? undefined : JSON.stringify(body) });
        const { value } = await response.json();
        if (!response.ok) throw new Error(`${method} ${path}: ${value?.error} ${value?.message}`);
        return value;
      } catch (error) {
        // The driver takes a moment to listen.
        if (attempt > 50 || !String(error.cause ?? "").includes("ECONNREFUSED")) throw error;
        await new Promise((resolve) => setTimeout(resolve, 100));
      }
    }
  };
  const { sessionId } = await call("POST", "/session", { capabilities: { alwaysMatch: {
    browserName: "MiniBrowser",
    "webkitgtk:browserOptions": {
      binary: process.env.MINIBROWSER ?? "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser",
      args: ["--automation"],
    },
  } } });
  const session = (path) => `/session/${sessionId}${path}`;
  const element = async (id) => Object.values(await call("POST", session("/element"), { using: "css selector", value: `#${id}` }))[0];
  const sendKeys = (values, held = []) => call("POST", session("/actions"), { actions: [{ type: "key", id: "keyboard",
    actions: [...held.map((value) => ({ type: "keyDown", value })),
      ...values.flatMap((value) => [{ type: "keyDown", value }, { type: "keyUp", value }]),
      ...held.map((value) => ({ type: "keyUp", value }))] }] });
  return {
    name: "webkit",
    errors: [],
    goto: (url) => call("POST", session("/url"), { url }),
    evaluate: (fn) => call("POST", session("/execute/sync"), { script: `return (${fn})();`, args: [] }),
    click: async (id) => call("POST", session(`/element/${await element(id)}/click`), {}),
    type: (text) => sendKeys([...text]),
    key: (name) => {
      const [held, key] = name.includes("+") ? name.split("+") : [null, name];
      return sendKeys([keys[key]], held ? [keys[held]] : []);
    },
    close: async () => {
      await call("DELETE", session("")).catch(() => {});
      driver.kill();
    },
  };
}

export const engines = { chromium, firefox, webkit };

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
  ArrowLeft: "\uE012", ArrowRight: "\uE014", PageUp: "\uE00E", PageDown: "\uE00F", Escape: "\uE00C", Alt: "\uE00A",
  Shift: "\uE008", Space: " " };

// A page of playwright-core or puppeteer-core, which drive it alike.
// errors: what the page threw; said: the warnings and errors of its console.
function drive(name, browser, page) {
  const errors = [];
  const said = [];
  page.on("pageerror", (error) => errors.push(String(error)));
  page.on("console", (message) => {
    if (["error", "warning", "warn"].includes(message.type())) said.push(message.text());
  });
  return {
    name,
    errors,
    said,
    goto: (url) => page.goto(url),
    evaluate: (fn) => page.evaluate(fn),
    run: (fn, arg) => page.evaluate(fn, arg),
    click: (id) => page.click(`#${id}`),
    dblclick: (id) => (name === "chromium" ? page.dblclick(`#${id}`) : page.click(`#${id}`, { count: 2 })),
    // The wheel turned down over a control.
    wheel: async (id) => {
      await page.hover(`#${id}`);
      await (name === "chromium" ? page.mouse.wheel(0, 120) : page.mouse.wheel({ deltaY: 120 }));
    },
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
  const pointer = async (id, actions) => {
    const origin = { "element-6066-11e4-a52e-4f735466cecf": await element(id) };
    return call("POST", session("/actions"), { actions: [{ type: "pointer", id: "mouse", parameters: { pointerType: "mouse" },
      actions: [{ type: "pointerMove", x: 0, y: 0, origin }, ...actions] }] });
  };
  return {
    name: "webkit",
    errors: [],
    said: [], // its console is out of WebDriver's reach
    goto: (url) => call("POST", session("/url"), { url }),
    evaluate: (fn) => call("POST", session("/execute/sync"), { script: `return (${fn})();`, args: [] }),
    run: (fn, arg) => call("POST", session("/execute/sync"), { script: `return (${fn})(arguments[0]);`, args: [arg] }),
    click: async (id) => call("POST", session(`/element/${await element(id)}/click`), {}),
    dblclick: (id) => pointer(id, [0, 0].flatMap(() => [{ type: "pointerDown", button: 0 }, { type: "pointerUp", button: 0 }])),
    wheel: async (id) => {
      const origin = { "element-6066-11e4-a52e-4f735466cecf": await element(id) };
      return call("POST", session("/actions"), { actions: [{ type: "wheel", id: "wheel",
        actions: [{ type: "scroll", x: 0, y: 0, deltaX: 0, deltaY: 120, origin }] }] });
    },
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

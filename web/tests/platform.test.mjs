// Homework through a learning platform: the package the build writes and
// the one the teacher's form writes, checked against SCORM 1.2's manifest;
// then, in Chromium, Firefox and WebKit, a host page that plays the platform
// with a real SCORM 1.2 run-time (scorm-again), opening the package's launch
// page in a frame as a platform does: a series worked to the end, the page
// closed mid-step and opened again, unreadable data, and a run-time that
// refuses calls.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { createServer } from "node:http";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { unzipSync, zipSync } from "fflate";
import { built, kBravo, launch, open, readFromPage, rightRows, serveSite, sourceRoot } from "./browser.mjs";
import { engines } from "./engines.mjs";
import { makePackage } from "../page/package.js";

const here = join(sourceRoot, "web");
const fieldsOf = { 1: [1, 2, 3, 4, 5, 6], 2: [7, 8, 9, 10], 3: [11, 12, 13, 14, 15, 16, 17, 18, 19, 20],
  4: [21, 22, 23, 24, "Box1"], 5: [25, 26, "Box2"] };
const idOf = (field) => (typeof field === "number" ? `Edit${field}` : field);
const texts = {
  progress: (done, total) => `Devoir : exercice ${done} sur ${total}`,
  seriesDone: "Série terminée : vous pouvez refaire ses exercices, cela ne change plus ce qui a été envoyé.",
  savedWorkUnreadable: "Le travail enregistré n'a pas pu être relu : le devoir reprend au début.",
  seriesUnreadable: "La série donnée par l'enseignant n'a pas pu être lue : voici la série par défaut.",
};

// The manifest read in a browser's XML parser: what SCORM 1.2 requires of it.
function checkManifest(xml, files) {
  const doc = new DOMParser().parseFromString(xml, "application/xml");
  const problems = [];
  const adlcp = "http://www.adlnet.org/xsd/adlcp_rootv1p2";
  const root = doc.documentElement;
  if (doc.getElementsByTagName("parsererror").length) return ["not XML"];
  if (root.localName !== "manifest" || root.namespaceURI !== "http://www.imsproject.org/xsd/imscp_rootv1p1p2") problems.push("root");
  if (!root.getAttribute("identifier")) problems.push("manifest identifier");
  const child = (parent, name) => [...parent.children].filter((c) => c.localName === name);
  const [metadata] = child(root, "metadata");
  if (child(metadata, "schema")[0]?.textContent !== "ADL SCORM") problems.push("schema");
  if (child(metadata, "schemaversion")[0]?.textContent !== "1.2") problems.push("schemaversion");
  const [organizations] = child(root, "organizations");
  const organization = child(organizations, "organization").find((o) => o.getAttribute("identifier") === organizations.getAttribute("default"));
  if (!organization) problems.push("organizations default");
  const items = organization ? child(organization, "item") : [];
  if (items.length !== 1 || !items[0].getAttribute("identifierref")) problems.push("one item with identifierref");
  const resources = child(child(root, "resources")[0], "resource");
  const scos = resources.filter((r) => r.getAttributeNS(adlcp, "scormtype") === "sco");
  if (scos.length !== 1) problems.push("one SCO");
  const sco = resources.find((r) => r.getAttribute("identifier") === items[0]?.getAttribute("identifierref"));
  if (!sco || sco !== scos[0] || sco.getAttribute("type") !== "webcontent" || !sco.getAttribute("href")) problems.push("the item's resource");
  const named = resources.flatMap((r) => child(r, "file").map((f) => f.getAttribute("href")));
  if (!named.includes(sco?.getAttribute("href"))) problems.push("the launch page among the files");
  for (const file of named) if (!files.includes(file)) problems.push(`${file} missing from the zip`);
  const title = child(organization ?? root, "title")[0]?.textContent ?? "";
  return { problems, title, launchData: items[0]?.getElementsByTagNameNS(adlcp, "datafromlms")[0]?.textContent ?? "",
    href: sco?.getAttribute("href") };
}

const unpack = (bytes) => {
  const files = unzipSync(new Uint8Array(bytes));
  return { files, manifest: new TextDecoder().decode(files["imsmanifest.xml"]) };
};

describe("the package", () => {
  let browser;
  let site;
  before(async () => {
    browser = await launch();
    site = await serveSite();
  });
  after(async () => {
    await browser?.close();
    site?.server.close();
  });

  test("the build's default package: a manifest platforms accept, the single file inside", async () => {
    const { files, manifest } = unpack(readFileSync(join(built, "paraline-scorm.zip")));
    const context = await browser.newContext();
    const page = await context.newPage();
    const checked = await page.evaluate(({ check, xml, names }) => new Function(`return (${check})`)()(xml, names),
      { check: checkManifest.toString(), xml: manifest, names: Object.keys(files) });
    await context.close();
    assert.deepEqual(checked.problems, []);
    assert.equal(checked.title, "PARALINE : réciproque du théorème de Thalès");
    assert.equal(checked.launchData, "paraline 1;tirer=5;terminer=3;aide=oui");
    assert.deepEqual(Buffer.from(files[checked.href]), readFileSync(join(built, "paraline.html")));
  });

  test("the teacher's form writes a package of its series; wrong fields are said", async () => {
    // The page's policy refuses injected scripts; the checker is let in here only.
    const { page, context, errors } = await open(browser, `${site.url}#enseignant`, { acceptDownloads: true, bypassCSP: true });
    assert.ok(await page.locator("#platform-form").isVisible());
    await page.addScriptTag({ content: readFileSync(join(here, "node_modules", "axe-core", "axe.min.js"), "utf8") });
    const { violations } = await page.evaluate(() => window.axe.run(document));
    assert.deepEqual(violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(" ")}`), []);
    assert.ok(await page.locator("#area").isHidden());
    assert.match(await page.locator("#platform-privacy").textContent(), /seulement à la plateforme qui l'ouvre/);
    await page.screenshot({ path: "/tmp/platform-form.png", fullPage: true });
    const wrong = [["12 0 7", "3", /^« 0 » n'est pas un numéro d'exercice/],
      ["12 abc", "3", /^« abc » n'est pas un numéro d'exercice/],
      ["", "99", /^Donnez des numéros d'exercice de 1 à 999999, ou un nombre d'exercices de 1 à 30\.$/],
      ["12 7", "0", /^Le nombre d'exercices à terminer va de 1 au nombre d'exercices de la série\.$/]];
    for (const [numbers, required, said] of wrong) {
      await page.fill("#platform-numbers", numbers);
      if (numbers === "") await page.fill("#platform-count", required);
      else await page.fill("#platform-required", required);
      await page.click("#platform-make");
      assert.match(await page.locator("#platform-result").textContent(), said);
    }
    await page.fill("#platform-count", "5");
    await page.fill("#platform-numbers", "48213, 12 7");
    await page.fill("#platform-required", "2");
    await page.uncheck("#platform-help");
    const [download] = await Promise.all([page.waitForEvent("download"), page.click("#platform-make")]);
    const { files, manifest } = unpack(readFileSync(await download.path()));
    const checked = await page.evaluate(({ check, xml, names }) => new Function(`return (${check})`)()(xml, names),
      { check: checkManifest.toString(), xml: manifest, names: Object.keys(files) });
    assert.deepEqual(checked.problems, []);
    assert.equal(checked.launchData, "paraline 1;exercices=48213 12 7;terminer=2;aide=non");
    assert.deepEqual(Buffer.from(files["paraline.html"]), readFileSync(join(built, "paraline.html")));
    assert.match(await page.locator("#platform-result").textContent(), /paraline-devoir\.zip/);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test("the page inside a platform, as a pupil sees it", async () => {
    const host = await serveHost(packageOf("paraline 1;exercices=48213 4 7;terminer=3;aide=oui"));
    const context = await browser.newContext({ viewport: { width: 1040, height: 760 } });
    const page = await context.newPage();
    const errors = [];
    page.on("pageerror", (error) => errors.push(error.message));
    await page.goto(host.url);
    await page.evaluate(() => window.start({}));
    const frame = page.frameLocator("#sco");
    await frame.locator("html[data-ready]").waitFor({ state: "attached" });
    await frame.locator("#indice").click();
    await page.screenshot({ path: "/tmp/platform-host.png" });
    assert.equal(await frame.locator("#platform-status").textContent(), "Devoir : exercice 1 sur 3");
    assert.deepEqual(errors, []);
    await context.close();
    host.server.close();
  });
});

// The platform: a host page with scorm-again's SCORM 1.2 run-time, which
// opens a package's launch page in a frame with the launch data of its
// manifest, records every call, and may refuse them.
const hostPage = `<!doctype html><html lang="fr"><head><meta charset="utf-8"><title>Plateforme</title>
<script src="/scorm12.js"></script></head><body>
<iframe id="sco" title="Devoir" style="width:1000px;height:700px;border:0"></iframe>
<script>
window.log = [];
window.refusing = false;
window.start = async (cmi) => {
  const manifest = new DOMParser().parseFromString(await (await fetch("/pkg/imsmanifest.xml")).text(), "application/xml");
  const adlcp = "http://www.adlnet.org/xsd/adlcp_rootv1p2";
  const data = manifest.getElementsByTagNameNS(adlcp, "datafromlms")[0]?.textContent ?? "";
  const href = [...manifest.getElementsByTagName("resource")].find((r) => r.getAttributeNS(adlcp, "scormtype") === "sco").getAttribute("href");
  const api = new Scorm12API({ autocommit: false, logLevel: 5 });
  api.loadFromJSON({ launch_data: cmi.launch_data ?? data, suspend_data: cmi.suspend_data ?? "", core: { entry: cmi.suspend_data ? "resume" : "ab-initio", lesson_status: cmi.lesson_status ?? "not attempted", student_id: "e1", student_name: "Élève, Une" } });
  for (const name of ["LMSInitialize", "LMSSetValue", "LMSCommit", "LMSFinish"]) {
    const real = api[name].bind(api);
    api[name] = (...args) => {
      if (window.refusing && name !== "LMSInitialize") {
        log.push([name, ...args, "refused"]);
        return "false";
      }
      const result = real(...args);
      log.push([name, ...args, result]);
      return result;
    };
  }
  window.API = api;
  document.getElementById("sco").src = "/pkg/" + href;
};
window.leave = () => { document.getElementById("sco").src = "about:blank"; };
window.cmi = () => JSON.parse(window.API.renderCMIToJSONString()).cmi;
</script></body></html>`;

async function serveHost(packageBytes) {
  const files = unzipSync(new Uint8Array(packageBytes));
  const runtime = readFileSync(join(here, "node_modules", "scorm-again", "dist", "scorm12.min.js"));
  const server = createServer((request, response) => {
    const path = new URL(request.url, "http://127.0.0.1").pathname;
    const type = (name) => ({ html: "text/html; charset=utf-8", js: "text/javascript", xml: "application/xml" })[name.split(".").pop()];
    if (path === "/host.html") return response.writeHead(200, { "Content-Type": type(path) }).end(hostPage);
    if (path === "/scorm12.js") return response.writeHead(200, { "Content-Type": type(path) }).end(runtime);
    const file = path.startsWith("/pkg/") ? files[path.slice(5)] : undefined;
    if (!file) return response.writeHead(404).end();
    return response.writeHead(200, { "Content-Type": type(path) }).end(Buffer.from(file));
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return { server, url: `http://127.0.0.1:${server.address().port}/host.html` };
}

// Three exercises, one parallel; three to finish; help offered.
const series = [48213, 4, 7];
const singleFile = () => readFileSync(join(built, "paraline.html"));
const packageOf = (launchData) => makePackage(zipSync, { title: "Devoir", launchData, html: singleFile() });

for (const [name, start] of Object.entries(engines)) {
  describe(`in a platform, ${name}`, () => {
    let b;
    let host;
    before(async () => {
      host = await serveHost(packageOf(`paraline 1;exercices=${series.join(" ")};terminer=3;aide=oui`));
      b = await start();
    });
    after(async () => {
      await b?.close();
      host?.server.close();
    });

    // Code run in the host page, with d the frame's document.
    const inFrame = (code) => b.evaluate(new Function(`const d = document.getElementById("sco").contentDocument; ${code}`));
    const wait = async (code, what) => {
      for (let i = 0; i < 100; ++i) {
        if (await inFrame(code).catch(() => false)) return;
        await new Promise((resolve) => setTimeout(resolve, 100));
      }
      assert.fail(`${name}: ${what}`);
    };
    const launchSco = async (cmi = {}) => {
      await b.goto(host.url);
      await b.evaluate(new Function(`return window.start(${JSON.stringify(cmi)}).then(() => true);`));
      await wait('return d?.documentElement?.dataset.ready === "true";', "the page in the frame is ready");
    };
    const text = (id) => inFrame(`return d.getElementById(${JSON.stringify(id)}).textContent;`);
    const shown = (id) => inFrame(`const e = d.getElementById(${JSON.stringify(id)}); return !!e && !e.hidden && !e.closest("[hidden]");`);
    const value = (id) => inFrame(`return d.getElementById(${JSON.stringify(id)}).value;`);
    const fill = (id, typed) => inFrame(`const e = d.getElementById(${JSON.stringify(id)}); e.value = ${JSON.stringify(typed)};
      e.dispatchEvent(new d.defaultView.Event("input", { bubbles: true })); return true;`);
    const press = (id) => inFrame(`d.getElementById(${JSON.stringify(id)}).click(); return true;`);
    const read = () => inFrame(`return ((document) => (${readFromPage})())(d);`);
    const number = () => inFrame("return Number(d.location.hash.slice(1));");
    const cmi = () => b.evaluate(() => window.cmi());
    const calls = () => b.evaluate(() => window.log);
    const setValues = async () => (await calls()).filter(([call]) => call === "LMSSetValue");
    // Steps 1 to 5 with the choice before step 5; up to "upTo".
    const work = async (upTo = 5) => {
      const rows = rightRows(await read());
      for (let step = 1; step <= upTo; ++step) {
        if (step === 5) await press(rows.choice);
        for (const [i, field] of fieldsOf[step].entries()) await fill(idOf(field), rows[step][i]);
        await press(`Button${step - 1}`);
      }
      return rows;
    };
    const interactions = (log) => {
      const byIndex = new Map();
      for (const [, element, value, result] of log) {
        const match = /^cmi\.interactions\.(\d+)\.(\w+)$/.exec(element);
        if (!match || result !== "true") continue;
        byIndex.set(+match[1], { ...byIndex.get(+match[1]), [match[2]]: value });
      }
      return [...byIndex.entries()].sort(([a], [c]) => a - c).map(([, i]) => i);
    };
    const noneOverLimits = (log) => {
      for (const [, element, value] of log) {
        if (element === "cmi.suspend_data") assert.ok(value.length <= 4096, `${name}: suspend data of ${value.length}`);
        if (/interactions\.\d+\.(id|student_response)$/.test(element)) assert.ok(value.length <= 255, element);
      }
    };

    test("a series of three exercises worked to the end is reported", async () => {
      await launchSco();
      // No start screen: the series' first exercise, and no question before leaving.
      assert.equal(await number(), series[0]);
      assert.ok(await shown("Edit1"));
      assert.equal(await text("platform-status"), texts.progress(1, 3));
      for (let k = 0; k < 3; ++k) {
        if (k === 2) await press("indice"); // one hint at step 1 of the third
        await work();
        assert.equal(await text("speech"), kBravo);
        assert.equal((await cmi()).core.lesson_status, k < 2 ? "incomplete" : "completed");
        await press("demarrer");
        if (k < 2) {
          assert.equal(await number(), series[k + 1]);
          assert.equal(await text("platform-status"), texts.progress(k + 2, 3));
        }
      }
      assert.equal(await text("platform-status"), texts.seriesDone);
      const state = await cmi();
      assert.equal(state.core.score.raw, "100");
      assert.equal(state.core.score.min, "0");
      assert.equal(state.core.score.max, "100");
      const log = await calls();
      const sent = interactions(log);
      assert.deepEqual(sent.map((i) => i.id), series.map((n) => `exercice-${n}`));
      for (const interaction of sent) {
        assert.equal(interaction.type, "performance");
        assert.equal(interaction.result, "correct");
        assert.match(interaction.latency, /^\d{4}:\d{2}:\d{2}\.\d{2}$/);
      }
      assert.equal(sent[0].student_response, "indices 1:0,2:0,3:0,4:0,choix:0,5:0;correction avant Bravo:non");
      assert.equal(sent[2].student_response, "indices 1:1,2:0,3:0,4:0,choix:0,5:0;correction avant Bravo:non");
      assert.ok(log.some(([call, element, value]) => call === "LMSSetValue" && element === "cmi.core.session_time" && /^\d{4}:\d{2}:\d{2}\.\d{2}$/.test(value)));
      assert.deepEqual(log.filter(([call, element]) => call === "LMSSetValue" && element === "cmi.core.exit").at(-1).slice(1, 3), ["cmi.core.exit", ""]);
      // Worked again, nothing changes what was reported; "Quitter" finishes.
      const before = (await setValues()).length;
      await press("demarrer");
      await work();
      assert.equal((await setValues()).length, before);
      await press("quitter");
      assert.ok((await calls()).some((entry) => entry[0] === "LMSFinish" && entry.at(-1) === "true"));
      noneOverLimits(await calls());
    });

    test("closed at step 3 of the second exercise, opened again where it was, typed answers included", async () => {
      await launchSco();
      await work();
      await press("demarrer");
      const rows = await work(2);
      await fill("Edit11", rows[3][0]);
      await fill("Edit13", "12");
      await b.evaluate(() => window.leave());
      await new Promise((resolve) => setTimeout(resolve, 300));
      const left = await cmi();
      const log = await calls();
      assert.ok(log.some(([call]) => call === "LMSFinish"), `${name}: finished on leaving`);
      assert.equal(left.core.lesson_status, "incomplete");
      assert.equal(left.core.exit, "suspend");
      assert.equal(interactions(log).length, 1);
      // Opened again with what the platform kept.
      await launchSco({ suspend_data: left.suspend_data, lesson_status: "incomplete" });
      assert.equal(await number(), series[1]);
      assert.equal(await text("platform-status"), texts.progress(2, 3));
      assert.ok(await shown("Button2") && !(await shown("Button1")));
      assert.equal(await value("Edit11"), rows[3][0]);
      assert.equal(await value("Edit13"), "12");
      assert.equal(await value("Edit1"), rows[1][0]);
      // The second exercise finished goes in the platform's second interaction.
      for (const [i, field] of fieldsOf[3].entries()) await fill(idOf(field), rows[3][i]);
      await press("Button2");
      for (const step of [4, 5]) {
        if (step === 5) await press(rows.choice);
        for (const [i, field] of fieldsOf[step].entries()) await fill(idOf(field), rows[step][i]);
        await press(`Button${step - 1}`);
      }
      assert.equal(await text("speech"), kBravo);
      const again = (await calls()).filter(([, element]) => String(element).startsWith("cmi.interactions."));
      assert.ok(again.length > 0 && again.every(([, element]) => element.startsWith("cmi.interactions.1.")), JSON.stringify(again));
      assert.equal((await cmi()).core.score.raw, "67");
    });

    test("data that cannot be read gives a fresh start and one line", async () => {
      const cases = [
        [{ suspend_data: "{not json" }, texts.savedWorkUnreadable, series[0]],
        [{ suspend_data: JSON.stringify({ v: 2, n: series, at: 1 }) }, texts.savedWorkUnreadable, series[0]],
        [{ suspend_data: `{"v":1,"n":[48213,4,7],"at":1,"x":"${"a".repeat(4100)}"}` }, texts.savedWorkUnreadable, series[0]],
        [{ suspend_data: JSON.stringify({ v: 1, n: [1, 2, 3], at: 1, done: [], sent: 0, wait: [], w: null, over: false }) },
          texts.savedWorkUnreadable, series[0]],
        [{ launch_data: "paraline 1;exercices=0;terminer=1;aide=oui" }, texts.seriesUnreadable, null],
      ];
      for (const [given, said, first] of cases) {
        await launchSco(given);
        assert.equal(await text("platform-notice"), said, JSON.stringify(given).slice(0, 80));
        if (first) assert.equal(await number(), first);
        assert.equal(await text("platform-status"), texts.progress(1, first ? 3 : 5));
        assert.ok(await shown("Edit1"));
        const kept = (await setValues()).filter(([, element]) => element === "cmi.suspend_data").at(-1)[2];
        assert.equal(JSON.parse(kept).at, 0);
      }
      // Help switched off by the teacher: not offered.
      await launchSco({ launch_data: "paraline 1;tirer=2;terminer=1;aide=non" });
      assert.ok(!(await shown("indice")));
      await work();
      assert.ok(!(await shown("correction")));
    });

    test("a run-time that refuses calls never stops the pupil, and gets them later", async () => {
      await launchSco();
      await b.evaluate(() => {
        window.refusing = true;
      });
      await work();
      assert.equal(await text("speech"), kBravo);
      await press("demarrer");
      assert.equal(await number(), series[1]);
      assert.ok((await calls()).some((call) => call.at(-1) === "refused"));
      await b.evaluate(() => {
        window.refusing = false;
      });
      await work(1); // the next accepted step writes again what was refused
      const state = await cmi();
      assert.equal(state.core.score.raw, "33");
      assert.deepEqual(interactions(await calls()).map((i) => i.id), [`exercice-${series[0]}`]);
      assert.equal(JSON.parse(state.suspend_data).at, 1);
      noneOverLimits(await calls());
    });
  });
}

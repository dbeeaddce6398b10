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
const lengths = JSON.parse(readFileSync(join(sourceRoot, "tests", "lengths_exercises.json"), "utf8"));
const fieldsOf = { 1: [1, 2, 3, 4, 5, 6], 2: [7, 8, 9, 10], 3: [11, 12, 13, 14, 15, 16, 17, 18, 19, 20],
  4: [21, 22, 23, 24, "Box1"], 5: [25, 26, "Box2"] };
const idOf = (field) => (typeof field === "number" ? `Edit${field}` : field);
const texts = {
  progress: (done, total, left) => `Devoir : exercice ${done} sur ${total}, encore ${left} à terminer`,
  seriesDone: "Devoir terminé : vous pouvez encore travailler ses exercices, votre note ne baissera pas.",
  saved: "Travail enregistré sur la plateforme : vous pouvez fermer cette page.",
  notSaving: "La plateforme n'enregistre pas : gardez cette page ouverte et prévenez votre professeur.",
  notOpened: "La plateforme n'a pas ouvert ce devoir : rien ne sera enregistré. Rouvrez l'activité depuis la plateforme.",
  otherTab: "Ce devoir est déjà ouvert dans un autre onglet : continuez-le là-bas.",
  reviewing: "Consultation du devoir : rien de ce que vous faites ici n'est noté.",
  earlyCorrection: "Si vous ouvrez la correction maintenant, cet exercice ne comptera pas pour le devoir.",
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
    assert.equal(checked.title, "PARALINE : théorème de Thalès (5 exercices tirés ; 3 à terminer)");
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
    assert.match(await page.locator("#platform-counts").textContent(), /^Un exercice terminé avec des indices compte ; ouvrir la correction avant «\u00a0Bravo\u00a0!\u00a0» le retire du devoir\.$/);
    // Each refusal says why, marks the field to correct and takes the keyboard to it.
    const wrong = [
      [{ numbers: "12 0 7", count: "", required: "3" }, /^« 0 » n'est pas un numéro d'exercice/, "platform-numbers"],
      [{ numbers: "48213 48213 48213", count: "", required: "1" }, /^Le numéro 48213 est donné deux fois/, "platform-numbers"],
      [{ numbers: "12 7", count: "", required: "5" }, /^Le nombre d'exercices à terminer va de 1 au nombre d'exercices de la série\.$/, "platform-required"],
      [{ numbers: "12 7", count: "4", required: "1" }, /^Donnez des numéros ou un nombre d'exercices tirés, pas les deux\.$/, "platform-count"],
      [{ numbers: "", count: "99", required: "3" }, /^Donnez des numéros d'exercice de 1 à 999999, ou un nombre d'exercices de 1 à 30\.$/, "platform-count"],
    ];
    for (const [fields, said, marked] of wrong) {
      for (const [name, value] of Object.entries(fields)) await page.fill(`#platform-${name}`, value);
      await page.click("#platform-make");
      assert.match(await page.locator("#platform-result").textContent(), said);
      assert.equal(await page.evaluate(() => document.activeElement.id), marked);
      assert.equal(await page.locator(`#${marked}`).getAttribute("aria-invalid"), "true");
    }
    await page.fill("#platform-count", "");
    await page.fill("#platform-numbers", "48213, 12;7");
    await page.fill("#platform-required", "2");
    await page.uncheck("#platform-help");
    const [download] = await Promise.all([page.waitForEvent("download"), page.click("#platform-make")]);
    assert.equal(download.suggestedFilename(), "paraline-devoir-48213-12-7-2-a-terminer.zip");
    const { files, manifest } = unpack(readFileSync(await download.path()));
    const checked = await page.evaluate(({ check, xml, names }) => new Function(`return (${check})`)()(xml, names),
      { check: checkManifest.toString(), xml: manifest, names: Object.keys(files) });
    assert.deepEqual(checked.problems, []);
    assert.equal(checked.launchData, "paraline 1;exercices=paralleles-48213 paralleles-12 paralleles-7;terminer=2;aide=non");
    assert.equal(checked.title, "PARALINE : théorème de Thalès (exercices 48213, 12, 7 ; 2 à terminer)");
    assert.match(manifest, /<manifest identifier="paraline-[0-9a-f]{8}"/);
    assert.doesNotMatch(manifest, /masteryscore/);
    assert.deepEqual(Buffer.from(files["paraline.html"]), readFileSync(join(built, "paraline.html")));
    assert.match(await page.locator("#platform-result").textContent(), /paraline-devoir-48213-12-7-2-a-terminer\.zip/);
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
    assert.equal(await frame.locator("#platform-status").textContent(), texts.progress(1, 3, 3));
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
window.refusingInit = false;
window.start = async (cmi) => {
  const manifest = new DOMParser().parseFromString(await (await fetch("/pkg/imsmanifest.xml")).text(), "application/xml");
  const adlcp = "http://www.adlnet.org/xsd/adlcp_rootv1p2";
  const data = manifest.getElementsByTagNameNS(adlcp, "datafromlms")[0]?.textContent ?? "";
  const href = [...manifest.getElementsByTagName("resource")].find((r) => r.getAttributeNS(adlcp, "scormtype") === "sco").getAttribute("href");
  const api = new Scorm12API({ autocommit: false, logLevel: 5 });
  api.loadFromJSON({ launch_data: cmi.launch_data ?? data, suspend_data: cmi.suspend_data ?? "",
    core: { entry: cmi.suspend_data ? "resume" : "ab-initio", lesson_status: cmi.lesson_status ?? "not attempted",
      lesson_mode: cmi.lesson_mode ?? "normal", credit: cmi.credit ?? "credit", score: { raw: cmi.score ?? "" },
      student_id: "e1", student_name: "Élève, Une" } });
  window.refusingInit = !!cmi.refuseInit;
  for (const name of ["LMSInitialize", "LMSSetValue", "LMSCommit", "LMSFinish"]) {
    const real = api[name].bind(api);
    api[name] = (...args) => {
      if (name === "LMSInitialize" ? window.refusingInit : window.refusing) {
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
    const launchSco = async (cmi = {}, url = host.url) => {
      await b.goto(url);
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

    // Every value written on the way, and the platform's gradebook line:
    // the score and the status never go down, from what it held at launch.
    const neverLower = (log, held = { score: 0, status: 0 }) => {
      const rank = { "not attempted": 0, browsed: 1, incomplete: 2, completed: 3 };
      let { score, status } = held;
      for (const [call, element, value, result] of log) {
        if (call !== "LMSSetValue" || result !== "true") continue;
        if (element === "cmi.core.score.raw") {
          assert.ok(+value >= score, `${name}: score ${value} after ${score}`);
          score = +value;
        }
        if (element === "cmi.core.lesson_status") {
          assert.ok(rank[value] >= status, `${name}: status ${value}`);
          status = rank[value];
        }
      }
    };

    test("a series of three exercises worked to the end is reported", async () => {
      await launchSco();
      // No start screen: the series' first exercise, and no question before leaving.
      assert.equal(await number(), series[0]);
      assert.ok(await shown("Edit1"));
      assert.equal(await text("platform-status"), texts.progress(1, 3, 3));
      for (let k = 0; k < 3; ++k) {
        if (k === 2) await press("indice"); // one hint at step 1 of the third
        await work();
        assert.equal(await text("speech"), kBravo);
        assert.equal((await cmi()).core.lesson_status, k < 2 ? "incomplete" : "completed");
        await press("demarrer");
        if (k < 2) {
          assert.equal(await number(), series[k + 1]);
          assert.equal(await text("platform-status"), texts.progress(k + 2, 3, 2 - k));
        }
      }
      assert.equal(await text("platform-status"), texts.seriesDone);
      const state = await cmi();
      assert.equal(state.core.score.raw, "100");
      assert.equal(state.core.score.min, "0");
      assert.equal(state.core.score.max, "100");
      const log = await calls();
      const sent = interactions(log);
      assert.deepEqual(sent.map((i) => i.id), series.map((n) => `exercice-paralleles-${n}`));
      for (const interaction of sent) {
        assert.equal(interaction.type, "performance");
        assert.equal(interaction.result, "correct");
        assert.match(interaction.latency, /^\d{4}:\d{2}:\d{2}\.\d{2}$/);
      }
      assert.equal(sent[0].student_response, "indices 1:0,2:0,3:0,4:0,choix:0,5:0;correction avant Bravo:non");
      assert.equal(sent[2].student_response, "indices 1:1,2:0,3:0,4:0,choix:0,5:0;correction avant Bravo:non");
      // Worked again, nothing more is reported but the time; "Quitter" finishes and says so.
      const before = interactions(await calls()).length;
      await work();
      assert.equal(interactions(await calls()).length, before);
      await press("quitter");
      assert.ok((await calls()).some((entry) => entry[0] === "LMSFinish" && entry.at(-1) === "true"));
      assert.equal(await text("platform-status"), texts.saved);
      assert.ok(!(await shown("demarrer")), `${name}: no exercise offered after leaving`);
      const times = (await setValues()).filter(([, element]) => element === "cmi.core.session_time");
      assert.ok(times.length > 0 && /^\d{4}:\d{2}:\d{2}\.\d{2}$/.test(times.at(-1)[2]));
      neverLower(await calls());
      noneOverLimits(await calls());
    });

    test("a series of both kinds: each exercise in its kind, each reported by its name", async () => {
      const mixed = await serveHost(packageOf("paraline 1;exercices=48213 longueurs-12;terminer=2;aide=oui"));
      try {
        await launchSco({}, mixed.url);
        await work();
        await press("demarrer");
        await wait('return d.title.startsWith("PARALINE – calcul de longueurs");', "the second kind's exercise");
        assert.ok(await shown("droite1"));
        const exercise = lengths.find((e) => e.number === 12);
        for (let step = 1; step <= 5; ++step) {
          const ids = await inFrame(`return JSON.parse(d.getElementById("paraline-table-longueurs").textContent).controls
            .filter((c) => c.step === ${step} && c.role === "answer").map((c) => c.name);`);
          for (const [i, id] of ids.entries()) await fill(id, exercise.steps[step - 1][i]);
          await press(`valider${step}`);
        }
        assert.equal(await text("speech"), kBravo);
        assert.equal((await cmi()).core.lesson_status, "completed");
        const sent = interactions(await calls());
        assert.deepEqual(sent.map((i) => i.id), ["exercice-paralleles-48213", "exercice-longueurs-12"]);
        assert.equal(sent[1].student_response, "indices 1:0,2:0,3:0,4:0,5:0;correction avant Bravo:non");
        neverLower(await calls());
      } finally {
        mixed.server.close();
      }
    });

    test("closed mid-step and opened again by a platform that hands back no interaction", async () => {
      await launchSco();
      await work();
      await press("demarrer");
      const rows = await work(2);
      await fill("Edit11", rows[3][0]);
      await fill("Edit13", "12");
      await b.evaluate(() => window.leave());
      await wait("return true;", "left");
      const left = await cmi();
      assert.ok((await calls()).some(([call]) => call === "LMSFinish"), `${name}: finished on leaving`);
      assert.equal(left.core.lesson_status, "incomplete");
      assert.equal(left.core.exit, "suspend");
      assert.equal(left.core.score.raw, "33");
      // Opened again with what the platform kept, but its interactions' count at 0.
      await launchSco({ suspend_data: left.suspend_data, lesson_status: "incomplete", score: "33" });
      assert.equal(await number(), series[1]);
      assert.equal(await text("platform-status"), texts.progress(2, 3, 2));
      assert.ok(await shown("Button2") && !(await shown("Button1")));
      assert.equal(await value("Edit11"), rows[3][0]);
      assert.equal(await value("Edit13"), "12");
      assert.equal(await value("Edit1"), rows[1][0]);
      for (const [i, field] of fieldsOf[3].entries()) await fill(idOf(field), rows[3][i]);
      await press("Button2");
      for (const step of [4, 5]) {
        if (step === 5) await press(rows.choice);
        for (const [i, field] of fieldsOf[step].entries()) await fill(idOf(field), rows[step][i]);
        await press(`Button${step - 1}`);
      }
      assert.equal(await text("speech"), kBravo);
      // Written where the platform's count says: taken, not refused.
      const written = (await calls()).filter(([call, element]) => call === "LMSSetValue" && String(element).startsWith("cmi.interactions."));
      assert.ok(written.length === 5 && written.every(([, element, , result]) => element.startsWith("cmi.interactions.0.") && result === "true"),
        JSON.stringify(written));
      assert.equal((await cmi()).core.score.raw, "67");
      neverLower(await calls(), { score: 33, status: 2 });
    });

    test("a completed attempt with saved data that cannot be read keeps its score", async () => {
      const cases = [
        [{ suspend_data: "{not json" }, texts.savedWorkUnreadable],
        [{ suspend_data: `paraline-devoir 9\n${"a".repeat(4100)}` }, texts.savedWorkUnreadable],
        [{ launch_data: "paraline 1;exercices=0;terminer=1;aide=oui" }, texts.seriesUnreadable],
      ];
      for (const [given, said] of cases) {
        await launchSco({ ...given, lesson_status: "completed", score: "67" });
        assert.equal(await text("platform-notice"), said, JSON.stringify(given).slice(0, 80));
        assert.ok(await shown("Edit1"));
        const state = await cmi();
        assert.equal(state.core.lesson_status, "completed");
        assert.equal(state.core.score.raw, "67");
        neverLower(await calls(), { score: 67, status: 3 });
      }
      // Help switched off by the teacher: not offered.
      await launchSco({ launch_data: "paraline 1;tirer=2;terminer=1;aide=non" });
      assert.ok(!(await shown("indice")));
      await work();
      assert.ok(!(await shown("correction")));
    });

    test("review and browse write nothing but the time", async () => {
      for (const [mode, status, left] of [["review", "completed", "completed"], ["browse", "not attempted", "browsed"]]) {
        await launchSco({ lesson_mode: mode, lesson_status: status, score: status === "completed" ? "100" : "" });
        assert.equal(await text("platform-status"), texts.reviewing);
        await work();
        assert.equal(await text("speech"), kBravo);
        const written = (await setValues()).map(([, element]) => element);
        assert.deepEqual([...new Set(written)].sort(), mode === "browse" ? ["cmi.core.lesson_status", "cmi.core.session_time"] : ["cmi.core.session_time"]);
        assert.equal((await cmi()).core.lesson_status, left);
      }
    });

    test("the correction opened before Bravo is asked about, and then does not count", async () => {
      await launchSco();
      for (let i = 0; i < 3; ++i) await press("indice");
      await press("correction");
      await wait('return d.getElementById("abandon")?.open === true;', "the question");
      assert.equal(await text("abandon-question"), texts.earlyCorrection);
      assert.equal(await text("abandon-keep"), "Continuer sans la correction");
      await press("abandon-keep");
      assert.ok(!(await shown("corrige")));
      await press("correction");
      await wait('return d.getElementById("abandon")?.open === true;', "the question again");
      await press("abandon-leave");
      await wait('const e = d.getElementById("corrige"); return !!e && !e.hidden;', "the correction");
      await work();
      const sent = interactions(await calls());
      assert.deepEqual(sent.map((i) => [i.id, i.result]), [[`exercice-paralleles-${series[0]}`, "neutral"]]);
      assert.match(sent[0].student_response, /correction avant Bravo:oui$/);
      assert.equal((await cmi()).core.score.raw, "0");
    });

    test("a run-time that refuses calls is said, and the work reaches it later", async () => {
      await launchSco();
      await b.evaluate(() => {
        window.refusing = true;
      });
      await work();
      assert.equal(await text("speech"), kBravo);
      await wait(`return d.getElementById("platform-warning").textContent === ${JSON.stringify(texts.notSaving)};`, "the warning");
      await press("demarrer");
      assert.equal(await number(), series[1]);
      await b.evaluate(() => {
        window.refusing = false;
      });
      await work(1); // the next accepted step writes again what was refused
      const state = await cmi();
      assert.equal(state.core.score.raw, "33");
      assert.deepEqual(interactions(await calls()).map((i) => i.id), [`exercice-paralleles-${series[0]}`]);
      assert.ok(await inFrame('return d.getElementById("platform-warning").hidden;'));
      // Refused again when leaving: never said to be saved.
      await b.evaluate(() => {
        window.refusing = true;
      });
      await press("quitter");
      assert.notEqual(await text("platform-status"), texts.saved);
      noneOverLimits(await calls());
    });

    test("a platform that does not open the homework: said, and no exercise", async () => {
      await launchSco({ refuseInit: true });
      assert.equal(await text("platform-status"), texts.notOpened);
      assert.ok(!(await shown("Edit1")) && !(await shown("demarrer")));
      await press("demarrer");
      assert.ok(!(await shown("Edit1")));
      assert.deepEqual(await setValues(), []);
    });
  });
}

// A second tab of the same attempt sees the first, and writes nothing.
describe("two tabs of one attempt", () => {
  test("the second says so", async () => {
    const browser = await launch();
    const host = await serveHost(packageOf(`paraline 1;exercices=${series.join(" ")};terminer=3;aide=oui`));
    const context = await browser.newContext();
    const open = async () => {
      const page = await context.newPage();
      await page.goto(host.url);
      await page.evaluate(() => window.start({}));
      await page.frameLocator("#sco").locator("html[data-ready]").waitFor({ state: "attached" });
      return page;
    };
    const first = await open();
    const second = await open();
    const frame = second.frameLocator("#sco");
    assert.equal(await frame.locator("#platform-status").textContent(), texts.otherTab);
    assert.ok(await frame.locator("#Edit1").isHidden());
    assert.deepEqual(await second.evaluate(() => window.log.filter(([call]) => call === "LMSSetValue" || call === "LMSFinish")), []);
    assert.equal(await first.frameLocator("#sco").locator("#platform-status").textContent(), texts.progress(1, 3, 3));
    await context.close();
    await browser.close();
    host.server.close();
  });
});

// The page in Chromium, Firefox and WebKit (the engine of every browser on
// iPads and iPhones), from Debian's packages: whole exercises by mouse and by
// keyboard, the lists typed, stepped and picked, numbered and malformed
// addresses, the single file from disk, and the served page with its service
// worker.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { pathToFileURL } from "node:url";
import { built, kBravo, kGoOn, readFromPage, rightRows, serveSite, sourceRoot } from "./browser.mjs";
import { engines } from "./engines.mjs";

const table = JSON.parse(readFileSync(join(sourceRoot, "tests", "numbered_exercises.json"), "utf8"));
const lengths = JSON.parse(readFileSync(join(sourceRoot, "tests", "lengths_exercises.json"), "utf8"));
const fieldsOf = { 1: [1, 2, 3, 4, 5, 6], 2: [7, 8, 9, 10], 3: [11, 12, 13, 14, 15, 16, 17, 18, 19, 20],
  4: [21, 22, 23, 24, "Box1"], 5: [25, 26, "Box2"] };
const idOf = (field) => (typeof field === "number" ? `Edit${field}` : field);

for (const [name, start] of Object.entries(engines)) {
  describe(name, () => {
    let b;
    let site;
    before(async () => {
      site = await serveSite();
      b = await start();
    });
    after(async () => {
      await b?.close();
      site?.server.close();
    });

    const open = async (url) => {
      await b.goto(url);
      for (let i = 0; i < 100 && !(await b.evaluate(() => document.documentElement.dataset.ready === "true")); ++i) {
        await new Promise((resolve) => setTimeout(resolve, 100));
      }
      assert.ok(await b.evaluate(() => document.documentElement.dataset.ready === "true"), `${url} is ready`);
    };
    const speech = () => b.evaluate(() => document.getElementById("speech").textContent);
    const focused = () => b.evaluate(() => document.activeElement?.id ?? "");

    // Every step by mouse: a click in each field, typing, a click on "valider".
    const byMouse = async () => {
      const rows = rightRows(await b.evaluate(readFromPage));
      for (let step = 1; step <= 5; ++step) {
        if (step === 5) await b.click(rows.choice);
        for (const [i, field] of fieldsOf[step].entries()) {
          await b.click(idOf(field));
          await b.type(rows[step][i]);
        }
        await b.click(`Button${step - 1}`);
      }
      assert.equal(await speech(), kBravo);
    };

    test("a whole exercise by mouse, the lower half of a numerator included", async () => {
      await open(`${site.url}#48213`);
      await b.click("Button0");
      assert.equal(await speech(), "Non, les points ne sont pas corrects.");
      await byMouse();
      assert.deepEqual(b.errors, []);
    });

    // A pupil's slips: typing from a hint, quick taps on "Un indice", the
    // correction opened and closed again, an answer right but for its capitals.
    test("a hint stays while it is typed; quick taps never open the correction", async () => {
      // Another exercise first: the last test may have left 48213 finished.
      await open(`${site.url}#1`);
      await open(`${site.url}#48213`);
      await b.click("Edit1");
      await b.click("indice");
      const hint = await speech();
      assert.match(hint, /^Cherchez le point commun/);
      assert.equal(await focused(), "Edit1", `${name}: the keyboard stays in the answer`);
      await b.type("d");
      assert.equal(await speech(), hint);
      await b.click("Button0");
      assert.equal(await speech(), "Non, les points ne sont pas corrects.");
      assert.equal(await b.evaluate(() => document.getElementById("Edit1-note")?.textContent ?? ""), "");
      // Right but for the capitals: said beside the answer.
      const rows = rightRows(await b.evaluate(readFromPage));
      for (const [i, field] of fieldsOf[1].entries()) {
        await b.click(idOf(field));
        await b.run((id) => {
          document.getElementById(id).value = "";
        }, idOf(field));
        await b.type(rows[1][i].toLowerCase());
      }
      assert.equal(await speech(), hint, `${name}: the hint comes back as the pupil types`);
      await b.click("Button0");
      assert.equal(await b.evaluate(() => document.getElementById("Edit1-note")?.textContent), `En majuscules : ${rows[1][0]}`);
      assert.match(await b.evaluate(() => document.getElementById("Edit1").getAttribute("aria-describedby")), /Edit1-note/);
      // Four quick taps where "Un indice" is: three levels, then the last again.
      for (let i = 0; i < 4; ++i) await b.click("indice");
      assert.ok(await b.evaluate(() => document.getElementById("corrige").hidden), `${name}: no correction by a stray tap`);
      await b.click("correction");
      assert.ok(await b.evaluate(() => !document.getElementById("corrige").hidden));
      assert.equal(await b.evaluate(() => document.getElementById("correction").textContent), "Masquer la correction");
      await b.click("correction");
      assert.ok(await b.evaluate(() => document.getElementById("corrige").hidden));
      // Left as a pupil leaves it, the typed work abandoned when asked.
      await b.click("quitter");
      await b.click("abandon-leave");
      assert.ok(await b.evaluate(() => document.getElementById("Edit1").hidden));
      assert.deepEqual(b.errors, []);
    });

    // The second kind through its own address: its controls in place of the
    // first kind's, worked by keyboard (Return going on to what is empty,
    // then validating) and by pointer, the lists picked from their items; a
    // hint, the correction, a new exercise of the same kind, and back.
    test("computing lengths: a whole exercise by keyboard and pointer, a hint, the correction", async () => {
      const exercise = lengths.find((e) => e.number === 12);
      await open(`${site.url}#1`);
      await open(`${site.url}#longueurs-12`);
      for (let i = 0; i < 100 && !(await b.evaluate(() => document.title.endsWith("12"))); ++i) {
        await new Promise((resolve) => setTimeout(resolve, 50));
      }
      assert.equal(await b.evaluate(() => document.title), "PARALINE – calcul de longueurs – exercice n°\u00a012");
      assert.ok(await b.evaluate(() => document.getElementById("Edit1") === null), `${name}: the first kind's controls are away`);
      const answersOf = (step) => b.run((s) => JSON.parse(document.getElementById("paraline-table-longueurs").textContent)
        .controls.filter((c) => c.step === s && c.role === "answer").map((c) => ({ id: c.name, list: c.widget === "list", items: c.items })), step);
      const pick = async (answer, text) => {
        await b.click(answer.id);
        await b.click(`${answer.id}-item-${answer.items.indexOf(text)}`);
      };
      for (let step = 1; step <= 5; ++step) {
        const answers = await answersOf(step);
        const texts = exercise.steps[step - 1];
        if (step === 3) {
          await b.click("indice");
          assert.match(await speech(), /^Remplacez chaque longueur donnée par sa valeur/);
        }
        if (step % 2 === 1 && step < 4) {
          // By keyboard from the first answer, where the session put it.
          assert.equal(await focused(), answers[0].id);
          for (const text of texts) {
            await b.type(text);
            await b.key("Enter");
          }
        } else {
          for (const [i, answer] of answers.entries()) {
            if (answer.list) {
              await pick(answer, texts[i]);
            } else {
              await b.click(answer.id);
              await b.type(texts[i]);
            }
          }
          await b.click(`valider${step}`);
        }
        assert.equal(await speech(), step === 5 ? kBravo : kGoOn, `${name}, step ${step}`);
      }
      await b.click("correction");
      assert.ok((await b.evaluate(() => document.getElementById("corrige").textContent))
        .includes("DH = 6,8 × 15,8 / 17,3 = 107,44 / 17,3 ≈ 6,2 cm."));
      await b.click("demarrer");
      assert.match(await b.evaluate(() => document.title), /^PARALINE – calcul de longueurs – exercice n°/);
      await open(`${site.url}#48213`);
      for (let i = 0; i < 100 && !(await b.evaluate(() => document.title.endsWith("48213"))); ++i) {
        await new Promise((resolve) => setTimeout(resolve, 50));
      }
      assert.ok(await b.evaluate(() => !document.getElementById("Edit1").hidden && document.getElementById("droite1") === null));
      assert.deepEqual(b.errors, []);
    });

    test("a test without help offers none, from one exercise to the next", async () => {
      await open(`${site.url}#1`);
      await open(`${site.url}#48213-sans-aide`);
      // The address is read once the page hears of its change.
      for (let i = 0; i < 100 && !(await b.evaluate(() => document.title.endsWith("48213"))); ++i) {
        await new Promise((resolve) => setTimeout(resolve, 50));
      }
      const none = () => b.evaluate(() => ["indice", "correction"].every((id) => document.getElementById(id).hidden)
        && (document.querySelector(".teacher-footer")?.hidden ?? true) && location.hash.endsWith("-sans-aide"));
      assert.ok(await none(), `${name}: no help`);
      await b.click("demarrer");
      assert.ok(await none(), `${name}: still none`);
      assert.deepEqual(b.errors, []);
    });

    test("a whole exercise by keyboard", async () => {
      await open(`${site.url}#1`);
      await open(`${site.url}#48213`);
      assert.equal(await focused(), "Edit1");
      const rows = rightRows(await b.evaluate(readFromPage));
      for (let step = 1; step <= 5; ++step) {
        if (step === 5) {
          assert.equal(await focused(), "RadioButton1");
          if (rows.choice === "RadioButton2") await b.key("ArrowDown");
          await b.key("Space");
          assert.equal(await speech(), kGoOn);
        }
        for (const [i, text] of rows[step].entries()) {
          if (i > 0) await b.key("Tab");
          await b.type(text);
        }
        // Enter in the row's last field validates the step, in one press.
        await b.key("Enter");
      }
      assert.equal(await speech(), kBravo);
      assert.equal(await focused(), "demarrer");
    });

    // What the last hint says to type, in order: the names, numbers and lines;
    // the sign between the two ratios; the item or choice quoted.
    const toType = (hint) => ({
      words: [...hint.matchAll(/\([A-Z]{2}\)|\b[A-Z]{1,2}\b|\d+/g)].map((match) => match[0]),
      sign: hint.match(/[=≠]/)?.[0],
      quoted: hint.match(/«\u00a0(.+?)\u00a0»/)?.[1],
    });

    test("a pupil who knows nothing reaches Bravo with the hints alone, then reads the correction", async () => {
      await open(`${site.url}#1`);
      await open(`${site.url}#48213`);
      for (const stage of [1, 2, 3, 4, "choice", 5]) {
        const hints = [];
        for (let level = 1; level <= 3; ++level) {
          await b.click("indice");
          hints.push(await speech());
        }
        assert.equal(new Set(hints).size, 3, `three different hints for ${stage}`);
        const { words, sign, quoted } = toType(hints[2]);
        if (stage === "choice") {
          const choice = await b.evaluate(() => [...document.querySelectorAll(".choice")]
            .find((label) => !label.hidden && label.textContent === document.getElementById("speech").textContent.match(/«\u00a0(.+?)\u00a0»/)[1])
            ?.dataset.of);
          assert.ok(choice, quoted);
          await b.click(choice);
          continue;
        }
        const fields = fieldsOf[stage].filter((field) => typeof field === "number");
        assert.equal(words.length, fields.length, hints[2]);
        for (const [i, field] of fields.entries()) {
          await b.click(idOf(field));
          await b.type(words[i]);
        }
        if (stage === 4) {
          await b.click("Box1");
          await b.type(sign);
        }
        if (stage === 5) {
          await b.click("Box2");
          await b.type(quoted);
        }
        await b.click(`Button${stage - 1}`);
      }
      assert.equal(await speech(), kBravo);
      await b.click("correction");
      const shown = await b.evaluate(() => {
        const panel = document.getElementById("corrige");
        return { hidden: panel.hidden, heading: panel.querySelector("h2").textContent, lines: panel.querySelectorAll("p").length,
          focused: document.activeElement?.id };
      });
      assert.deepEqual(shown, { hidden: false, heading: "Correction de l'exercice n°\u00a048213", lines: 7, focused: "corrige" });
      assert.deepEqual(b.errors, []);
    });

    // Each list's text, whether its popup is open, and how many items it shows.
    const lists = () => b.evaluate(() => ["Box1", "Box2"].map((id) => {
      const box = document.getElementById(id);
      const popup = document.getElementById(`${id}-items`);
      const shown = [...popup.children].filter((item) => item.getClientRects().length > 0);
      return [box.value, box.getAttribute("aria-expanded"), shown.length];
    }));
    const kMismatch = "La réponse n'est pas cohérente avec le résultat de la comparaison.";

    test("the lists: all their items whatever they hold, picked, stepped and typed", async () => {
      await open(`${site.url}#1`);
      await open(`${site.url}#48213`);
      const rows = rightRows(await b.evaluate(readFromPage));
      const [rightSign, rightWord] = [rows[4][4], rows[5][2]];
      const signs = ["=", "≠"];
      const wrong = signs.find((sign) => sign !== rightSign);
      for (let step = 1; step <= 4; ++step) {
        for (const [i, field] of fieldsOf[step].entries()) {
          if (typeof field !== "number") continue;
          await b.click(idOf(field));
          await b.type(rows[step][i]);
        }
        if (step < 4) await b.click(`Button${step - 1}`);
      }
      // A click opens the list; an item is picked by a click.
      await b.click("Box1");
      assert.deepEqual((await lists())[0], ["", "true", 2]);
      await b.click(`Box1-item-${signs.indexOf(wrong)}`);
      assert.deepEqual((await lists())[0], [wrong, "false", 0]);
      // Holding an item, it still shows them all.
      await b.click("Box1");
      assert.deepEqual((await lists())[0], [wrong, "true", 2]);
      await b.key("Escape");
      // Closed, Up and Down step through the items and stop at the ends.
      for (const key of ["ArrowUp", "ArrowUp", "ArrowDown", "ArrowDown", "ArrowDown"]) await b.key(key);
      assert.deepEqual((await lists())[0], ["≠", "false", 0]);
      if (rightSign === "=") await b.key("ArrowUp");
      // Return validates at once.
      await b.key("Enter");
      assert.equal(await speech(), "Bien. Sélectionnez la bonne affirmation.");
      await b.click(rows.choice);
      await b.click("Edit25");
      await b.type(rows[5][0]);
      await b.click("Edit26");
      await b.type(rows[5][1]);
      // Typed text is not completed; in capitals, it is the item.
      await b.click("Box2");
      await b.type(rightWord[0]);
      assert.deepEqual((await lists())[1], [rightWord[0], "false", 0]);
      await b.key("Enter");
      assert.equal(await speech(), kMismatch);
      await b.key("Backspace");
      await b.type(rightWord.toUpperCase());
      assert.deepEqual((await lists())[1], [rightWord, "false", 0]);
      // Alt+Down opens it on its item; Return there picks the item shown.
      await b.key("Alt+ArrowDown");
      assert.deepEqual((await lists())[1], [rightWord, "true", 2]);
      await b.key("ArrowDown");
      await b.key("ArrowUp");
      await b.key("Enter");
      assert.deepEqual((await lists())[1], ["sont", "false", 0]);
      if (rightWord !== "sont") {
        await b.key("ArrowDown");
        assert.equal(await speech(), "");
      }
      await b.key("Enter");
      assert.equal(await speech(), kBravo);
      assert.deepEqual(b.errors, []);
    });

    test("numbered exercises, as on the desktop", async () => {
      for (const expected of table) {
        await open(`${site.url}#${expected.number}`);
        assert.equal(await b.evaluate(() => document.title), expected.title);
        assert.equal((await b.evaluate(readFromPage)).p.join(""), expected.letters);
      }
    });

    test("a malformed address is said plainly, and the page works", async () => {
      for (const bad of ["%", "48213%", "abc"]) {
        await open(`${site.url}#${bad}`);
        const problem = await b.evaluate(() => [!document.getElementById("problem").hidden,
          document.getElementById("problem").textContent]);
        assert.ok(problem[0], bad);
        assert.match(problem[1], /n'est pas un numéro d'exercice/);
        await b.click("demarrer");
        assert.equal(await focused(), "Edit1");
        assert.ok(await b.evaluate(() => document.getElementById("problem").hidden), `${bad}: the banner goes`);
      }
    });

    test("the single file from disk", async () => {
      await open(`${pathToFileURL(join(built, "paraline.html")).href}#48213`);
      await byMouse();
    });

    test("the served page starts its service worker without error", async () => {
      await open(`${site.url}#48213`);
      const worker = await b.evaluate(() => {
        if (!("serviceWorker" in navigator)) return "none";
        return Promise.race([navigator.serviceWorker.ready.then(() => "ready"),
          new Promise((resolve) => setTimeout(() => resolve("not ready"), 10000))]);
      });
      assert.ok(["ready", "none"].includes(worker), worker);
      assert.deepEqual(b.errors, []);
    });
  });
}

// The keys, the wheel and the mouse do in the page what they do in the window,
// in Chromium, Firefox and WebKit: the table every face is held to
// (tests/keys.json), then "Quitter", which asks before typed answers go.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { serveSite, sourceRoot } from "./browser.mjs";
import { engines } from "./engines.mjs";

const table = JSON.parse(readFileSync(join(sourceRoot, "tests", "keys.json"), "utf8"));
// A setup's lines, the setups it names expanded.
const expand = (lines) => lines.flatMap((line) => (table.setups[line] ? expand(table.setups[line]) : [line]));

// Run in the page: the setup's lines, as the pupil's typing, clicks and choices.
function setUp(lines) {
  for (const line of lines) {
    const [verb, name, ...words] = line.split(" ");
    const control = document.getElementById(name);
    if (verb === "edit") {
      control.value = words.join(" ");
      control.dispatchEvent(new Event("input", { bubbles: true }));
    } else {
      control.click();
    }
  }
}

// Run in the page: what the table's rows look at.
function state() {
  const active = document.activeElement;
  const answers = Object.fromEntries([...document.querySelectorAll('main input[type="text"]')].map((input) => [input.id, input.value]));
  const question = document.getElementById("abandon");
  return {
    focus: active?.id ?? "",
    answers,
    speech: document.getElementById("speech").textContent.trim(),
    chosen: [...document.querySelectorAll('input[type="radio"]')].find((radio) => radio.checked)?.id ?? "",
    selected: active?.selectionStart !== active?.selectionEnd,
    atEnd: active?.selectionEnd === active?.value?.length,
    asking: Boolean(question?.open),
    question: question ? [question.querySelector("p").textContent, ...[...question.querySelectorAll("button")].map((b) => b.textContent)] : [],
    started: document.getElementById("Edit1").hidden && location.hash === "",
  };
}

for (const [name, start] of Object.entries(engines)) {
  describe(name, () => {
    let b;
    let site;
    before(async () => {
      site = await serveSite();
      b = await start();
      await b.goto(`${site.url}#${table.exercise}`);
      for (let i = 0; i < 100 && !(await b.evaluate(() => document.documentElement.dataset.ready === "true")); ++i) {
        await new Promise((resolve) => setTimeout(resolve, 100));
      }
    });
    after(async () => {
      await b?.close();
      site?.server.close();
    });

    // The exercise anew, with nothing typed: back to the start (abandoning
    // the typed one when asked), then the table's by its address, which
    // asks nothing over no answers.
    const fresh = async () => {
      await b.run((number) => {
        const abandon = () => {
          if (document.getElementById("abandon")?.open) document.getElementById("abandon-leave").click();
        };
        abandon(); // a question left open
        document.getElementById("quitter").click();
        abandon();
        location.hash = `#${number}`;
      }, table.exercise);
      for (let i = 0; i < 200; ++i) {
        if (await b.run((number) => document.title.endsWith(String(number)), table.exercise)) return;
        await new Promise((resolve) => setTimeout(resolve, 50));
      }
      assert.fail(`exercise ${table.exercise} opens`);
    };

    for (const row of table.rows) {
      test(row.row, async () => {
        await fresh();
        await b.run(setUp, expand(row.setup));
        if (row.key === "Wheel") {
          await b.wheel(row.at);
        } else if (row.key === "DoubleClick") {
          await b.dblclick(row.at);
        } else {
          await b.run((id) => document.getElementById(id).focus(), row.at);
          await b.key(row.key);
        }
        const now = await b.evaluate(state);
        const { then } = row;
        if ("focus" in then) assert.equal(now.focus, then.focus, "focus");
        for (const [id, text] of Object.entries(then.answers ?? {})) assert.equal(now.answers[id], text, id);
        if ("speech" in then) assert.equal(now.speech, then.speech, "speech");
        if ("chosen" in then) assert.equal(now.chosen, then.chosen, "chosen");
        if ("selected" in then) {
          assert.equal(now.selected, then.selected, "selected");
          assert.ok(now.atEnd, "the cursor at the end");
        }
        assert.deepEqual(b.errors, []);
      });
    }

    // What the pupil answers the question: a button by its id, or a key.
    const answers = [
      { by: "Escape", kept: true },
      { by: "Enter", kept: true },
      { by: "abandon-keep", kept: true },
      { by: "abandon-leave", kept: false },
    ];
    for (const { by, kept } of answers) {
      test(`Quitter over typed answers asks; ${by} ${kept ? "keeps the exercise" : "leaves it"}`, async () => {
        await fresh();
        await b.run(setUp, ["edit Edit3 Q"]);
        await b.click("quitter");
        let now = await b.evaluate(state);
        assert.ok(now.asking, "the question shows");
        assert.deepEqual(now.question, ["Abandonner l'exercice en cours ?", "Continuer l'exercice", "Abandonner"]);
        assert.equal(now.focus, "abandon-keep", "the keyboard starts on the answer that keeps the exercise");
        assert.equal(now.answers.Edit3, "Q");
        if (by.startsWith("abandon")) await b.click(by);
        else await b.key(by);
        now = await b.evaluate(state);
        assert.equal(now.asking, false);
        if (kept) {
          assert.equal(now.answers.Edit3, "Q");
          assert.equal(now.focus, "quitter");
          assert.equal(now.started, false);
        } else {
          assert.ok(now.started, "back at the start, the address naming no exercise");
          assert.equal(now.answers.Edit3, "");
          assert.equal(now.focus, "demarrer");
        }
        assert.deepEqual(b.errors, []);
        assert.deepEqual(b.said.filter((text) => /close/i.test(text)), []);
      });
    }

    test("Quitter with nothing typed goes back to the start at once", async () => {
      await fresh();
      await b.click("quitter");
      const now = await b.evaluate(state);
      assert.equal(now.asking, false);
      assert.ok(now.started);
      assert.equal(now.focus, "demarrer");
      assert.deepEqual(b.said.filter((text) => /close/i.test(text)), []);
    });
  });
}

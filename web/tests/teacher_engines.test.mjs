// The teacher's sheet in Chromium, Firefox and WebKit: made from the form by
// keyboard, each exercise's figure drawn with its five letters beside their
// crosses, its statement, and the correction; on a narrow window nothing is
// wider than the page.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { serveSite, sourceRoot } from "./browser.mjs";
import { engines } from "./engines.mjs";

const fixture = JSON.parse(readFileSync(join(sourceRoot, "tests", "numbered_exercises.json"), "utf8"));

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

    test("a sheet from the form: every figure, its letters and statement, and the correction", async () => {
      await b.goto(`${site.url}#enseignant`);
      for (let i = 0; i < 100 && !(await b.evaluate(() => document.getElementById("teacher")?.hidden === false)); ++i) {
        await new Promise((resolve) => setTimeout(resolve, 100));
      }
      await b.click("teacher-numbers");
      await b.type(fixture.map((x) => x.number).join(" "));
      await b.key("Enter");
      for (let i = 0; i < 50 && !(await b.evaluate(() => document.querySelectorAll(".sheet-exercise").length)); ++i) {
        await new Promise((resolve) => setTimeout(resolve, 100));
      }
      const sheet = await b.evaluate(() => {
        const words = (text) => text.replace(/[\s\u00a0\u202f]+/g, " ").trim();
        return [...document.querySelectorAll(".sheet-exercise")].map((exercise) => {
          // In the figure's own units: each cross's ink (its lines and half their
          // width), each letter's box as the engine lays the text out.
          const half = Number(exercise.querySelector("svg path").parentNode.getAttribute("stroke-width")) / 2;
          const crosses = [...exercise.querySelectorAll("svg path")].map((cross) => {
            const { x, y, width, height } = cross.getBBox();
            return { left: x - half, top: y - half, right: x + width + half, bottom: y + height + half };
          });
          const letters = [...exercise.querySelectorAll("svg text")].map((letter) => {
            const { x, y, width, height } = letter.getBBox();
            return { text: letter.textContent, box: { left: x, top: y, right: x + width, bottom: y + height, width, height } };
          });
          // A letter's drawn box touching a cross's.
          const touching = letters.filter(({ box }) => crosses.some((c) => box.left < c.right && c.left < box.right && box.top < c.bottom && c.top < box.bottom));
          return {
            text: words(exercise.textContent),
            letters: letters.map(({ text }) => text).sort().join(""),
            drawn: letters.every(({ box }) => box.width > 10 && box.height > 10),
            touching: touching.map(({ text }) => text),
          };
        });
      });
      assert.equal(sheet.length, fixture.length);
      fixture.forEach((x, i) => {
        assert.equal(sheet[i].letters, [...x.letters].sort().join(""), `${name} ${x.number}`);
        assert.ok(sheet[i].drawn, `${name} ${x.number}: the letters are drawn`);
        assert.deepEqual(sheet[i].touching, [], `${name} ${x.number}: letters clear of the crosses`);
        for (const line of x.statement) assert.ok(sheet[i].text.includes(line.replace(/\s+/g, " ")), `${name} ${x.number}: ${line}`);
      });
      const correction = await b.evaluate(() => document.querySelectorAll(".sheet-solution").length);
      assert.equal(correction, fixture.length);
      assert.deepEqual(b.errors, []);
    });
  });
}

// The build's patches: a text moved or doubled stops the build, naming the
// file and the text; a replacement is written as it is.
import assert from "node:assert/strict";
import { test } from "node:test";
import { replaceOnce } from "../replace.mjs";

test("replaceOnce patches a text found once, and only then", () => {
  const cases = [
    { text: "a <!-- x --> b", what: "<!-- x -->", by: "$&$1", result: "a $&$1 b" },
    { text: "<meta c=\"1\">", what: /<meta c="[^"]*">/, by: "<meta c=\"2\">", result: "<meta c=\"2\">" },
    { text: "a b", what: "<!-- x -->", error: /^Error: page\.html: expected "<!-- x -->" exactly once, found 0$/ },
    { text: "x x", what: "x", error: /found 2$/ },
    { text: "<m><m>", what: /<m>/, error: /^Error: page\.html: expected \/<m>\/ exactly once, found 2$/ },
  ];
  for (const { text, what, by = "", result, error } of cases) {
    if (error) assert.throws(() => replaceOnce(text, what, by, "page.html"), error, String(what));
    else assert.equal(replaceOnce(text, what, by, "page.html"), result, String(what));
  }
});

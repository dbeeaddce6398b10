// The page's controls as markup, written into the page when it is built, from
// the session's table: each control with its design name as its id, grouped
// as the pupil reads them (the commands, the figure, the statement, the
// mascot, each step's row), each answer field saying what it takes; and the
// style that puts each one at its design place. A phone then has nothing to
// build before the first exercise shows. Only build.mjs runs this; the page
// finds its controls by id (controls.js). The groups, fractions and line
// breaks are for the layouts; they decide nothing.

// What a phone's keyboard offers for what a field takes.
const keyboards = {
  point: { inputmode: "text", autocapitalize: "characters" },
  segment: { inputmode: "text", autocapitalize: "characters" },
  line: { inputmode: "text", autocapitalize: "characters" },
  number: { inputmode: "numeric", autocapitalize: "off" },
  decimal: { inputmode: "decimal", autocapitalize: "off" },
  "length-or-name": { inputmode: "text", autocapitalize: "characters" },
  // A list's items are what a finger picks, as in a phone's own lists: no
  // keyboard rises to hide them (a hardware keyboard still types).
  item: { inputmode: "none", autocapitalize: "off" },
};

const escape = (text) =>
  String(text).replace(/[&<>"]/g, (c) => ({ "&": "&amp;", "<": "&lt;", ">": "&gt;", '"': "&quot;" })[c]);
// Attributes given as a map; null and false leave one out, true writes its name.
const attributes = (map) =>
  Object.entries(map)
    .filter(([, value]) => value !== null && value !== false && value !== undefined)
    .map(([name, value]) => (value === true ? ` ${name}` : ` ${name}="${escape(value)}"`))
    .join("");
const element = (name, map, content = "") => `<${name}${attributes(map)}>${content}</${name}>`;
const single = (name, map) => `<${name}${attributes(map)}>`;

// Where a control's place is written: the element that stands for it.
const stands = (control) => (["choice", "list"].includes(control.widget) ? `[data-of="${control.name}"]` : `#${control.name}`);

// The mascot's face from the core's geometry, as SVG, in a box about it.
function mascotFace(m) {
  const xs = m.face.map((p) => p.x);
  const ys = m.face.map((p) => p.y);
  const pad = m.lineWidth;
  const box = [Math.min(...xs) - pad, Math.min(...ys) - pad, Math.max(...xs) - Math.min(...xs) + 2 * pad,
    Math.max(...ys) - Math.min(...ys) + 2 * pad];
  // The smile: from its start angle to its end, counter-clockwise with y up.
  const cx = m.smileCorner.x + m.smileWidth / 2;
  const cy = m.smileCorner.y + m.smileHeight / 2;
  const rx = m.smileWidth / 2;
  const ry = m.smileHeight / 2;
  const point = (degrees) => {
    const a = (degrees * Math.PI) / 180;
    return `${(cx + rx * Math.cos(a)).toFixed(2)} ${(cy - ry * Math.sin(a)).toFixed(2)}`;
  };
  const large = m.smileSpan > 180 ? 1 : 0;
  const smile = `M${point(m.smileStart)}A${rx} ${ry} 0 ${large} 0 ${point(m.smileStart + m.smileSpan)}`;
  const triangle = `M${m.face.map((p) => `${p.x} ${p.y}`).join("L")}Z`;
  const eyes = m.eyes.map((p) => `<circle cx="${p.x}" cy="${p.y}" r="${m.eyeRadius}"/>`).join("");
  return `<svg class="mascot-face" aria-hidden="true" focusable="false" viewBox="${box.join(" ")}">` +
    `<g fill="none" stroke="currentColor" stroke-width="${m.lineWidth}" stroke-linejoin="round">` +
    `<path d="${triangle}"/><path d="${smile}"/></g><g fill="currentColor">${eyes}</g></svg>`;
}

function controlMarkup(control, table, pictures) {
  const { width, fontPixels } = control.design;
  const placed = [width ? "sized" : null, fontPixels ? "own-font" : null];
  const classes = (...names) => [...names, ...placed].filter(Boolean).join(" ") || null;
  // Until the session's first screen, only what always shows is there.
  const hidden = control.shows !== "always";
  switch (control.widget) {
    case "picture": {
      // Lazy: where it is not shown (the figure and the mascot drawn as vectors)
      // it is never fetched.
      const picture = single("img", { id: control.name, class: classes(), src: pictures[control.drawing], alt: control.accessibleName, hidden,
        loading: "lazy" });
      // Where the words stand in a band of their own, the mascot is its face
      // beside them, drawn as vectors in the text's colour (style.css).
      return control.role === "mascot" ? picture + mascotFace(table.mascotFace) : picture;
    }
    case "label":
    case "bar":
      // A caption of the statement (no step's) leads to its lines.
      return element("div", { id: control.name, class: classes("label", control.widget === "bar" && "bar",
        control.role === "caption" && control.step === 0 && "lead-in"),
        "aria-hidden": control.widget === "bar" ? "true" : null, hidden });
    case "field":
    case "list": {
      const list = control.widget === "list";
      const box = single("input", {
        type: "text",
        id: control.name,
        class: [`takes-${control.takes}`, ...(list ? [] : placed)].filter(Boolean).join(" "),
        role: list ? "combobox" : null,
        "aria-autocomplete": list ? "none" : null,
        "aria-expanded": list ? "false" : null,
        "aria-controls": list ? `${control.name}-items` : null,
        autocomplete: "off",
        spellcheck: "false",
        autocorrect: "off",
        ...keyboards[control.takes],
        enterkeyhint: "next", // Enter goes on to what is empty, then validates (render.js)
        // No answer is longer than a few characters: a huge paste is cut.
        maxlength: table.maxAnswerLength,
        "aria-label": control.accessibleName,
        // The first field carries the question, the lengths and the figure in
        // words, for a pupil who cannot see them.
        "aria-describedby": control.carriesStatement ? "statement-description" : null,
        hidden: list ? false : hidden,
      });
      if (!list) return box;
      // A list: its box, and all its items in a popup (see list.js).
      const items = control.items
        .map((item, i) => element("li", { id: `${control.name}-item-${i}`, role: "option", "aria-selected": "false" }, escape(item)))
        .join("");
      const popup = element("ul", { id: `${control.name}-items`, role: "listbox", "aria-label": control.accessibleName, hidden: true }, items);
      return element("div", { class: classes("combo"), "data-of": control.name, hidden }, box + popup);
    }
    case "button":
      return element("button", { type: "button", id: control.name, class: classes(), "aria-label": control.accessibleName || null, hidden });
    case "choice":
      return element("label", { class: classes("choice"), "data-of": control.name, hidden },
        single("input", { type: "radio", name: "choice", id: control.name }) + "<span></span>");
    case "panel":
      // A section of its own with a heading, which the keyboard is taken to
      // when it opens, so that a screen reader starts reading there.
      return element("section", { id: control.name, class: classes("panel"), tabindex: "-1",
        "aria-labelledby": `${control.name}-heading`, hidden },
        element("h2", { id: `${control.name}-heading` }) + element("div", { class: "panel-lines" }));
  }
  throw new Error(`${control.name}: no markup for a ${control.widget}`);
}

// The group a control belongs to, in reading order.
function groupOf(control) {
  if (control.role === "hint" || control.role === "correction") return "help";
  if (control.widget === "panel") return "panel";
  switch (control.shows) {
    case "figure":
    case "letter":
      return "figure";
    case "mascot":
      return "mascot";
    case "choice":
      return "choices";
    case "row":
    case "button":
      return `step-${control.step}`;
  }
  if (control.role === "message") return "mascot";
  return control.widget === "button" ? "commands" : "statement";
}
// Help comes after the commands, as in the window's Tab order; in the column
// it is shown beside the step being worked (render.js). The choices come
// before the step the kind says.
function groupOrder(table) {
  const steps = Array.from({ length: table.steps }, (_, i) => `step-${i + 1}`);
  if (table.choicesBefore > 0) steps.splice(table.choicesBefore - 1, 0, "choices");
  return ["commands", "help", "figure", "statement", "mascot", ...steps, "panel"];
}

// The markup of every group of controls, and the style of their places. The
// style of a kind other than the page's first holds only while the page shows
// that kind (scope: an attribute of the root, '[data-kind="longueurs"]'), its
// controls sharing the first kind's commands' names.
export function pageMarkup(table, pictures, scope = "") {
  const { controls, focusOrder } = table;
  const scoped = (selector) => {
    if (!scope) return selector;
    if (selector === ":root") return `html${scope}`;
    return selector.startsWith("html") ? selector.replace(/^html/, `html${scope}`) : `html${scope} ${selector}`;
  };
  const style = [`${scoped(":root")}{--design-width:${table.designWidth};--design-height:${table.designHeight}}`];
  const place = (selector, properties) =>
    style.push(`${scoped(selector)}{${Object.entries(properties).map(([name, value]) => `--${name}:${value}`).join(";")}}`);
  // Later controls of the table are drawn over earlier ones, and stand after
  // them in a row; odd orders are left for line breaks.
  // A hint is longer than the mascot's bubble holds: it takes the mascot's
  // whole place (see style.css).
  const mascot = controls.find((control) => control.role === "mascot")?.design;
  if (mascot) place("html.hinting #group-mascot", { "hint-x": mascot.x, "hint-y": mascot.y, "hint-w": mascot.width, "hint-h": mascot.height });
  controls.forEach((control, index) => {
    const { x, y, width, height, fontPixels } = control.design;
    place(stands(control), { order: 2 * index, x, y, ...(width ? { w: width, h: height } : {}),
      ...(fontPixels ? { font: fontPixels } : {}),
      ...(control.widget === "list" ? { chars: Math.max(...control.items.map((item) => item.length)) } : {}) });
  });

  // A fraction is its numerator, its bar and its denominator, in the table's
  // order: kept together so that it stays a fraction in any layout.
  const fractionOf = new Map();
  controls.forEach((control, i) => {
    if (control.widget !== "bar") return;
    const parts = controls.slice(i - 1, i + 2);
    const fraction = { of: control.name, order: 2 * (i - 1), first: parts[0], parts };
    place(`.fraction[data-of="${control.name}"]`, { order: fraction.order });
    for (const part of parts) fractionOf.set(part.name, fraction);
  });

  // Within a group, the controls in the window's Tab order; a fraction stands
  // where its first part in that order does.
  const rank = (name) => {
    const i = focusOrder.indexOf(name);
    return i < 0 ? focusOrder.length : i;
  };
  const sorted = controls.map((control, index) => ({ control, index }))
    .sort((a, b) => rank(a.control.name) - rank(b.control.name) || a.index - b.index);
  const groups = new Map(groupOrder(table).map((name) => [name, []]));
  const added = new Set();
  for (const { control, index } of sorted) {
    const fraction = fractionOf.get(control.name);
    if (!fraction) {
      groups.get(groupOf(control)).push({ order: 2 * index, first: control });
    } else if (!added.has(fraction)) {
      added.add(fraction);
      groups.get(groupOf(control)).push({ order: fraction.order, first: fraction.first, fraction });
    }
  }

  // Where the design starts a row's control on a line of its own (the second
  // product of step 3, the conclusion after its lead-in), the column does too.
  let breaks = 0;
  for (const [name, entries] of groups) {
    if (!name.startsWith("step-")) continue;
    let lastY = null;
    for (const { order, first } of [...entries].sort((a, b) => a.order - b.order)) {
      if (first.widget === "button") continue;
      if (lastY !== null && first.design.y >= lastY + 30) {
        const id = ++breaks;
        entries.push({ lineBreak: id });
        place(`[data-break="${id}"]`, { order: order - 1 });
      }
      lastY = first.design.y;
    }
  }

  // A row wraps like mathematics, not like words: a short caption ties the
  // answers on either side of it ("D, O et Y", "192 × 301"), an equals sign
  // ties only what follows it ("= 57792"), and a row's last words stay with
  // the answer before them ("sont parallèles").
  const caption = (entry) => !entry.fraction && !entry.lineBreak && entry.first.widget === "label" &&
    entry.first.role === "caption";
  const short = (entry) => caption(entry) && [...entry.first.text].length <= 2;
  const tiesForward = (entry) => short(entry);
  const tiesBack = (entry, isLast) => (short(entry) && entry.first.text !== "=") || (isLast && caption(entry));
  let units = 0;
  for (const [name, entries] of groups) {
    if (!name.startsWith("step-")) continue;
    const sorted = [...entries].sort((a, b) => a.order - b.order);
    const row = sorted.filter((entry) => entry.lineBreak || entry.first.widget !== "button");
    const rest = sorted.filter((entry) => !row.includes(entry));
    const runs = [];
    row.forEach((entry, i) => {
      const previous = row[i - 1];
      const endsRow = i === row.length - 1 || row[i + 1].lineBreak;
      const tied = previous && !previous.lineBreak && !entry.lineBreak &&
        (tiesForward(previous) || tiesBack(entry, endsRow));
      if (tied) runs.at(-1).push(entry);
      else runs.push([entry]);
    });
    // The runs are found in the order they are seen; in the page they keep
    // the Tab order the entries came in (the style sheet's order shows them).
    const rank = new Map(entries.map((entry, i) => [entry, i]));
    const first = (run) => Math.min(...run.map((entry) => rank.get(entry)));
    const made = [...rest.map((entry) => [entry]), ...runs].sort((a, b) => first(a) - first(b)).map((run) => {
      if (run.length === 1) return run[0];
      const id = ++units;
      place(`[data-unit="${id}"]`, { order: run[0].order });
      return { unit: id, order: run[0].order, run: [...run].sort((a, b) => rank.get(a) - rank.get(b)) };
    });
    entries.splice(0, entries.length, ...made);
  }

  const markupOf = (entry) => {
    if (entry.lineBreak) return element("span", { class: "line-break", "data-break": entry.lineBreak, "aria-hidden": "true" });
    if (entry.unit) return element("span", { class: "unit", "data-unit": entry.unit }, entry.run.map(markupOf).join(""));
    if (!entry.fraction) return controlMarkup(entry.first, table, pictures);
    return element("div", { class: "fraction", "data-of": entry.fraction.of },
      entry.fraction.parts.map((part) => controlMarkup(part, table, pictures)).join(""));
  };
  // Each group has its place in the column, which help follows (render.js).
  const groupMarkup = [...groups].map(([name, entries], i) => {
    place(`#group-${name}`, { "group-order": 2 * i });
    return [name, element("div", { class: `group group-${name.replace(/-\d+$/, "")}`, id: `group-${name}`, "data-order": 2 * i },
      entries.map(markupOf).join("\n"))];
  });
  // What the exercise gives, the figure and the statement, kept together: on
  // a wide screen it stands beside the steps while the pupil works them.
  const givens = ["figure", "statement"];
  // On a small screen they come over the steps at a tap, from the band that
  // is always in view (layout.js), the keyboard staying where it is.
  const toggle = element("button", { type: "button", id: "voir-figure", class: "givens-toggle", tabindex: "-1",
    "aria-controls": "givens", "aria-expanded": "false" }, escape(table.texts.givensButton));
  const html = groupMarkup.map(([name, markup]) => {
    if (name === "mascot") return markup.replace(/<\/div>$/, `${toggle}</div>`);
    if (name === givens[0]) {
      return element("div", { class: "givens", id: "givens" }, groupMarkup.filter(([n]) => givens.includes(n)).map(([, m]) => m).join("\n"));
    }
    return givens.includes(name) ? null : markup;
  }).filter(Boolean).join("\n");
  return { html, style: style.join("\n") };
}

// A figure drawn as SVG from the core's geometry (lines, crosses and
// letters in a unit box): crisp at any size, its letters growing with it.
// The pupil's figure and the teacher's sheet draw it alike.
const svgNamespace = "http://www.w3.org/2000/svg";
// The unit box, drawn on a grid of this many units a side.
const kGrid = 1000;

function svg(tag, attributes = {}) {
  const made = document.createElementNS(svgNamespace, tag);
  for (const [name, value] of Object.entries(attributes)) made.setAttribute(name, String(value));
  return made;
}

// The figure as SVG, from the core's geometry: lines, crosses and letters.
export function figure(drawing, description, className = "sheet-figure") {
  const s = (value) => (value * kGrid).toFixed(1);
  const picture = svg("svg", { viewBox: `0 0 ${kGrid} ${kGrid}`, role: "img", "aria-label": description, class: className });
  const lines = svg("g", { stroke: "currentColor", "stroke-width": s(drawing.lineWidth), "stroke-linecap": "round" });
  for (const { from, to } of drawing.lines) lines.append(svg("line", { x1: s(from.x), y1: s(from.y), x2: s(to.x), y2: s(to.y) }));
  const crosses = svg("g", { stroke: "currentColor", "stroke-width": s(drawing.crossWidth), "stroke-linecap": "round" });
  const arm = drawing.crossArm;
  for (const { x, y } of drawing.points) {
    crosses.append(svg("path", { d: `M${s(x - arm)} ${s(y - arm)}L${s(x + arm)} ${s(y + arm)}M${s(x - arm)} ${s(y + arm)}L${s(x + arm)} ${s(y - arm)}` }));
  }
  // Centred both ways on its place: the baseline half a capital's height
  // below (engines do not agree on dominant-baseline).
  const letters = svg("g", { fill: "currentColor", "font-size": s(drawing.letterSize), "text-anchor": "middle" });
  for (const { at, text } of drawing.labels) {
    const letter = svg("text", { x: s(at.x), y: s(at.y), dy: "0.35em" });
    letter.textContent = text;
    letters.append(letter);
  }
  picture.append(lines, crosses, letters);
  return picture;
}

// On screen, however small the figure is drawn (over the steps on a phone),
// its letters are never smaller than the text beside it.
export function keepLettersReadable(picture) {
  const letters = picture.querySelector("g[font-size]");
  if (!letters || !window.ResizeObserver) return;
  const drawn = Number(letters.getAttribute("font-size"));
  new ResizeObserver(([entry]) => {
    const width = entry.contentRect.width;
    if (width === 0) return;
    const text = parseFloat(getComputedStyle(document.documentElement).fontSize);
    const size = Math.max(drawn, (text * kGrid) / width).toFixed(1);
    if (letters.getAttribute("font-size") !== size) letters.setAttribute("font-size", size);
  }).observe(picture);
}

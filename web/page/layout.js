// Where the controls stand. On a screen that holds the window's design area
// the style sheet puts each control at its design place, read from these
// custom properties; elsewhere it lays the groups out in one column. The
// mascot's message follows what the pupil sees (the visual viewport, which
// the on-screen keyboard shrinks).
import { table } from "./tutor.js";

export function placeControls(made) {
  for (const { control, element } of made) {
    const { x, y, width, height, fontPixels } = control.design;
    // One write of the element's style each: the page starts on slow phones.
    let place = `--x:${x};--y:${y};`;
    if (width) place += `--w:${width};--h:${height};`;
    if (fontPixels) place += `--font:${fontPixels};`;
    element.style.cssText += place;
    if (width) element.classList.add("sized");
    if (fontPixels) element.classList.add("own-font");
  }
  breakLines(made);
  const root = document.documentElement.style;
  root.setProperty("--design-width", String(table.designWidth));
  root.setProperty("--design-height", String(table.designHeight));
}

// A minimum font size set by the reader above the design's text would make
// the texts spill out of their design places: the page is then laid out in
// the column, whatever the screen.
export function honourMinimumFontSize() {
  const probe = document.createElement("span");
  probe.style.fontSize = "1px";
  document.body.append(probe);
  const least = parseFloat(getComputedStyle(probe).fontSize);
  probe.remove();
  document.documentElement.classList.toggle("large-text", least > 16);
}

// Where the design starts a row's control on a line of its own (the second
// product of step 3, the conclusion after its lead-in), the column does too.
function breakLines(made) {
  const byElement = new Map(made.map((item) => [item.element, item.control]));
  for (const group of document.querySelectorAll(".group-step")) {
    let lastY = null;
    for (const child of [...group.children].sort((a, b) => order(a) - order(b))) {
      const control = byElement.get(child) ?? byElement.get(child.firstElementChild);
      if (!control || control.kind === "button") continue;
      if (lastY !== null && control.design.y >= lastY + 30) {
        const lineBreak = document.createElement("span");
        lineBreak.className = "line-break";
        lineBreak.setAttribute("aria-hidden", "true");
        lineBreak.style.setProperty("--order", String(order(child) - 1));
        group.append(lineBreak);
      }
      lastY = control.design.y;
    }
  }
}

const order = (element) => Number(element.style.getPropertyValue("--order"));

// The visual viewport's place in the page, for the message to stand in it.
export function followVisualViewport() {
  const viewport = window.visualViewport;
  if (!viewport) return;
  const root = document.documentElement.style;
  const follow = () => {
    root.setProperty("--view-top", `${viewport.offsetTop}px`);
    root.setProperty("--view-left", `${viewport.offsetLeft}px`);
    root.setProperty("--view-width", `${viewport.width}px`);
  };
  // Until the viewport first moves, the style sheet's own values hold (the
  // top of the page, its whole width): reading it now would lay the page out
  // before its first render.
  viewport.addEventListener("resize", follow);
  viewport.addEventListener("scroll", follow);
  // Turning the device or the keyboard coming up: the control being worked
  // on stays in view.
  viewport.addEventListener("resize", () => {
    const active = document.activeElement;
    if (active && active !== document.body) active.scrollIntoView({ block: "nearest" });
  });
}

// Where the controls stand. On a screen that holds the window's design area
// the style sheet puts each control at its design place, read from the custom
// properties the build wrote (markup.js); elsewhere it lays the groups out in
// one column. The mascot's message follows what the pupil sees (the visual
// viewport, which the on-screen keyboard shrinks).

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

// The visual viewport's place in the page, for the message to stand in it.
export function followVisualViewport() {
  const viewport = window.visualViewport;
  if (!viewport) return;
  // Set on the message and the givens alone (those of the kind on screen): on
  // the page's root they would restyle every control, at each scroll and, on
  // a phone, at start.
  const set = (name, pixels) => {
    for (const element of [document.getElementById("group-mascot"), document.getElementById("givens")]) {
      if (element && element.style.getPropertyValue(name) !== `${pixels}px`) element.style.setProperty(name, `${pixels}px`);
    }
  };
  const follow = () => {
    set("--view-top", viewport.offsetTop);
    set("--view-left", viewport.offsetLeft);
    set("--view-width", viewport.width);
    set("--view-height", viewport.height);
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

// In the column the message band lies over the top of the page: the page
// keeps that much room above its first controls, so that "Nouvelle consigne"
// and "Quitter" are never under it, also after "Bravo !", which no edit takes
// away; and what is scrolled into view stops below it. The room stays when the
// message goes, so that nothing jumps under the pupil's fingers as they type.
// Set by each render before anything is scrolled into view, and again when
// the band's size changes (the device turned).
export function keepRoomForTheMessage() {
  const band = document.getElementById("group-mascot");
  const area = document.getElementById("area");
  if (!band || !area) return;
  const column = getComputedStyle(band).position === "fixed";
  const height = band.offsetHeight;
  if (column && height === 0) return;
  // The figure and the lengths brought over the steps (offerTheGivens) take
  // their room too, so that any field can be scrolled out from under them.
  const givens = document.getElementById("givens");
  const over = column && givens && getComputedStyle(givens).position === "fixed" ? givens.offsetHeight : 0;
  const room = column ? `${height}px` : "";
  const padding = column ? `calc(${height + over}px + 0.5rem)` : "";
  // Written straight on the elements: a custom property on the root would
  // restyle every control.
  if (area.style.paddingTop !== padding) {
    // What the pupil is working on stays where it is on the screen.
    const active = document.activeElement;
    const held = active && active !== document.body && !band.contains(active) && active.getClientRects().length > 0
      ? active : null;
    const before = held?.getBoundingClientRect().top;
    area.style.paddingTop = padding;
    if (held && column) {
      window.scrollBy(0, held.getBoundingClientRect().top - before);
      const { bottom } = held.getBoundingClientRect();
      if (bottom > (window.visualViewport?.height ?? window.innerHeight)) held.scrollIntoView({ block: "nearest" });
    }
    document.documentElement.style.scrollPaddingTop = column ? `${height + over}px` : "";
    givens?.style.setProperty("--band-height", room || "0px");
  }
}

export function followTheMessage() {
  const band = document.getElementById("group-mascot");
  if (band && window.ResizeObserver) new ResizeObserver(keepRoomForTheMessage).observe(band);
  const words = document.getElementById("speech");
  if (words) cueWhatFollows(words);
  // The figure and the lengths scroll too where the view is too short for
  // them (over the steps on a zoomed phone, beside them with the keyboard up).
  const givens = document.getElementById("givens");
  if (givens && window.ResizeObserver) new ResizeObserver(() => reachWhileScrolling(givens)).observe(givens);
}

// What scrolls within the page can be reached by the keyboard, to scroll it,
// while it does; and keeps the keyboard it has, which would otherwise fall to
// the page. Whether it scrolls, said back.
function reachWhileScrolling(element) {
  const scrolls = !["hidden", "visible", "clip"].includes(getComputedStyle(element).overflowY) &&
    element.scrollHeight > element.clientHeight + 1;
  if (scrolls && !element.hasAttribute("tabindex")) element.tabIndex = 0;
  else if (!scrolls && element.hasAttribute("tabindex") && document.activeElement !== element) element.removeAttribute("tabindex");
  return scrolls;
}

// A text longer than the band holds scrolls within it (style.css): its foot
// fades while more follows. A new text starts at its top.
function cueWhatFollows(words) {
  const mark = () => {
    const more = reachWhileScrolling(words) && words.scrollTop + words.clientHeight < words.scrollHeight - 1;
    if (words.classList.contains("more-below") !== more) words.classList.toggle("more-below", more);
  };
  words.addEventListener("scroll", mark, { passive: true });
  if (window.ResizeObserver) new ResizeObserver(mark).observe(words);
  new MutationObserver(() => {
    words.scrollTop = 0;
    mark();
  }).observe(words, { childList: true, characterData: true, subtree: true });
}

// Under a mouse the design's places grow with the room the window has, up to
// half as big again, and at least with the reader's default text size (the
// style sheet keeps the design only where it fits at that size).
export function growTheDesign() {
  const area = document.getElementById("area");
  if (!area) return;
  const probe = document.createElement("span");
  probe.style.fontSize = "medium";
  document.body.append(probe);
  const readerScale = parseFloat(getComputedStyle(probe).fontSize) / 16;
  probe.remove();
  const root = getComputedStyle(document.documentElement);
  const width = Number(root.getPropertyValue("--design-width"));
  const height = Number(root.getPropertyValue("--design-height"));
  const grow = () => {
    const room = Math.min(window.innerWidth / width, window.innerHeight / height);
    const zoom = Math.floor(Math.max(1, readerScale, Math.min(room, 1.5)) * 20) / 20;
    if (area.style.getPropertyValue("--design-zoom") !== String(zoom)) area.style.setProperty("--design-zoom", String(zoom));
  };
  window.addEventListener("resize", grow);
  grow();
}

// On a screen too small to show the figure and the lengths beside the answer
// being typed, the band offers them: a tap brings them over the top of the
// steps, and another takes them away. The tap leaves the keyboard in the
// field, and the field in view.
export function offerTheGivens() {
  const root = document.documentElement;
  const band = document.getElementById("group-mascot");
  const givens = document.getElementById("givens");
  const toggle = document.getElementById("voir-figure");
  if (!band || !givens || !toggle || !window.IntersectionObserver) return;
  const parts = [document.getElementById("group-figure"), document.getElementById("group-statement")];
  const whole = new Map();
  const observer = new IntersectionObserver((entries) => {
    // Another kind's controls on screen now: these are away.
    if (!band.isConnected) return;
    for (const entry of entries) whole.set(entry.target, entry.intersectionRatio > 0.98);
    const away = parts.some((part) => whole.get(part) === false);
    // Only the one column offers them: two columns have them beside the
    // steps, and the design has them at their places.
    const narrow = getComputedStyle(document.getElementById("area")).display === "flex";
    if (root.classList.contains("givens-away") !== (away && narrow)) {
      root.classList.toggle("givens-away", away && narrow);
      keepRoomForTheMessage();
    }
  }, { threshold: [0, 0.98, 1] });
  parts.forEach((part) => observer.observe(part));
  toggle.addEventListener("pointerdown", (event) => event.preventDefault());
  // A field reached while they are over the steps comes out from under them.
  document.getElementById("area").addEventListener("focusin", (event) => {
    if (!givens.isConnected || getComputedStyle(givens).position !== "fixed" || givens.contains(event.target)) return;
    const over = givens.getBoundingClientRect().bottom;
    const { top } = event.target.getBoundingClientRect();
    if (top < over) window.scrollBy(0, top - over - 8);
  });
  toggle.addEventListener("click", () => {
    const up = !root.classList.contains("givens-up");
    // The field being typed stays where it is on the screen, though the
    // givens leave the page's flow or come back to it...
    const active = document.activeElement;
    const held = active && active !== document.body && active !== toggle ? active : null;
    const before = held?.getBoundingClientRect().top;
    root.classList.toggle("givens-up", up);
    toggle.setAttribute("aria-expanded", String(up));
    keepRoomForTheMessage();
    if (!held) return;
    window.scrollBy(0, held.getBoundingClientRect().top - before);
    // ...and in view, under what came over it.
    const over = up ? givens.getBoundingClientRect().bottom : 0;
    const { top } = held.getBoundingClientRect();
    if (top < over) window.scrollBy(0, top - over - 8);
  });
}

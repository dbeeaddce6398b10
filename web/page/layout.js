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
  const message = document.getElementById("group-mascot");
  if (!viewport || !message) return;
  // Set on the message alone: on the page's root they would restyle every
  // control, at each scroll and, on a phone, at start.
  const set = (name, pixels) => {
    if (message.style.getPropertyValue(name) !== `${pixels}px`) message.style.setProperty(name, `${pixels}px`);
  };
  const follow = () => {
    set("--view-top", viewport.offsetTop);
    set("--view-left", viewport.offsetLeft);
    set("--view-width", viewport.width);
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
  const room = column ? `${height}px` : "";
  // Written straight on the two elements: a custom property would restyle
  // every control.
  if (area.style.paddingTop !== (column ? `calc(${room} + 0.5rem)` : "")) {
    area.style.paddingTop = column ? `calc(${room} + 0.5rem)` : "";
    document.documentElement.style.scrollPaddingTop = room;
    // What the exercise gives, beside the steps, stops under the band too.
    const givens = area.querySelector(".givens");
    if (givens) givens.style.top = column ? `calc(${room} + 0.5rem)` : "";
  }
}

export function followTheMessage() {
  const band = document.getElementById("group-mascot");
  if (band && window.ResizeObserver) new ResizeObserver(keepRoomForTheMessage).observe(band);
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

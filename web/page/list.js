// A list as the pupil expects one in every engine: a text box with an arrow
// that opens all its items, whatever the box holds (the WAI-ARIA editable
// combobox with a listbox popup, no autocompletion; its markup is made with
// the other controls, in markup.js). Only the popup is the page's own: what
// typed text, Down, Up and Return do with the box closed is the session's,
// and a picked item reaches it as the list's new text.
//   Click or tap on the box, Alt+Down: opens the popup (Alt+Up, Escape,
//   typing or leaving the box close it).
//   In the open popup: Down and Up move among the items, PageDown and PageUp
//   to the last and the first, Return picks one.

const options = (box) => [...box.nextElementSibling.children];
const isOpen = (box) => box.getAttribute("aria-expanded") === "true";

function setActive(box, index) {
  options(box).forEach((option, i) => option.classList.toggle("active", i === index));
  if (index < 0) box.removeAttribute("aria-activedescendant");
  else box.setAttribute("aria-activedescendant", options(box)[index].id);
}
const activeOf = (box) => options(box).findIndex((option) => option.classList.contains("active"));

function openList(box) {
  // A locked answer offers nothing to pick.
  if (box.readOnly) return;
  box.setAttribute("aria-expanded", "true");
  box.nextElementSibling.hidden = false;
  box.parentElement.classList.add("open");
  setActive(box, options(box).findIndex((option) => option.getAttribute("aria-selected") === "true"));
  showItems(box);
}

// On a phone the items may open below the screen's edge, or go there when
// the phone turns: the page scrolls them into view.
function showItems(box) {
  if (isOpen(box)) box.nextElementSibling.scrollIntoView({ block: "nearest" });
}
// Once the page has settled in its new size (the band and the figure follow
// the view a frame later).
window.visualViewport?.addEventListener("resize", () => {
  const box = document.activeElement;
  if (box?.getAttribute("role") === "combobox") {
    requestAnimationFrame(() => requestAnimationFrame(() => showItems(box)));
  }
});

export function closeList(box) {
  if (!isOpen(box)) return;
  box.setAttribute("aria-expanded", "false");
  box.nextElementSibling.hidden = true;
  box.parentElement.classList.remove("open");
  setActive(box, -1);
}

// Wires the popup; pick(item) gives the session an item picked. A key the
// open popup does not take goes on to the box's other listeners (input.js).
export function listenToList(box, pick) {
  box.addEventListener("click", () => (isOpen(box) ? closeList(box) : openList(box)));
  box.addEventListener("input", () => closeList(box));
  box.addEventListener("blur", () => closeList(box));
  box.addEventListener("keydown", (event) => {
    if (event.ctrlKey || event.metaKey) return;
    const count = options(box).length;
    let handled = true;
    if (event.altKey && event.key === "ArrowDown") openList(box);
    else if (event.altKey && event.key === "ArrowUp") closeList(box);
    else if (!isOpen(box) || event.altKey) handled = false;
    else if (event.key === "ArrowDown") setActive(box, Math.min(activeOf(box) + 1, count - 1));
    else if (event.key === "ArrowUp") setActive(box, Math.max(activeOf(box) - 1, 0));
    else if (event.key === "PageDown") setActive(box, count - 1);
    else if (event.key === "PageUp") setActive(box, 0);
    else if (event.key === "Escape") closeList(box);
    else if (event.key === "Enter" && activeOf(box) >= 0) {
      const item = options(box)[activeOf(box)].textContent;
      closeList(box);
      pick(item);
    } else {
      // Anything else (Tab, Return with no item chosen) closes the popup and
      // goes on as with the popup closed.
      closeList(box);
      handled = false;
    }
    if (handled) {
      event.preventDefault();
      event.stopImmediatePropagation();
    }
  });
  for (const option of options(box)) {
    // The keyboard stays in the box while an item is pressed.
    option.addEventListener("mousedown", (event) => event.preventDefault());
    option.addEventListener("click", () => {
      closeList(box);
      pick(option.textContent);
    });
  }
}

// Shows which item the box's text is.
export function renderList(box) {
  for (const option of options(box)) {
    option.setAttribute("aria-selected", String(option.textContent === box.value));
  }
  // A locked list offers nothing to pick: no arrow.
  box.parentElement.classList.toggle("locked", box.readOnly);
  if (box.readOnly) closeList(box);
}

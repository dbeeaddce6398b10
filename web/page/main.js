// The browser face of PARALINE, started: the controls made from the
// session's table and laid out, the pupil's actions forwarded, the screen
// rendered. It judges and decides nothing.
import { buildControls, elements, made } from "./controls.js";
import { followVisualViewport, honourMinimumFontSize, placeControls } from "./layout.js";
import { render } from "./render.js";
import { listen } from "./input.js";
import { guardAnswers, openFromAddress } from "./address.js";

honourMinimumFontSize();
const area = document.getElementById("area");
buildControls(area);
placeControls(made);
followVisualViewport();
listen();
window.addEventListener("hashchange", openFromAddress);
guardAnswers();
// The address's exercise, or the start screen, rendered once.
if (!openFromAddress()) {
  render();
  elements.get("demarrer").focusable.focus();
}
document.documentElement.dataset.ready = "true";

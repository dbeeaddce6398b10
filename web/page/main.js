// The browser face of PARALINE, started: the controls, written into the page
// when it was built, found; the pupil's actions forwarded; the screen
// rendered. It judges and decides nothing.
import { withRole } from "./controls.js";
import { followTheMessage, followVisualViewport, honourMinimumFontSize } from "./layout.js";
import { render } from "./render.js";
import { listen } from "./input.js";
import { guardAnswers, openFromAddress } from "./address.js";
import { workOffline } from "./offline.js";
import { setUpTeacher } from "./teacher.js";

honourMinimumFontSize();
followVisualViewport();
followTheMessage();
listen();
window.addEventListener("hashchange", openFromAddress);
guardAnswers();
setUpTeacher();
// The address's exercise, or the start screen, rendered once.
if (!openFromAddress()) {
  render();
  withRole("new-exercise").focusable.focus();
}
document.documentElement.dataset.ready = "true";
workOffline();

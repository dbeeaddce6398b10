// The browser face of PARALINE, started: the controls, written into the page
// when it was built, found; the pupil's actions forwarded; the screen
// rendered. It judges and decides nothing. The teacher's part and the
// learning platform's adapter are loaded only when used (teacher-link.js,
// find-api.js).
import { withRole } from "./controls.js";
import { followTheMessage, followVisualViewport, growTheDesign, honourMinimumFontSize, offerTheGivens } from "./layout.js";
import { render } from "./render.js";
import { listen } from "./input.js";
import { guardAnswers, openFromAddress } from "./address.js";
import { workOffline } from "./offline.js";
import { findApi } from "./find-api.js";
import { offerTeacher } from "./teacher-link.js";
import { onNewKind } from "./kinds.js";

honourMinimumFontSize();
growTheDesign();
followVisualViewport();
followTheMessage();
offerTheGivens();
onNewKind(followTheMessage);
onNewKind(offerTheGivens);
listen();
// Inside a learning platform the homework's exercise opens at once, and
// leaving asks nothing: nothing is lost (platform.js).
if (findApi()) {
  const { joinPlatform } = await import("./platform.js");
  await joinPlatform();
} else {
  window.addEventListener("hashchange", openFromAddress);
  guardAnswers();
  offerTeacher();
  // The address's exercise, or the start screen, rendered once.
  if (!openFromAddress()) {
    render();
    withRole("new-exercise").focusable.focus();
  }
}
document.documentElement.dataset.ready = "true";
workOffline();

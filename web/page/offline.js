// Installed as an app and working offline: the browser keeps the program's
// own files (never anything of the pupil's) through the service worker.
// Only the served page has one; the single file needs none.
import resources from "./resources.js";

const served = () => Boolean(resources.serviceWorker) && "serviceWorker" in navigator && location.protocol !== "file:";

// Registers the worker once the page has loaded and its first screen is
// painted: copying every file for offline use while the page starts would
// hold a slow phone's first exercise back by about a fifth.
export function workOffline() {
  if (!served()) return;
  // Whatever goes wrong, the page works as it is, online.
  const register = () => navigator.serviceWorker.register(resources.serviceWorker).catch(() => {});
  const afterPaint = () => requestAnimationFrame(() => setTimeout(register));
  if (document.readyState === "complete") afterPaint();
  else window.addEventListener("load", afterPaint, { once: true });
}

// The teacher's part has been opened: the worker keeps what only the part
// needs too from now on (a pupil's visit never downloads it), so that it
// works offline.
export function keepTeacherFiles() {
  if (!served()) return;
  navigator.serviceWorker.ready.then((registration) => registration.active?.postMessage("keep the teacher's files"))
    .catch(() => {});
}

// Installed as an app and working offline: the browser keeps the program's
// own files (never anything of the pupil's) through the service worker.
// Only the served page has one; the single file needs none.
if ("serviceWorker" in navigator && location.protocol !== "file:") {
  // Whatever goes wrong, the page works as it is, online.
  navigator.serviceWorker.register("sw.js").catch(() => {});
}

// The SCORM 1.2 run-time a learning platform offers (window.API), looked for
// at start in every page: only when one is found is the platform's adapter
// (platform.js) loaded, so this stays small.

// The standard search for the run-time: up through the parents, then from
// the opener and its parents. A window of another origin is passed over.
export function findApi(start = window) {
  const climb = (win) => {
    for (let hops = 0; win && hops < 500; ++hops) {
      try {
        if (win.API && typeof win.API.LMSInitialize === "function") return win.API;
      } catch {
        // another origin
      }
      if (win.parent === win) return null;
      win = win.parent;
    }
    return null;
  };
  let opener = null;
  try {
    opener = start.top?.opener ?? null;
  } catch {
    opener = null;
  }
  return climb(start) ?? (opener ? climb(opener) : null);
}

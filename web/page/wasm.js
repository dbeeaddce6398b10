// The session's WebAssembly, compiled: inside the single file, from its own
// bytes; served, as start.js began compiling the pupil's while the page was
// being read (or anew, should that have failed), and the platform's or the
// teacher's when asked for. If the pupil's session cannot start at all (no
// WebAssembly in this browser, or none to be had from the host), the pupil
// is told so in one line rather than left with a dead page.
import resources from "./resources.js";

// The line, among the page's texts, which the build wrote into the page
// before any script ran.
export function cannotStart() {
  const { texts } = JSON.parse(document.getElementById("paraline-table").textContent);
  const problem = document.getElementById("problem");
  problem.textContent = texts.cannotStart;
  problem.hidden = false;
  document.getElementById("area").hidden = true;
  document.documentElement.dataset.failed = "true";
}

// file: the served module's, beside the page ("paraline.wasm" for the
// pupil's); the single file has one module for all.
export function compile(file) {
  if (typeof WebAssembly !== "object") return Promise.reject(new Error("no WebAssembly in this browser"));
  if (resources.wasmBinary) return WebAssembly.compile(resources.wasmBinary);
  if (!window.paralineCompile) return Promise.reject(new Error("the page's start script did not run"));
  const ahead = file === resources.pupilWasm ? window.paralineWasm : undefined;
  return ahead ? ahead.catch(() => window.paralineCompile(file)) : window.paralineCompile(file);
}

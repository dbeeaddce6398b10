// The session's WebAssembly, compiled from the moment the page starts rather
// than once every other module has loaded: the page's own script tag comes
// first, and the session's module takes it from here.
import resources from "./resources.js";

export const compiled = resources.wasmBinary
  ? WebAssembly.compile(resources.wasmBinary)
  : WebAssembly.compileStreaming(fetch(new URL("paraline.wasm", import.meta.url)));

// The session's WebAssembly, compiled from the moment the page's script
// starts, while the rest of it is made ready; the session's module takes it
// from here.
import resources from "./resources.js";

export const compiled = resources.wasmBinary
  ? WebAssembly.compile(resources.wasmBinary)
  : WebAssembly.compileStreaming(fetch(new URL("paraline.wasm", import.meta.url)));

// The session's WebAssembly, compiled: inside the single file, from its own
// bytes; served, as start.js began compiling it while the page was being
// read (or anew, should that have failed).
import resources from "./resources.js";

const fetchAndCompile = () => WebAssembly.compileStreaming(fetch(new URL("paraline.wasm", import.meta.url)));

export const compiled = resources.wasmBinary
  ? WebAssembly.compile(resources.wasmBinary)
  : (window.paralineWasm ?? fetchAndCompile()).catch(fetchAndCompile);

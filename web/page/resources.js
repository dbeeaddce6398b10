// Where the page's files come from: served, the WebAssembly is fetched from
// paraline.wasm beside the page and a service worker keeps the files for
// offline use; the single-file page carries the WebAssembly inside itself and
// needs no worker.
export default {
  wasmBinary: null,
  serviceWorker: "sw.js",
};

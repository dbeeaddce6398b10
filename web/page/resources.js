// Where the page's WebAssembly comes from: fetched from paraline.wasm beside
// the page here; the single-file page carries it inside itself instead.
export default {
  wasmBinary: null,
};

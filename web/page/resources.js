// Where the page's pictures and WebAssembly come from: its own files here;
// the single-file page carries them inside itself instead.
export default {
  pictures: {
    figure1: "assets/figure1.png",
    figure2: "assets/figure2.png",
    mascot: "assets/mascot.png",
  },
  wasmBinary: null, // fetched from paraline.wasm beside the module
};

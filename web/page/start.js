// The session's WebAssembly, fetched and compiled from the first moment,
// while the page is still being read: on a slow phone that is most of the
// wait before the first exercise. The page's script takes it from here
// (wasm.js), and fetches it again should this fail.
if (typeof WebAssembly === "object") {
  window.paralineWasm = WebAssembly.compileStreaming(fetch("paraline.wasm"));
  window.paralineWasm.catch(() => {});
}

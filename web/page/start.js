// The session's WebAssembly, fetched and compiled from the first moment,
// while the page is still being read: on a slow phone that is most of the
// wait before the first exercise. The page's script takes it from here.
if (typeof WebAssembly === "object") {
  const wasm = fetch("paraline.wasm");
  window.paralineWasm = WebAssembly.compileStreaming
    ? WebAssembly.compileStreaming(wasm)
    : wasm.then((response) => response.arrayBuffer()).then((bytes) => WebAssembly.compile(bytes));
  // Should it fail, the page's script fetches it again.
  window.paralineWasm.catch(() => {});
}

// The session's WebAssembly, fetched and compiled from the first moment,
// while the page is still being read: on a slow phone that is most of the
// wait before the first exercise. The page's script takes it from here
// (wasm.js), and calls paralineCompile again should this fail, or for the
// other modules (the platform's, the teacher's). Compiled as it arrives when
// the host says it is WebAssembly, else from its bytes once downloaded: many
// hosts send .wasm as application/octet-stream. A page in a frame or opened
// by another may be a learning platform's, which runs the platform's module
// instead: that page fetches nothing ahead.
if (typeof WebAssembly === "object") {
  window.paralineCompile = (file = "paraline.wasm") => fetch(file).then((response) => {
    if (!response.ok) throw new Error(`${file}: ${response.status}`);
    const type = (response.headers.get("Content-Type") ?? "").split(";")[0].trim().toLowerCase();
    return type === "application/wasm" && WebAssembly.compileStreaming
      ? WebAssembly.compileStreaming(response)
      : response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes));
  });
  if (window.parent === window && !window.opener) {
    window.paralineWasm = window.paralineCompile();
    window.paralineWasm.catch(() => {});
  }
}

// The session's WebAssembly, fetched and compiled from the first moment,
// while the page is still being read: on a slow phone that is most of the
// wait before the first exercise. The page's script takes it from here
// (wasm.js), and calls paralineCompile again should this fail. Compiled as
// it arrives when the host says it is WebAssembly, else from its bytes once
// downloaded: many hosts send .wasm as application/octet-stream.
if (typeof WebAssembly === "object") {
  window.paralineCompile = () => fetch("paraline.wasm").then((response) => {
    if (!response.ok) throw new Error(`paraline.wasm: ${response.status}`);
    const type = (response.headers.get("Content-Type") ?? "").split(";")[0].trim().toLowerCase();
    return type === "application/wasm" && WebAssembly.compileStreaming
      ? WebAssembly.compileStreaming(response)
      : response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes));
  });
  window.paralineWasm = window.paralineCompile();
  window.paralineWasm.catch(() => {});
}

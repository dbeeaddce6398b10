// Where the page's files come from: served, the WebAssembly is fetched from
// paraline.wasm beside the page (the platform's and the teacher's from their
// own files, which the build names after their bytes), a service worker
// keeps the files for offline use, and the teacher's part's style is a sheet
// of its own, loaded with the part; the single-file page carries the
// WebAssembly and every style inside itself and needs no worker.
export default {
  wasmBinary: null,
  pupilWasm: "paraline.wasm",
  platformWasm: "paraline-platform.wasm",
  teacherWasm: "paraline-teacher.wasm",
  serviceWorker: "sw.js",
  teacherStyle: "teacher.css",
};

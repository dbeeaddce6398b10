// A WebAssembly module of the session started from its compiled code, and the
// way texts cross to it: in its memory, freed after the call, as UTF-32 for
// the pupil's answers, as UTF-8 otherwise; either way followed by its length,
// so that a NUL stays inside it. JSON texts come back, valid until its next
// call.
export async function connect(Paraline, module) {
  const paraline = await new Promise((resolve, reject) => {
    Paraline({
      instantiateWasm(imports, receive) {
        WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module), reject);
        return {};
      },
    }).then(resolve, reject);
  });
  const withText = (text, utf32, call) => {
    const size = utf32 ? 4 * ([...text].length + 1) : paraline.lengthBytesUTF8(text) + 1;
    const pointer = paraline._malloc(size);
    const length = utf32 ? paraline.stringToUTF32(text, pointer, size) / 4 : paraline.stringToUTF8(text, pointer, size);
    try {
      return call(pointer, length);
    } finally {
      paraline._free(pointer);
    }
  };
  const json = (pointer) => JSON.parse(paraline.UTF32ToString(pointer));
  return { paraline, withText, json };
}

// The teacher's side of the session: the sheet and the package form, read
// and written by the core. A WebAssembly module of its own, fetched with the
// teacher's part, so that a pupil's page never downloads it; the single file
// runs its own whole module once more for it.
import Paraline from "./paraline-teacher.mjs";
import resources from "./resources.js";
import { connect } from "./bridge.js";
import { compile } from "./wasm.js";

const { paraline, withText, json } = await connect(Paraline, await compile(resources.teacherWasm));

// filters: { name: value } as the teacher typed them ("" for none).
const filterLines = (filters) => Object.entries(filters).map(([name, value]) => `${name}=${value}`).join("\n");

// The teacher's package form read: { fileName, identifier, title, launchData }
// or { error, field }.
export const seriesForm = (numbers, count, required, help, filters = {}) => {
  const lines = filterLines(filters);
  return withText(numbers, false, (n, nLength) => withText(count, false, (c, cLength) => withText(required, false, (r, rLength) =>
    withText(lines, false, (f, fLength) => json(paraline._paraline_series_form(n, nLength, c, cLength, r, rLength, help ? 1 : 0, f, fLength))))));
};
// The teacher's sheet: the numbers a text names or a count draws ({ numbers,
// error }), and the sheet of numbers read so (see SheetJson in teacher.cpp).
const numbersJson = (call) => (typed) => withText(typed, false, (pointer, length) => json(call(pointer, length)));
export const sheetNumbers = numbersJson((pointer, length) => paraline._paraline_sheet_numbers(pointer, length));
export const drawSheetNumbers = (count, filters = {}) =>
  withText(count, false, (pointer, length) => withText(filterLines(filters), false, (f, fLength) =>
    json(paraline._paraline_sheet_draw(pointer, length, f, fLength))));
export const sheetTitleError = (title) =>
  withText(title, true, (pointer, length) => paraline.UTF8ToString(paraline._paraline_sheet_title_error(pointer, length)));
export const sheet = (numbers, title, address, withoutHelp = false) =>
  withText(numbers.join(" "), false, (list, listLength) =>
    withText(title, true, (titleText, titleLength) =>
      withText(address, true, (addressText, addressLength) =>
        json(paraline._paraline_sheet(list, listLength, titleText, titleLength, addressText, addressLength, withoutHelp ? 1 : 0)))));

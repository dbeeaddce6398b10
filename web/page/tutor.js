// The one module that touches the WebAssembly session: the pupil's actions
// in, what the screen shows out; and the session's control table, as the
// build wrote it into the page.
import Paraline from "./paraline.mjs";
import { compiled } from "./wasm.js";

const paraline = await Paraline({
  instantiateWasm(imports, receive) {
    compiled.then(async (module) => receive(await WebAssembly.instantiate(module, imports), module));
    return {};
  },
});

// Calls a function of the session with texts given as UTF-8 in its memory,
// freed after the call.
function call(name, ...args) {
  const held = [];
  const passed = args.map((arg) => {
    if (typeof arg !== "string") return arg;
    const size = paraline.lengthBytesUTF8(arg) + 1;
    const pointer = paraline._malloc(size);
    paraline.stringToUTF8(arg, pointer, size);
    held.push(pointer);
    return pointer;
  });
  try {
    return paraline[`_paraline_${name}`](...passed);
  } finally {
    held.forEach((pointer) => paraline._free(pointer));
  }
}
// A text the session hands out, valid until its next call.
const text = (name, ...args) => paraline.UTF8ToString(call(name, ...args));

// controls (each with kind, name, design, takes, shows, accessibleName,
// number, step, drawing, carriesStatement, items), focusOrder,
// maxAnswerLength, designWidth, designHeight: the session's own, which the
// build wrote into the page.
export const table = JSON.parse(document.getElementById("paraline-table").textContent);

// A session with nothing on screen, as at start.
export const restartSession = () => call("restart");
restartSession();

// The pupil's actions; newExercise(0) draws a number.
export const tutor = {
  newExercise: (number) => call("new_exercise", number),
  validate: (step) => call("validate", step),
  choose: (choice) => call("choose", choice),
  editField: (field, typed) => call("edit_field", field, typed),
  clickField: (field) => call("click_field", field),
  editList: (list, typed) => call("edit_list", list, typed),
  // A key in a control: whether the session took it.
  pressKey: (control, key) => call("press_key", control, key) === 1,
};

// What the screen shows now: views (each control's, in the table's order),
// title, number, focus, figureDescription, statementDescription,
// announcement, announcements, holdsUnfinishedWork.
export const screen = () => JSON.parse(text("screen"));

// The number a text names, or 0; and what is said of a text that names none.
export const parseNumber = (typed) => call("parse_number", typed);
export const badNumberMessage = (typed) => text("bad_number_message", typed);

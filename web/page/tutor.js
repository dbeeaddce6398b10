// The one module that touches the WebAssembly session: the control table,
// the pupil's actions in, what the screen shows out.
import Paraline from "./paraline.mjs";
import resources from "./resources.js";

const paraline = await Paraline(resources.wasmBinary ? { wasmBinary: resources.wasmBinary } : {});

export const table = {
  controls: paraline.controls(),
  focusOrder: paraline.focusOrder(),
  maxAnswerLength: paraline.maxAnswerLength,
  designWidth: paraline.designWidth,
  designHeight: paraline.designHeight,
};

export const pictures = resources.pictures;

let session = new paraline.Session();

// A session with nothing on screen, as at start.
export function restartSession() {
  session.delete();
  session = new paraline.Session();
}

// The pupil's actions; newExercise(0) draws a number.
export const tutor = {
  newExercise: (number) => session.newExercise(number),
  validate: (step) => session.validate(step),
  choose: (choice) => session.choose(choice),
  editField: (field, text) => session.editField(field, text),
  clickField: (field) => session.clickField(field),
  editList: (list, text) => session.editList(list, text),
  // A key in a control: whether the session took it.
  pressKey: (control, key) => session.pressKey(control, key),
};

// What the screen shows now.
export function screen() {
  return {
    views: session.view(),
    title: session.title(),
    number: session.number(),
    focus: session.focus(),
    figureDescription: session.figureDescription(),
    statementDescription: session.statementDescription(),
    announcement: session.announcement(),
    announcements: session.announcements(),
    holdsUnfinishedWork: session.holdsUnfinishedWork(),
  };
}

// The number a text names, or 0; and what is said of a text that names none.
export const parseNumber = (text) => paraline.parseNumber(text);
export const badNumberMessage = (text) => paraline.badNumberMessage(text);

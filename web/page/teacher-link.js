// The way to the teacher's part (#enseignant): the link at the foot of the
// pupil's page, there from the first paint, beside those to the other kinds. The part itself (teacher-part.js:
// the sheet, its form, the package form, and their style) is loaded the first
// time it is asked for: a pupil's page starts without it.
import { kTeacherAddress, onAddress, openFromAddress, route } from "./address.js";
import { table } from "./tutor.js";
import { keepTeacherFiles } from "./offline.js";
import resources from "./resources.js";

// The part's own style sheet, after the page's, once loaded: the part is not
// shown unstyled. The single file has it in its own style already.
function teacherStyle() {
  if (!resources.teacherStyle) return Promise.resolve();
  return new Promise((resolve, reject) => {
    const link = Object.assign(document.createElement("link"), { rel: "stylesheet", href: resources.teacherStyle });
    link.addEventListener("load", resolve, { once: true });
    link.addEventListener("error", () => {
      link.remove();
      reject(new Error(`${resources.teacherStyle} did not load`));
    }, { once: true });
    document.head.append(link);
  });
}

// The part, loading or loaded; asked for again, the same promise.
let loading = null;
function loadTeacher() {
  loading ??= Promise.all([import("./teacher-part.js"), teacherStyle()]).then(() => {
    keepTeacherFiles();
    // The part answers the address from now on: the one that asked for it
    // first, if it still does.
    if (route().teacher) openFromAddress();
  }, (error) => {
    loading = null; // asked again, tried again
    // Offline before the part was ever kept, or its files missing on the
    // host: the teacher reads why, rather than a page that did nothing.
    const problem = document.getElementById("problem");
    problem.textContent = table.teacher.unavailable;
    problem.hidden = false;
    problem.scrollIntoView({ block: "nearest" });
    throw error;
  });
  return loading;
}

export function offerTeacher() {
  const link = Object.assign(document.createElement("a"), { id: "enseignant", href: `#${kTeacherAddress}`,
    className: "teacher-link", textContent: table.teacher.link });
  const footer = Object.assign(document.createElement("footer"), { className: "teacher-footer" });
  // Beside it, the way to each other kind's exercises (kinds.js keeps the
  // one on screen hidden).
  for (const { name, topic } of table.kinds) {
    const other = Object.assign(document.createElement("a"), { href: `#${name}`, className: "kind-link",
      textContent: topic, hidden: name === table.kind });
    other.dataset.kind = name;
    footer.append(other, " ");
  }
  footer.append(link);
  document.body.append(footer);
  // Asked again from the part's own address, after it failed to load: no
  // change of address tells it, the click does.
  link.addEventListener("click", () => {
    if (route().teacher) loadTeacher().catch(() => {});
  });
  onAddress((asked) => {
    if (asked.teacher) loadTeacher().catch(() => {});
  });
}

// The teacher's part (#enseignant), loaded the first time it is asked for
// (teacher-link.js): the sheet and its form, and the package form among its
// sections.
import { setUpTeacher } from "./teacher.js";
import "./package-form.js";

setUpTeacher();

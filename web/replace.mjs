// The build's patches to the page's files. Each names one exact text of a
// file: should the file have moved on, the build stops and says what it
// looked for, rather than ship a page left unpatched.

// text with what (a string, or a regular expression for the one text it
// matches) replaced by by, taken as it is ("$&" and the like included);
// throws unless what is in text exactly once.
export function replaceOnce(text, what, by, file) {
  const found =
    typeof what === "string"
      ? text.split(what).length - 1
      : [...text.matchAll(new RegExp(what.source, `${what.flags.replace("g", "")}g`))].length;
  if (found !== 1) {
    throw new Error(`${file}: expected ${typeof what === "string" ? JSON.stringify(what) : what} exactly once, found ${found}`);
  }
  return text.replace(what, () => by);
}

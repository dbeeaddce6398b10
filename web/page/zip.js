// The zip library, loaded only when a teacher writes a package: fflate, at
// the version package-lock.json names.
export { zipSync } from "fflate";

// The service worker: after one visit, the page opens and works with no
// network. It keeps one build's files as one set, in a cache named after its
// folder and that build, and answers from it alone; a new build installs
// beside it and takes over only once no page of the old one is open, so a
// page never mixes the two and no exercise in progress is reloaded away.
// It answers for the page's own files and its address, and for nothing else
// of its folder: other pages, other files and missing ones are the host's,
// as if there were no worker.
// What only the teacher's part needs (its scripts and style, the zip library,
// and the single file its package form packs) is kept only once a page has
// opened the part online: a pupil's phone never downloads it, not even in the
// background.
const build = "BUILD"; // the build's name, set when the site is laid out
// Each file of the build, by its address beside this worker, with the
// SHA-256 of its bytes (hex), listed when the site is laid out: the page's,
// then the teacher's part's.
const files = {};
const teacherFiles = {};

// Two copies on one host (/a/ and /b/) keep apart: each names its caches
// after its own folder, and clears only its own.
const scope = self.registration.scope;
const cachePrefix = `paraline ${scope} `;
const cacheName = `${cachePrefix}${build}`;
const addressOf = (file) => new URL(file, location).href;
const page = addressOf("./");
const own = new Map([[page, "index.html"], ...Object.keys({ ...files, ...teacherFiles }).map((file) => [addressOf(file), file])]);

const hex = (bytes) => [...new Uint8Array(bytes)].map((byte) => byte.toString(16).padStart(2, "0")).join("");

// Every file of a set fetched afresh and checked against the build's list
// before any is kept: a host still halfway through copying a new build holds
// files of two, and this build then fails to install; the one in place goes
// on serving until the host holds the whole of this one.
async function fetchAll(set) {
  return Promise.all(Object.entries(set).map(async ([file, hash]) => {
    const response = await fetch(new Request(file, { cache: "reload" }));
    const bytes = await response.clone().arrayBuffer();
    if (!response.ok || hex(await crypto.subtle.digest("SHA-256", bytes)) !== hash) {
      throw new Error(`${file} on the host is not this build's`);
    }
    return [addressOf(file), response];
  }));
}
const putAll = (cache, fetched) => Promise.all(fetched.map(([address, response]) => cache.put(address, response)));

// Whether a build of this folder before this one had kept the teacher's
// part's files: then this one keeps them too, and the part still works
// offline after an update.
async function teacherKeptBefore() {
  for (const name of await caches.keys()) {
    if (!name.startsWith(cachePrefix) || name === cacheName) continue;
    const cache = await caches.open(name);
    for (const file of Object.keys(teacherFiles)) if (await cache.match(addressOf(file))) return true;
  }
  return false;
}

async function keepAll() {
  const fetched = await fetchAll(await teacherKeptBefore() ? { ...files, ...teacherFiles } : files);
  const cache = await caches.open(cacheName);
  try {
    await putAll(cache, fetched);
  } catch (error) {
    await caches.delete(cacheName);
    throw error;
  }
}

// The teacher's part's files, kept beside the page's once asked
// (offline.js).
// Those kept already are not fetched again; should the host hold another
// build's, none is kept, and the part works online only.
async function keepTeacherFiles() {
  const cache = await caches.open(cacheName);
  const missing = {};
  for (const [file, hash] of Object.entries(teacherFiles)) {
    if (!(await cache.match(addressOf(file)))) missing[file] = hash;
  }
  await putAll(cache, await fetchAll(missing));
}

self.addEventListener("install", (event) => event.waitUntil(keepAll()));

self.addEventListener("message", (event) => {
  if (event.data === "keep the teacher's files") event.waitUntil(keepTeacherFiles().catch(() => {}));
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(cachePrefix) ? name !== cacheName
        // Builds before this naming called theirs "paraline-" and the build:
        // this folder's is the one that holds this page.
        : /^paraline-\w+$/.test(name) && (await (await caches.open(name)).match(page))) {
        await caches.delete(name);
      }
    }
  })());
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  // The page's address, with or without index.html or a query, is the page;
  // any other file only by its exact address.
  const url = new URL(request.url);
  const file = own.get(request.mode === "navigate" ? `${url.origin}${url.pathname}` : request.url);
  if (file === undefined) return;
  event.respondWith(
    caches.open(cacheName)
      .then((cache) => cache.match(addressOf(file)))
      .then((kept) => kept ?? fetch(request)),
  );
});

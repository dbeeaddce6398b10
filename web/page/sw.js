// The service worker: after one visit, the page opens and works with no
// network. It keeps one build's files as one set, in a cache named after
// that build, and answers from it alone; a new build installs beside it and
// takes over only once no page of the old one is open, so a page never mixes
// the two and no exercise in progress is reloaded away.
const build = "BUILD"; // the build's name, set when the site is laid out
const files = []; // the site's files, listed when the site is laid out
const cacheName = `paraline-${build}`;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files.map((file) => new Request(file, { cache: "reload" })))));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys().then((names) => Promise.all(names.filter((name) => name.startsWith("paraline-") && name !== cacheName)
      .map((name) => caches.delete(name)))),
  );
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== location.origin) return;
  // The page's address, with or without index.html or a query, is the page.
  const page = request.mode === "navigate" ? new URL("./index.html", self.registration.scope).href : request.url;
  event.respondWith(
    caches.open(cacheName)
      .then((cache) => cache.match(page, { ignoreSearch: request.mode === "navigate" }))
      .then((kept) => kept ?? fetch(request)),
  );
});

// A learning platform's page at its simplest, to lay beside the site on the
// same host: a SCORM 1.2 run-time that takes every call and holds nothing,
// and the page in a frame, as a platform opens it.
export const kPlatformPage = "platform-host.html";
export const platformPage = `<!doctype html><html lang="fr"><head><meta charset="utf-8"><title>Plateforme</title></head><body>
<script>
window.API = { LMSInitialize: () => "true", LMSFinish: () => "true", LMSGetValue: () => "", LMSSetValue: () => "true",
  LMSCommit: () => "true", LMSGetLastError: () => "0", LMSGetErrorString: () => "", LMSGetDiagnostic: () => "" };
</script>
<iframe id="sco" title="Devoir" src="index.html" style="width:1000px;height:700px;border:0"></iframe>
</body></html>`;

// A SCORM 1.2 package of the page for a school's learning platform: its
// manifest, with one SCO whose launch page is the single file (paraline.html)
// and whose launch data is the teacher's series (the session's homework). Made the
// same way by the build (the default package) and by the teacher's form in
// the browser; the zip itself is fflate's.
export const kLaunchPage = "paraline.html";
export const kDefaultPackage = "paraline-scorm.zip";

const xml = (text) =>
  String(text).replace(/[&<>"']/g, (c) => ({ "&": "&amp;", "<": "&lt;", ">": "&gt;", '"': "&quot;", "'": "&apos;" })[c]);

// The manifest: identifier, ADL SCORM 1.2 metadata, one organization with one
// item pointing at one SCO resource, which lists its one file.
export function manifest({ title, launchData = "", identifier = "paraline" }) {
  const data = launchData === "" ? "" : `\n        <adlcp:datafromlms>${xml(launchData)}</adlcp:datafromlms>`;
  return `<?xml version="1.0" encoding="UTF-8"?>
<manifest identifier="${xml(identifier)}" version="1.0"
    xmlns="http://www.imsproject.org/xsd/imscp_rootv1p1p2"
    xmlns:adlcp="http://www.adlnet.org/xsd/adlcp_rootv1p2"
    xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
    xsi:schemaLocation="http://www.imsproject.org/xsd/imscp_rootv1p1p2 imscp_rootv1p1p2.xsd http://www.imsglobal.org/xsd/imsmd_rootv1p2p1 imsmd_rootv1p2p1.xsd http://www.adlnet.org/xsd/adlcp_rootv1p2 adlcp_rootv1p2.xsd">
  <metadata>
    <schema>ADL SCORM</schema>
    <schemaversion>1.2</schemaversion>
  </metadata>
  <organizations default="paraline-organization">
    <organization identifier="paraline-organization">
      <title>${xml(title)}</title>
      <item identifier="paraline-item" identifierref="paraline-sco" isvisible="true">
        <title>${xml(title)}</title>${data}
      </item>
    </organization>
  </organizations>
  <resources>
    <resource identifier="paraline-sco" type="webcontent" adlcp:scormtype="sco" href="${kLaunchPage}">
      <file href="${kLaunchPage}"/>
    </resource>
  </resources>
</manifest>
`;
}

// The package's bytes, zipped by zipSync (fflate's): the manifest and the
// single file's bytes.
export function makePackage(zipSync, { title, launchData, identifier, html }) {
  const manifestBytes = new TextEncoder().encode(manifest({ title, launchData, identifier }));
  // The manifest first, as platforms look for it; the page is compressed.
  return zipSync({ "imsmanifest.xml": manifestBytes, [kLaunchPage]: html }, { level: 9, mtime: new Date(2024, 0, 1) });
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The course package (SCORM 1.2): which of the site's files go in, its
// manifest, and the zip. One module for both makers, `./dev scorm`
// (scripts/scorm.mjs under node) and the teacher page's "Пакет за курса"
// button, so that both zips hold the same files. The settings come from the
// core (courseSettings), which read the teacher's choices by --grade's
// rules; this module only writes them down.
//
//   imsmanifest.xml       one organization, one item (the exercise: its title,
//                         the variant, adlcp:masteryscore = the pass mark), one
//                         SCO resource listing every other file of the zip
//   veltara-course.json   the settings the page reads inside the course system
//   index.html …          the student page and what it loads
export const kManifestFile = "imsmanifest.xml";
export const kSettingsFile = "veltara-course.json";
export const kLaunchFile = "index.html";
// The list of the site's files that the build writes beside them.
export const kSiteFilesList = "site-files.json";

// The teacher's page and what only it needs, and the service worker (the
// course system serves and keeps the files): left out of the package.
const kLeftOut = new Set([
  "service-worker.js", "teacher.html", "teacher.js", "teacher.css", "teacher_print.css",
  "fflate.js", "scorm_package.js", "scorm_teacher.js", kSiteFilesList,
]);

// The same instant on every file, so that one site and one set of settings
// give the same zip, byte for byte, whoever makes it.
const kFileTime = new Date(Date.UTC(2026, 0, 1));

// The site's files that go into the package, in order.
export function packageFiles(siteFiles) {
  return siteFiles.filter((name) => !kLeftOut.has(name)).sort();
}

// The launch: the student page in its course mode (scorm.js), in the
// package's language.
export function launchHref(settings) {
  return `${kLaunchFile}?course${settings.language === "en" ? "&lang=en" : ""}`;
}

function xmlText(text) {
  return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;");
}

// The manifest of a package holding `files` (without the manifest itself).
export function manifestXml(settings, files) {
  const title = xmlText(settings.title);
  const listed = files.map((name) => `      <file href="${xmlText(name)}"/>`).join("\n");
  return `<?xml version="1.0" encoding="UTF-8"?>
<manifest identifier="veltara-course" version="1.0"
    xmlns="http://www.imsproject.org/xsd/imscp_rootv1p1p2"
    xmlns:adlcp="http://www.adlnet.org/xsd/adlcp_rootv1p2"
    xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
    xsi:schemaLocation="http://www.imsproject.org/xsd/imscp_rootv1p1p2 imscp_rootv1p1p2.xsd http://www.imsglobal.org/xsd/imsmd_rootv1p2p1 imsmd_rootv1p2p1.xsd http://www.adlnet.org/xsd/adlcp_rootv1p2 adlcp_rootv1p2.xsd">
  <metadata>
    <schema>ADL SCORM</schema>
    <schemaversion>1.2</schemaversion>
  </metadata>
  <organizations default="veltara">
    <organization identifier="veltara">
      <title>${title}</title>
      <item identifier="exercise" identifierref="page" isvisible="true">
        <title>${title}</title>
        <adlcp:datafromlms>variant=${xmlText(settings.variant)}</adlcp:datafromlms>
        <adlcp:masteryscore>${xmlText(settings.masteryScore)}</adlcp:masteryscore>
      </item>
    </organization>
  </organizations>
  <resources>
    <resource identifier="page" type="webcontent" adlcp:scormtype="sco" href="${xmlText(launchHref(settings))}">
${listed}
    </resource>
  </resources>
</manifest>
`;
}

// The zip's files, name → bytes: the site's (`siteBytes`, name → Uint8Array,
// for packageFiles' names), the settings file and the manifest.
export function packageEntries(settings, siteBytes) {
  const encoder = new TextEncoder();
  const entries = new Map();
  for (const name of packageFiles([...siteBytes.keys()])) entries.set(name, siteBytes.get(name));
  entries.set(kSettingsFile, encoder.encode(JSON.stringify(settings, null, 2) + "\n"));
  const names = [...entries.keys()].sort();
  const zipped = { [kManifestFile]: [encoder.encode(manifestXml(settings, names)), { mtime: kFileTime }] };
  for (const name of names) zipped[name] = [entries.get(name), { mtime: kFileTime }];
  return zipped;
}

// The package's bytes; zipSync is fflate's.
export function makePackage(zipSync, settings, siteBytes) {
  return zipSync(packageEntries(settings, siteBytes), { level: 9 });
}

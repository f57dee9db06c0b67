// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher page's "Пакет за курса": the course package (SCORM 1.2) made
// here, as `./dev scorm` makes it, with nothing sent anywhere. The core reads
// the choices (the quantities, pass mark, variant and whether the solution
// shows, with the grading's points, follow-on credit and feedback language,
// and the roster if one is chosen) by --grade's rules, and a bad one is
// refused by its field, the last package left as it was; the site's own
// files (from this origin, or the offline copy) go into the zip that
// scorm_package.js writes with fflate.
import { download } from "./download.js";
import { zipSync } from "./fflate.js";
import { say } from "./page_texts.js";
import { kSiteFilesList, makePackage, packageFiles } from "./scorm_package.js";

const kFieldIds = {
  Quantities: "CourseQuantities", Points: "Points", FollowOnCredit: "FollowOnCredit",
  PassMark: "CoursePassMark", Variant: "CourseVariant", Roster: "RosterFile",
};
const kPackageName = "veltara-scorm.zip";

async function siteBytes() {
  const list = await (await fetch(kSiteFilesList)).json();
  const names = packageFiles(list);
  const bytes = await Promise.all(names.map(async (name) => new Uint8Array(await (await fetch(name)).arrayBuffer())));
  return new Map(names.map((name, i) => [name, bytes[i]]));
}

export function bindCoursePackage(core) {
  const button = document.getElementById("CoursePackage");
  const status = document.getElementById("CoursePackageStatus");
  const value = (id) => document.getElementById(id).value;
  button.addEventListener("click", async () => {
    for (const id of Object.values(kFieldIds)) document.getElementById(id).removeAttribute("aria-invalid");
    const roster = document.getElementById("RosterFile").files?.[0];
    const { settings, error, field } = core.courseSettings({
      quantities: value("CourseQuantities"),
      points: value("Points"),
      followOnCredit: value("FollowOnCredit"),
      passMark: value("CoursePassMark"),
      variant: value("CourseVariant"),
      roster: roster ? new Uint8Array(await roster.arrayBuffer()) : "",
      language: value("FeedbackLanguage"),
      showSolution: value("CourseShowSolution") === "yes",
    });
    if (error !== null) {
      status.textContent = error;
      if (field) document.getElementById(kFieldIds[field]).setAttribute("aria-invalid", "true");
      return;
    }
    button.disabled = true;
    try {
      const zip = makePackage(zipSync, settings, await siteBytes());
      download(new Blob([zip], { type: "application/zip" }), kPackageName);
      status.textContent = say("course_package_saved", kPackageName);
    } catch (failure) {
      status.textContent = String(failure?.message ?? failure);
    } finally {
      button.disabled = false;
    }
  });
  button.disabled = false;
}

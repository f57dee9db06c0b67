// SPDX-License-Identifier: GPL-3.0-or-later
// The course system's side of the package's tests: launch(start) makes a
// fresh Scorm12API from what the system kept of the attempt (`start`, the
// cmi object of the last launch, or none for a first one), with the
// manifest's mastery score, records every call the page makes, and opens the
// launch page in the frame.
window.launch = function (href, masteryScore, start) {
  const api = new window.Scorm12API({ autocommit: false, logLevel: 5 });
  const data = start ? JSON.parse(JSON.stringify(start)) : { core: {} };
  data.student_data = { ...(data.student_data || {}), mastery_score: String(masteryScore) };
  if (start) {
    // exit is the SCO's to write and the system's to act on: a suspended
    // attempt resumes.
    data.core = { ...data.core, entry: start.core.exit === "suspend" ? "resume" : "" };
    delete data.core.exit;
  }
  api.loadFromJSON(data, "cmi");
  window.calls = [];
  for (const name of ["LMSInitialize", "LMSCommit", "LMSFinish"]) {
    const call = api[name].bind(api);
    api[name] = (...args) => {
      const result = call(...args);
      window.calls.push([name, String(result)]);
      return result;
    };
  }
  // What the page sets, in order, as the runtime took it.
  const set = api.LMSSetValue.bind(api);
  window.values = [];
  api.LMSSetValue = (element, value) => {
    const result = set(element, value);
    window.values.push([element, String(value), String(result)]);
    return result;
  };
  window.API = api;
  document.getElementById("Player").src = href;
};
// What the system keeps of the attempt: the whole cmi, as its database would.
window.kept = function () {
  return window.API.renderCMIToJSONObject().cmi;
};

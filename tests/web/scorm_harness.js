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
      if (name === "LMSCommit") showGradebook();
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

// The gradebook's figures of the attempt as committed: the score, the status
// and each interaction, as Moodle's report of a SCORM attempt lists them.
function showGradebook() {
  const cmi = window.kept();
  const panel = document.getElementById("Gradebook");
  const cell = (tag, text) => Object.assign(document.createElement(tag), { textContent: text });
  const rows = [["score", `${cmi.core.score.raw} (${cmi.core.score.min}–${cmi.core.score.max})`],
                ["status", cmi.core.lesson_status], ["exit", cmi.core.exit || ""]];
  const summary = document.createElement("table");
  summary.replaceChildren(...rows.map(([name, value]) => {
    const row = document.createElement("tr");
    row.append(cell("th", name), cell("td", value));
    return row;
  }));
  const interactions = document.createElement("table");
  const head = document.createElement("tr");
  head.append(cell("th", "id"), cell("th", "response"), cell("th", "result"));
  interactions.append(head);
  for (const item of Object.values(cmi.interactions?.childArray ?? cmi.interactions ?? {})) {
    if (!item || typeof item !== "object" || !("id" in item)) continue;
    const row = document.createElement("tr");
    row.append(cell("td", item.id), cell("td", item.student_response), cell("td", item.result));
    interactions.append(row);
  }
  panel.replaceChildren(cell("h2", "Gradebook"), summary, cell("h3", "Interactions"), interactions);
}

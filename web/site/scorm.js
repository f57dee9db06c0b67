// SPDX-License-Identifier: GPL-3.0-or-later
// The student page inside a course system (a SCORM 1.2 package's launch,
// index.html?course): it finds the course system's API by the standard search
// through its parent and opener windows and starts the attempt. The student
// types the faculty number, gets the exercise's values (Button1) and types
// the asked quantities into the self-check's boxes (input[name=Bn] …);
// until "Предай" (SubmitAnswers) the page shows no solution: no report, no
// diagram, no verdicts. The submission is graded by the core as --grade
// grades the same answers (courseGrade), and the score, the status by the
// pass mark, one interaction per quantity and the faculty number go to the
// course system; the verdicts show in the boxes, the result in SubmitResult,
// and the report too when the package allows it.
//
// What is typed goes to cmi.suspend_data as the student types (in the
// core's own format, courseState), with cmi.core.exit "suspend", so a second
// launch brings the answers and the result back. An error of the course
// system shows in CourseStatus, in both scripts; the answers stay in the page
// and are sent again with the next change, or a few seconds later.
//
// Without an API the page is the ordinary one, and says so.
import { formsOf, say } from "./page_texts.js";
import { buildAnswerRows } from "./self_check.js";

const kSettingsFile = "veltara-course.json";
const kSaveDelay = 800;   // ms after the last key before the state is committed
const kRetryDelay = 5000; // ms before answers the course system refused are sent again

// Whether the page was launched as the course package's SCO.
export function courseMode() {
  return new URLSearchParams(location.search).has("course");
}

// The module's bytes fetched and handed over whole: a course system may
// serve .wasm without its MIME type, which streaming compilation refuses.
export async function courseCoreOptions() {
  const response = await fetch("veltara_core.wasm");
  return { wasmBinary: new Uint8Array(await response.arrayBuffer()) };
}

// The SCORM 1.2 search: up the window's parents (at most 7), then the opener's.
function apiAbove(start) {
  let win = start;
  try {
    for (let tries = 0; win && !win.API && win.parent && win.parent !== win && tries < 7; ++tries) win = win.parent;
    return win && win.API ? win.API : null;
  } catch {
    return null; // a window of another origin: no API there for us
  }
}

export function findCourseApi() {
  return apiAbove(window) ?? (window.opener ? apiAbove(window.opener) : null);
}

function lineOf(id) {
  const line = document.createElement("p");
  line.id = id;
  line.setAttribute("role", "status");
  return line;
}

// A line above the window saying where the page is.
function courseStatusLine() {
  let line = document.getElementById("CourseStatus");
  if (!line) {
    line = lineOf("CourseStatus");
    line.className = "course-status";
    document.getElementById("Form1").before(line);
  }
  return line;
}

// Launched as the package but with no course system around it.
export function sayNoCourseSystem() {
  courseStatusLine().textContent = say("course_no_system");
}

function hide(element) {
  if (!element) return;
  element.hidden = true;
  element.style.display = "none";
}

function show(element) {
  element.hidden = false;
  element.style.display = "";
}

// The course system's calls, each failure shown with its code and text.
class CourseSystem {
  constructor(api, onError) {
    this.api = api;
    this.onError = onError;
  }

  failed(call) {
    const code = String(this.api.LMSGetLastError());
    const text = String(this.api.LMSGetErrorString(code));
    this.onError(call, code, text);
    return false;
  }

  call(name, ...args) {
    const result = String(this.api[name](...args));
    return result === "true" ? true : this.failed(name);
  }

  get(element) {
    const value = String(this.api.LMSGetValue(element));
    const code = String(this.api.LMSGetLastError());
    // 0: no error; 401/403: not implemented or not initialised for this element.
    if (code !== "0" && code !== "") this.onError("LMSGetValue", code, String(this.api.LMSGetErrorString(code)));
    return value;
  }

  set(element, value) {
    return this.call("LMSSetValue", element, String(value));
  }
}

// startCourse(core, {report}) binds the page for the course system and
// returns true, or returns false (the ordinary page is to be bound) when no
// API is found.
export async function startCourse(core, { report }) {
  const api = findCourseApi();
  if (!api) {
    sayNoCourseSystem();
    return false;
  }
  const status = courseStatusLine();
  const settings = await (await fetch(kSettingsFile)).json();
  const english = settings.language === "en";
  const words = (id, ...values) => (english ? formsOf(id, ...values).en : say(id, ...values));
  let failedBefore = false;
  const system = new CourseSystem(api, (call, code, text) => {
    failedBefore = true;
    status.textContent = `${words("course_system_error", code, text)} ${words("course_answers_kept")}`;
    status.dataset.kind = "error";
  });
  const connected = () => {
    status.textContent = words("course_connected");
    delete status.dataset.kind;
  };

  // What the student may not see before submitting, and what has no place here.
  for (const id of ["Button2", "Button3", "SelfCheckButton", "DiagramButton", "SpaceButton", "CheckButton",
                    "ShowSolutionButton", "TeacherLink"]) {
    hide(document.getElementById(id));
  }
  for (const id of ["Edit2", "Edit3", "Edit4", "Edit5"]) document.getElementById(id).readOnly = true;

  const facultyNumber = document.getElementById("Edit1");
  facultyNumber.maxLength = 64;
  const valueBoxes = ["Edit2", "Edit3", "Edit4", "Edit5"].map((id) => document.getElementById(id));
  // The variant of this faculty number: the roster's, else the package's.
  const variantOf = (number) => String(settings.variants?.[number.trim()] ?? settings.variant ?? 0);
  // The one place the page derives the exercise: the faculty number's
  // values in its variant (the core's derivation takes the variant as its
  // second argument where it knows variants; variant 0 is today's).
  const deriveExercise = (number) => core.deriveInitialValues(number, Number(variantOf(number)));

  // The self-check's boxes for the asked quantities alone, with a submit button.
  const panel = document.getElementById("SelfCheck");
  const form = document.getElementById("SelfCheckForm");
  const rows = buildAnswerRows(core, form.querySelector(".answers"));
  for (const [name, row] of rows) {
    if (!settings.quantities.includes(name)) {
      row.input.closest(".answer").remove();
      rows.delete(name);
    } else {
      row.input.maxLength = 64;
    }
  }
  const instructions = document.createElement("p");
  instructions.id = "CourseInstructions";
  instructions.textContent = words("course_instructions");
  form.before(instructions);
  const submit = document.createElement("button");
  submit.id = "SubmitAnswers";
  submit.type = "submit";
  submit.textContent = words("course_submit");
  form.querySelector(".self-check-buttons").prepend(submit);
  const result = document.createElement("output");
  result.id = "SubmitResult";
  result.setAttribute("role", "status");
  form.after(result);
  show(panel);

  let submitted = null; // {facultyNumber, answers} of the last submission
  const typedAnswers = () => [...rows].map(([name, { input }]) => [name, input.value]);

  function clearVerdicts() {
    for (const { verdict } of rows.values()) {
      verdict.textContent = "";
      delete verdict.dataset.kind;
    }
  }

  let saveTimer = null;
  let retryTimer = null;
  function saveState() {
    clearTimeout(saveTimer);
    saveTimer = null;
    const state = core.writeCourseState({
      facultyNumber: facultyNumber.value,
      answers: typedAnswers(),
      submitted: submitted !== null,
      submittedFacultyNumber: submitted?.facultyNumber ?? "",
      submittedAnswers: submitted?.answers ?? [],
    });
    const sent = system.set("cmi.suspend_data", state) && system.set("cmi.core.exit", "suspend") &&
      system.call("LMSCommit", "");
    clearTimeout(retryTimer);
    if (!sent) {
      retryTimer = setTimeout(() => (submitted && !submitted.sent ? send() : saveState()), kRetryDelay);
    } else if (failedBefore) {
      failedBefore = false;
      connected();
    }
    return sent;
  }
  const saveSoon = () => {
    clearTimeout(saveTimer);
    saveTimer = setTimeout(saveState, kSaveDelay);
  };

  // The graded submission into the course system: score, status, one
  // interaction per quantity and the faculty number, then the state.
  function send() {
    const graded = submitted.graded;
    const values = [
      ["cmi.core.score.min", "0"], ["cmi.core.score.max", "100"], ["cmi.core.score.raw", graded.score],
      ["cmi.core.lesson_status", graded.status],
    ];
    // The same indices each time: a new submission replaces the last one's.
    graded.interactions.forEach((interaction, n) => {
      const key = `cmi.interactions.${n}`;
      values.push([`${key}.id`, interaction.id], [`${key}.type`, interaction.type],
                  [`${key}.student_response`, interaction.response], [`${key}.result`, interaction.result],
                  [`${key}.weighting`, interaction.weighting]);
    });
    let sent = values.every(([element, value]) => system.set(element, value));
    sent = sent && saveState();
    submitted.sent = sent;
    if (!sent) {
      clearTimeout(retryTimer);
      retryTimer = setTimeout(send, kRetryDelay);
    }
  }

  function showResult(graded, solved) {
    clearVerdicts();
    for (const { name, kind, text } of graded.verdicts) {
      const row = rows.get(name);
      if (!row) continue;
      row.verdict.textContent = text;
      row.verdict.dataset.kind = kind;
    }
    result.textContent = graded.result;
    result.dataset.kind = graded.status;
    if (settings.showSolution) {
      const boxes = deriveExercise(solved).boxes;
      const solution = core.solveReport(boxes);
      if (solution.error === null) report.setLines(solution.lines);
    }
  }

  function grade(number, answers) {
    return core.courseGrade({ ...settings, variant: variantOf(number) }, number, answers);
  }

  function submitAnswers() {
    const number = facultyNumber.value;
    const answers = typedAnswers();
    const graded = grade(number, answers);
    if (graded.error !== null) {
      // A faculty number that gives no exercise: nothing is sent, nothing typed is lost.
      clearVerdicts();
      result.textContent = graded.error;
      result.dataset.kind = "error";
      saveState();
      return;
    }
    submitted = { facultyNumber: number, answers, graded, sent: false };
    showResult(graded, number);
    send();
  }

  document.getElementById("Button1").addEventListener("click", () => {
    const derived = deriveExercise(facultyNumber.value);
    derived.boxes.forEach((text, i) => { valueBoxes[i].value = text; });
    report.setLines(derived.faultLines);
    saveSoon();
  });
  form.addEventListener("submit", (event) => {
    event.preventDefault();
    submitAnswers();
  });
  form.addEventListener("input", saveSoon);
  facultyNumber.addEventListener("input", saveSoon);
  form.addEventListener("change", saveState);

  let finished = false;
  const finish = () => {
    if (finished) return;
    finished = true;
    saveState();
    system.call("LMSFinish", "");
  };
  window.addEventListener("pagehide", finish);
  window.addEventListener("beforeunload", finish);

  if (!system.call("LMSInitialize", "")) return true;
  connected();
  report.setLines([]);
  // A launch after the first: the boxes, and the result, as they were left.
  const kept = core.readCourseState(system.get("cmi.suspend_data"));
  if (kept) {
    facultyNumber.value = kept.facultyNumber;
    for (const [name, text] of kept.answers) if (rows.has(name)) rows.get(name).input.value = text;
    if (kept.facultyNumber.trim() !== "") {
      deriveExercise(kept.facultyNumber).boxes.forEach((text, i) => { valueBoxes[i].value = text; });
    }
    if (kept.submitted) {
      const graded = grade(kept.submittedFacultyNumber, kept.submittedAnswers);
      if (graded.error === null) {
        submitted = { facultyNumber: kept.submittedFacultyNumber, answers: kept.submittedAnswers, graded, sent: true };
        showResult(graded, kept.submittedFacultyNumber);
      }
    }
  } else if (system.get("cmi.core.lesson_status") === "not attempted") {
    system.set("cmi.core.lesson_status", "incomplete");
  }
  return true;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's page: a roster opened makes the sheets and the booklet,
// printed through the browser's print dialog (which saves them as PDF); a
// class's answers opened make the grades file, the unmatched rows and the
// class's figures. Every number comes from the WebAssembly core, and no file
// leaves the machine: the files are read here and the results downloaded
// from here.
//
//   RosterFile ─ core.rosterDocument ─▶ #PrintDocument ─ PrintSheets / PrintBooklet ─▶ print()
//   AnswersFile + options ─ core.gradeAnswers ─▶ DownloadGrades, DownloadUnmatched, #ClassStatistics

import createVeltaraCore from "./veltara_core.js";
import { browserDecimalSeparator } from "./decimal_separator.js";
import { download } from "./download.js";
import { inlinePicture } from "./picture_parts.js";
import { texts } from "./texts.js";
import { bilingualNodes, chosenLanguage, onLanguageChange, say } from "./page_texts.js";
import { bindCoursePackage } from "./scorm_teacher.js";

// The one place the page's language goes to the core: every document and
// message the core makes for this page (the sheets' tasks and faults, the
// booklet's reports and diagrams, the notices and the errors) is in it.
const documentLanguage = () => chosenLanguage();

const kSvgNamespace = "http://www.w3.org/2000/svg";

function element(tag, className, text) {
  const made = document.createElement(tag);
  if (className) made.className = className;
  if (text !== undefined) made.textContent = text;
  return made;
}

// "Задачи: (Zada4i:)" as the sheets write a heading: a text of the core's
// catalogue (texts.js, made from it) in Cyrillic, then in Latin, each form
// followed by `after`.
function bilingual(tag, text, after = "") {
  const made = document.createElement(tag);
  made.append(...bilingualNodes(text, after));
  return made;
}

function heading(page) {
  const parts = [element("h2", null, page.name || page.facultyNumber)];
  const label = bilingual("p", texts.faculty_number);
  label.className = "label";
  label.append(": " + page.facultyNumber);
  parts.push(label);
  // A re-issued exercise says its variant, as the core words it.
  if (page.variantLine) parts.push(element("p", "label variant", page.variantLine));
  return parts;
}

function values(page) {
  const row = element("div", "values");
  const names = ["σx", "σy", "τxy", "α"];
  page.values.forEach((value, i) => row.append(element("span", null, names[i] + " = " + value)));
  return row;
}

function faultPage(page, section) {
  section.append(element("p", null, page.fault));
  // English's line, or a further language's where its file has the row.
  const own = documentLanguage() === "bg" ? "" : texts.faculty_number_fault[documentLanguage()];
  if (own) {
    section.append(element("p", "fault", own));
    return;
  }
  section.append(element("p", "fault", texts.faculty_number_fault.bg));
  section.append(element("p", "latin", texts.faculty_number_fault.latin));
}

function sheet(page, section) {
  section.classList.add("sheet");
  section.append(bilingual("p", texts.initial_values, ":"), values(page));
  section.append(bilingual("p", texts.tasks, ":"));
  for (const task of page.tasks) {
    const block = element("div", "task");
    if (task.lines) {
      // The task's lines in the document's language, as the core gives them.
      block.append(...task.lines.map((line, i) => element("p", i === 0 ? null : "latin", line)));
    } else {
      block.append(element("p", null, task.cyrillic), element("p", "latin", task.latin));
    }
    section.append(block);
  }
  section.append(bilingual("p", texts.solution, ":"), element("div", "work"));
}

function solution(page, section) {
  section.append(values(page), element("pre", "report", page.lines.join("\n")));
  section.append(inlinePicture(page.svg));
}

// The document laid out in #PrintDocument, one section per roster line.
function layOut(documentData, kind) {
  const target = document.getElementById("PrintDocument");
  const sections = documentData.pages.map((page) => {
    const section = element("section", "student");
    section.dataset.line = String(page.line);
    section.append(...heading(page));
    if (page.fault !== null) {
      faultPage(page, section);
    } else if (kind === "sheets") {
      sheet(page, section);
    } else {
      solution(page, section);
    }
    return section;
  });
  target.replaceChildren(...sections);
  target.dataset.kind = kind;
}

function histogramSvg(counts) {
  const width = 600, height = 220, top = 20, bottom = 24;
  const highest = Math.max(1, ...counts);
  const svg = document.createElementNS(kSvgNamespace, "svg");
  svg.setAttribute("viewBox", `0 0 ${width} ${height}`);
  svg.setAttribute("role", "img");
  svg.setAttribute("aria-labelledby", "HistogramTitle"); // named by its heading
  const slot = width / counts.length;
  counts.forEach((count, i) => {
    const barHeight = ((height - top - bottom) * count) / highest;
    const x = slot * i + slot * 0.1;
    const y = height - bottom - barHeight;
    const bar = document.createElementNS(kSvgNamespace, "rect");
    for (const [name, value] of [["x", x], ["y", y], ["width", slot * 0.8], ["height", barHeight]]) {
      bar.setAttribute(name, String(value));
    }
    bar.setAttribute("class", "bar");
    const label = document.createElementNS(kSvgNamespace, "text");
    label.setAttribute("x", String(slot * i + slot / 2));
    label.setAttribute("y", String(height - 8));
    label.textContent = `${i * 10}–${i * 10 + 10}`;
    const number = document.createElementNS(kSvgNamespace, "text");
    number.setAttribute("x", String(slot * i + slot / 2));
    number.setAttribute("y", String(y - 4));
    number.textContent = String(count);
    svg.append(bar, label, number);
  });
  const axis = document.createElementNS(kSvgNamespace, "line");
  for (const [name, value] of [["x1", 0], ["x2", width], ["y1", height - bottom], ["y2", height - bottom]]) {
    axis.setAttribute(name, String(value));
  }
  axis.setAttribute("class", "axis");
  svg.append(axis);
  return svg;
}

function showStatistics(statistics) {
  const rows = statistics.shares.map((share) => {
    const row = element("tr");
    row.append(element("td", null, share.name), element("td", null, `${share.right} / ${share.students}`),
               element("td", null, share.percent), element("td", null, String(share.followOn)));
    return row;
  });
  document.querySelector("#Shares tbody").replaceChildren(...rows);
  document.getElementById("Mistakes").replaceChildren(
    ...statistics.mistakes.map((mistake) => element("li", null, `${mistake.count} × ${mistake.text}`)));
  document.getElementById("Histogram").replaceChildren(histogramSvg(statistics.histogram));
  document.getElementById("ClassStatistics").hidden = false;
}

// The command line's bound on a class's file: far above any class, and a
// file beyond it is refused before a byte of it is read.
const kFileLimit = 64 * 1024 * 1024;

// The chosen file's bytes, for the core to decide its encoding; or why it is
// not read.
async function readFile(input) {
  const file = input.files?.[0];
  if (!file) return null;
  if (file.size > kFileLimit) {
    return { name: file.name, refused: say("file_too_large", file.name) };
  }
  return { name: file.name, bytes: new Uint8Array(await file.arrayBuffer()) };
}

// The core's word on how a file was read (Windows-1251, say), under its status line.
function showNotice(status, notice) {
  let line = status.nextElementSibling;
  if (!line?.classList.contains("notice")) {
    line = element("p", "status notice");
    line.id = status.id.replace("Status", "Notice");
    status.after(line);
  }
  line.textContent = notice ?? "";
  line.hidden = !notice;
}

// The file's name without its extension, for the downloads' names.
function stem(name) {
  return name.replace(/\.[^.]*$/, "");
}

function bindRoster(core) {
  const input = document.getElementById("RosterFile");
  const variant = document.getElementById("RosterVariant");
  const status = document.getElementById("RosterStatus");
  const buttons = ["PrintSheets", "PrintBooklet"].map((id) => document.getElementById(id));
  let roster = null;
  const open = async () => {
    const file = await readFile(input);
    // The variant field is read even before a file is chosen, so that its
    // error shows as soon as it is typed.
    const read = core.rosterDocument(file?.bytes ?? new Uint8Array(), "sheets", variant.value, documentLanguage());
    if (read.field) {
      variant.setAttribute("aria-invalid", "true");
    } else {
      variant.removeAttribute("aria-invalid");
    }
    roster = file?.bytes && read.error === null ? file : null;
    const usable = roster ? read.usable : 0;
    for (const button of buttons) button.disabled = usable === 0;
    status.textContent = read.field ? read.error
                       : file === null ? "" : file.refused ?? read.error ?? `${usable} ${say("roster_students")}`;
    showNotice(status, file?.bytes ? read.notice : null);
  };
  input.addEventListener("change", open);
  variant.addEventListener("change", open);
  // Another language: the roster's status and notice said again in it.
  onLanguageChange(open);
  const print = (kind) => {
    if (roster === null) return;
    layOut(core.rosterDocument(roster.bytes, kind, variant.value, documentLanguage()), kind);
    document.body.dataset.printed = kind;
    window.print();
  };
  buttons[0].addEventListener("click", () => print("sheets"));
  buttons[1].addEventListener("click", () => print("solutions"));
}

// The fields of the grading's rules, by the ids the core names them with.
const kOptionFields = ["ColumnMap", "Points", "FollowOnCredit", "GradesVariant"];

function bindAnswers(core) {
  const input = document.getElementById("AnswersFile");
  const status = document.getElementById("GradesStatus");
  const grades = document.getElementById("DownloadGrades");
  const unmatched = document.getElementById("DownloadUnmatched");
  const options = () => ({
    map: document.getElementById("ColumnMap").value,
    points: document.getElementById("Points").value,
    followOnCredit: document.getElementById("FollowOnCredit").value,
    language: document.getElementById("FeedbackLanguage").value,
    variant: document.getElementById("GradesVariant").value,
  });
  let result = null;
  let name = "answers";
  const grade = async () => {
    const answers = await readFile(input);
    if (answers === null) return;
    if (answers.refused) {
      result = null;
      grades.disabled = unmatched.disabled = true;
      status.textContent = answers.refused;
      showNotice(status, null);
      return;
    }
    const graded = core.gradeAnswers(answers.bytes, options());
    for (const id of kOptionFields) document.getElementById(id).removeAttribute("aria-invalid");
    if (graded.field !== null) {
      // A field that holds no rule: its error, naming it, and the grades of
      // the last good rules stay shown and downloadable.
      document.getElementById(graded.field).setAttribute("aria-invalid", "true");
      status.textContent = graded.error;
      return;
    }
    name = stem(answers.name);
    result = graded;
    grades.disabled = result.error !== null;
    unmatched.disabled = result.error !== null && result.unmatched === undefined;
    if (result.statistics) showStatistics(result.statistics);
    status.textContent = result.error ?? `${result.statistics.graded} ${say("class_graded")}, ` +
                                         `${result.statistics.unmatched} ${say("class_unmatched")}`;
    showNotice(status, result.notice);
    document.body.dataset.graded = "true";
  };
  input.addEventListener("change", grade);
  for (const id of [...kOptionFields, "FeedbackLanguage"]) {
    document.getElementById(id).addEventListener("change", grade);
  }
  // The feedback's language follows the page's until the teacher chooses one.
  const feedback = document.getElementById("FeedbackLanguage");
  let feedbackChosen = false;
  feedback.addEventListener("change", () => { feedbackChosen = true; });
  const followPage = () => {
    if (!feedbackChosen) feedback.value = documentLanguage();
  };
  followPage();
  onLanguageChange(() => {
    followPage();
    grade(); // the status, the figures and the mistakes in the page's new language
  });
  const csv = (text) => new Blob([text], { type: "text/csv;charset=utf-8" });
  grades.addEventListener("click", () => result && download(csv(result.grades), `${name}-grades.csv`));
  unmatched.addEventListener("click", () => result && download(csv(result.unmatched), `${name}-unmatched.csv`));
}

async function start() {
  const core = await createVeltaraCore();
  core.setDecimalSeparator(browserDecimalSeparator());
  bindRoster(core);
  bindAnswers(core);
  bindCoursePackage(core);
  document.body.dataset.ready = "true";
}

if ("serviceWorker" in navigator) {
  // The same offline copy as the main page's: this page works without the server too.
  navigator.serviceWorker.register("./service-worker.js").catch(() => {});
}

start().catch((failure) => {
  document.getElementById("RosterStatus").textContent = String(failure?.message ?? failure);
});

// SPDX-License-Identifier: GPL-3.0-or-later
// The report area (RichEdit1): editable, as on the desktop, its text the
// report's lines. "Запамети" downloads what it holds now, hand edits
// included, as the RTF file the core's writer makes; "Разпечати" opens the
// browser's print dialog, whose style (print.css) shows the report alone.

// Before any report the area holds the desktop's opening line (the HTML's
// own, in the default language), which follows the page's language while
// the area holds it unchanged.

import { download } from "./download.js";
import { chosenLanguage, formsOf, onLanguageChange } from "./page_texts.js";

const kRtfFileName = "veltara.rtf";

export function bindReport(core, showError) {
  const area = document.getElementById("RichEdit1");
  const opening = { bg: area.textContent };
  let openingShown = opening.bg;
  const sayOpening = () => {
    if (area.textContent !== openingShown) return; // a report, or the student's own text
    // English's row, a further language's (its own form), else the default's.
    openingShown = chosenLanguage() === "bg" ? opening.bg : formsOf("main_opening_line").own || opening.bg;
    area.textContent = openingShown;
  };
  sayOpening();
  onLanguageChange(sayOpening);

  // The area's lines as the reader sees them: typing may have added line
  // breaks of any kind (text, <br>, new blocks), and innerText gives them all
  // as "\n".
  function lines() {
    return area.innerText.replace(/\r\n?/g, "\n").replace(/\n$/, "").split("\n");
  }

  function setLines(newLines) {
    area.textContent = newLines.join("\n");
  }

  // The area's lines [first, first + count), hand edits around them kept,
  // replaced by newLines (a count of 0 at the end appends); the last of them
  // is scrolled into view.
  function replaceLines(first, count, newLines) {
    const kept = lines();
    kept.splice(first, count, ...newLines);
    setLines(kept);
    if (first + newLines.length >= kept.length || !area.firstChild) {
      area.scrollTop = area.scrollHeight;
      return;
    }
    const range = document.createRange();
    range.setStart(area.firstChild, kept.slice(0, first + newLines.length).join("\n").length);
    const below = range.getBoundingClientRect().bottom - area.getBoundingClientRect().bottom;
    if (below > 0) area.scrollTop += below + 4;
  }

  function save() {
    let rtf;
    try {
      rtf = core.reportRtf(lines());
    } catch (failure) {
      showError(String(failure?.message ?? failure));
      return;
    }
    download(new Blob([rtf], { type: "application/rtf" }), kRtfFileName);
  }

  document.getElementById("Button3").addEventListener("click", save);
  document.getElementById("Button6").addEventListener("click", () => window.print());
  return { lines, setLines, replaceLines };
}

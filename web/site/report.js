// SPDX-License-Identifier: GPL-3.0-or-later
// The report area (RichEdit1): editable, as on the desktop, its text the
// report's lines. "Запамети" downloads what it holds now, hand edits
// included, as the RTF file the core's writer makes; "Разпечати" opens the
// browser's print dialog, whose style (print.css) shows the report alone.

import { download } from "./download.js";

const kRtfFileName = "veltara.rtf";

export function bindReport(core, showError) {
  const area = document.getElementById("RichEdit1");

  // The area's lines as the reader sees them: typing may have added line
  // breaks of any kind (text, <br>, new blocks), and innerText gives them all
  // as "\n".
  function lines() {
    return area.innerText.replace(/\r\n?/g, "\n").replace(/\n$/, "").split("\n");
  }

  function setLines(newLines) {
    area.textContent = newLines.join("\n");
  }

  // Under what the area holds, hand edits included, shown at the end.
  function appendLines(newLines) {
    setLines([...lines(), ...newLines]);
    area.scrollTop = area.scrollHeight;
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
  return { lines, setLines, appendLines };
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Help (its button, or F1 where the browser leaves that key to the page): the
// students' guide in the page's language in a dialog of its own. Both guides
// are in the page already, made from docs/students.md and docs/students.bg.md
// when the site is put together (assemble_site.py), so help works offline
// and asks nothing of the core. Escape or the close button closes it, and
// the focus goes back to where it was.

import { chosenLanguage, onLanguageChange } from "./page_texts.js";

export function bindHelp() {
  const dialog = document.getElementById("HelpPanel");
  const opener = document.getElementById("HelpButton");
  if (!dialog || !opener) return;
  const guides = [...dialog.querySelectorAll("[data-guide]")];
  let returnTo = null;

  function showGuide() {
    // A language without a guide of its own in the page reads the default's.
    const chosen = chosenLanguage();
    const language = guides.some((guide) => guide.dataset.guide === chosen) ? chosen : "bg";
    for (const guide of guides) guide.hidden = guide.dataset.guide !== language;
  }

  function open() {
    if (dialog.open) return;
    returnTo = document.activeElement;
    showGuide();
    dialog.showModal();
    dialog.querySelector(".guide-text").scrollTop = 0;
    document.getElementById("HelpClose").focus();
  }

  opener.addEventListener("click", open);
  document.addEventListener("keydown", (event) => {
    if (event.key === "F1" && !event.altKey && !event.ctrlKey && !event.metaKey && !event.shiftKey) {
      event.preventDefault(); // the browser's own help, where it lets the page have the key
      open();
    }
  });
  dialog.addEventListener("close", () => {
    (returnTo?.isConnected ? returnTo : opener).focus();
    returnTo = null;
  });
  onLanguageChange(showGuide);
  showGuide();
}

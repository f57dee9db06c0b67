// SPDX-License-Identifier: GPL-3.0-or-later
// A panel that opens beside the main form, as the desktop's windows do: by
// its button or by its function key (F2 the diagram, F3 the self-check, F4
// the state in space), wherever the focus is. The first opening puts the
// focus on the panel's first control; later ones leave it where the student
// is working.

export function bindPanel({ panel, opener, key, first, onOpen = () => {} }) {
  function open() {
    const firstTime = panel.hidden;
    panel.hidden = false;
    opener.setAttribute("aria-expanded", "true");
    onOpen();
    if (firstTime) first.focus();
    panel.scrollIntoView({ block: "nearest" });
  }

  opener.addEventListener("click", open);
  document.addEventListener("keydown", (event) => {
    if (event.key === key && !event.altKey && !event.ctrlKey && !event.metaKey && !event.shiftKey) {
      event.preventDefault(); // the browser's own F2 and F3 (F3 is "find next")
      open();
    }
  });
  return { open };
}

// SPDX-License-Identifier: GPL-3.0-or-later
// "Автор": the About picture and credits in a modal dialog. Each time it
// opens, the address box has the focus with its text selected, ready to copy.

export function bindAbout() {
  const dialog = document.getElementById("Form2");
  const address = document.getElementById("AboutEdit1");
  const opener = document.getElementById("Button4");
  opener.addEventListener("click", () => {
    dialog.showModal();
    address.focus();
    address.select();
  });
  dialog.addEventListener("close", () => opener.focus());
}

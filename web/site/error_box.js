// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's error box as an alert dialog: the program's name, the
// message as text (it quotes what the user typed, so never as markup) and OK.
// The focus goes back to where it was when the box closes, or to the control
// to mend when the caller names one.

export function showError(message, returnTo = null) {
  const box = document.getElementById("ErrorBox");
  const before = returnTo ?? document.activeElement;
  document.getElementById("ErrorBoxText").textContent = message;
  box.addEventListener("close", () => before?.focus?.(), { once: true });
  if (!box.open) box.showModal();
  document.getElementById("ErrorBoxOk").focus();
}

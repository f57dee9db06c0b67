// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a file the page made (the report's RTF, the diagram's SVG or PNG):
// the browser's own download of a blob, under the name given.

// The blob's address is given back only once the download has surely
// started: a browser reads it after the click has returned, and an address
// given back at once can cost the student the file.
const kKeepAddressMs = 60000;

export function download(blob, name) {
  const link = document.createElement("a");
  link.href = URL.createObjectURL(blob);
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), kKeepAddressMs);
}

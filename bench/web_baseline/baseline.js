// SPDX-License-Identifier: GPL-3.0-or-later
// The smallest valid WebAssembly module: its magic number and version.
const kEmptyModule = new Uint8Array([0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00]);
await WebAssembly.instantiate(kEmptyModule);
performance.mark("veltara-ready");
document.body.dataset.ready = "true";

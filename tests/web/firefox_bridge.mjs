// SPDX-License-Identifier: GPL-3.0-or-later
// Debian's Firefox ESR for the page's tests in Python (engines.py): a
// headless firefox-esr driven by puppeteer-core over WebDriver BiDi, with
// one request a line on standard input and one answer a line on standard
// output, both JSON. Debian packages no geckodriver, and the npm one
// downloads its binary; BiDi needs neither.
//
//   node firefox_bridge.mjs DOWNLOADS WIDTH HEIGHT
//   → {"op": "goto", "url": …} {"op": "run", "body": …, "args": […]}
//     {"op": "click", "id": …} {"op": "type", "text": …} {"op": "press", "key": …}
//     {"op": "screenshot", "path": …} {"op": "quit"}
//   ← {"value": …} or {"error": …}; the first line, {"version": …}, once started

import readline from "node:readline";
import puppeteer from "puppeteer-core";

const [downloads, width, height] = process.argv.slice(2);

const browser = await puppeteer.launch({
  browser: "firefox",
  executablePath: process.env.VELTARA_FIREFOX ?? "/usr/bin/firefox-esr",
  headless: true,
  timeout: 120000, // the start, on a busy machine
  defaultViewport: { width: Number(width), height: Number(height) },
  // Downloads go to the test's folder without a question; nothing phones home.
  extraPrefsFirefox: {
    "browser.download.dir": downloads,
    "browser.download.folderList": 2,
    "browser.download.useDownloadDir": true,
    "browser.download.always_ask_before_handling_new_types": false,
    "browser.download.start_downloads_in_tmp_dir": false,
    "browser.helperApps.neverAsk.saveToDisk": "application/rtf,image/svg+xml,image/png",
    "browser.download.panel.shown": true,
  },
});
async function newTab() {
  const tab = await browser.newPage();
  tab.setDefaultTimeout(60000);
  await tab.setViewport({ width: Number(width), height: Number(height) });
  return tab;
}

let page = await newTab();
for (const other of await browser.pages()) {
  if (other !== page) await other.close(); // the first tab, of the default size
}

// The body of an async function, with the request's arguments as `args`.
function script(body, args) {
  return `(async (args) => { ${body}\n})(${JSON.stringify(args ?? [])})`;
}

const operations = {
  goto: ({ url }) => page.goto(url, { waitUntil: "load" }).then(() => null),
  run: ({ body, args }) => page.evaluate(script(body, args)),
  click: ({ id }) => page.click(`#${id}`).then(() => null),
  type: ({ text }) => page.keyboard.type(text).then(() => null),
  press: ({ key }) => page.keyboard.press(key).then(() => null),
  screenshot: ({ path }) => page.screenshot({ path }).then(() => null),
  // A new tab in place of the current one, which is closed.
  replaceTab: async () => {
    const old = page;
    page = await newTab();
    await old.close();
    return null;
  },
};

function answer(message) {
  process.stdout.write(`${JSON.stringify(message)}\n`);
}

answer({ version: await browser.version() });
const lines = readline.createInterface({ input: process.stdin });
for await (const line of lines) {
  const request = JSON.parse(line);
  if (request.op === "quit") break;
  try {
    const value = await operations[request.op](request);
    answer({ value: value ?? null });
  } catch (failure) {
    answer({ error: String(failure?.stack ?? failure) });
  }
}
await browser.close();

# SPDX-License-Identifier: GPL-3.0-or-later
"""The three browser engines students use, behind one small interface.

- chromium: Debian's Chromium, headless, through chromedriver (Selenium).
- firefox: Debian's Firefox ESR, headless, through puppeteer-core over
  WebDriver BiDi (firefox_bridge.mjs; `npm ci` in tests/web installs it).
- webkit: WebKitGTK's MiniBrowser through WebKitWebDriver (Selenium). It has
  no headless mode: it needs an X display (scripts/with_xvfb.sh gives one).

Each engine opens addresses, runs the body of an async function in the page
(`args` holds its arguments; what it returns comes back), clicks an element
by id, types and presses keys where the focus is, takes screenshots, and
closes its tab for a new one.
"""
import json
import os
import pathlib
import shutil
import subprocess
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
FIREFOX = "/usr/bin/firefox-esr"
MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
WEBKIT_DRIVER = "/usr/bin/WebKitWebDriver"
CHROMIUM_FLAGS = ("--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                  "--disable-background-networking", "--disable-component-update", "--disable-sync")
# The selenium wrapper around an async function body: its value, or its failure.
ASYNC_WRAPPER = """
const done = arguments[arguments.length - 1];
const args = Array.prototype.slice.call(arguments, 0, -1);
(async () => { %s
})().then((value) => done({ value: value === undefined ? null : value }),
          (failure) => done({ error: String(failure && failure.stack || failure) }));"""


class ScriptError(AssertionError):
    """A script in the page failed."""


class SeleniumEngine:
    """What Chromium and WebKit share: both speak classic WebDriver."""

    def __init__(self, driver):
        self.driver = driver
        driver.set_script_timeout(30)

    def goto(self, url):
        self.driver.get(url)

    def run(self, body, *args):
        answer = self.driver.execute_async_script(ASYNC_WRAPPER % body, *args)
        if "error" in answer:
            raise ScriptError(answer["error"])
        return answer["value"]

    def click(self, element_id):
        from selenium.webdriver.common.by import By
        self.driver.find_element(By.ID, element_id).click()

    def type(self, text):
        self.driver.switch_to.active_element.send_keys(text)

    def press(self, key):
        from selenium.webdriver.common.keys import Keys
        self.driver.switch_to.active_element.send_keys(getattr(Keys, key.upper()))

    def screenshot(self, path):
        self.driver.save_screenshot(str(path))

    def replace_tab(self):
        """A new tab (or window) in place of the current one, which is closed."""
        old = self.driver.current_window_handle
        self.driver.switch_to.new_window("tab")
        new = self.driver.current_window_handle
        self.driver.switch_to.window(old)
        self.driver.close()
        self.driver.switch_to.window(new)

    def quit(self):
        self.driver.quit()


class Chromium(SeleniumEngine):
    name = "chromium"
    partial_suffixes = (".crdownload",)

    def __init__(self, downloads, size):
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
        self.profile = tempfile.mkdtemp(prefix="veltara-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
        for flag in CHROMIUM_FLAGS:
            options.add_argument(flag)
        options.add_argument(f"--user-data-dir={self.profile}")
        options.add_argument(f"--window-size={size[0]},{size[1]}")
        driver = webdriver.Chrome(service=Service(shutil.which("chromedriver") or "/usr/bin/chromedriver"),
                                  options=options)
        driver.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": str(downloads)})
        super().__init__(driver)
        self.version = driver.capabilities.get("browserVersion")

    def quit(self):
        super().quit()
        shutil.rmtree(self.profile, ignore_errors=True)


class WebKit(SeleniumEngine):
    name = "webkit"
    partial_suffixes = (".download",)
    def __init__(self, downloads, size, language="C.UTF-8"):
        from selenium import webdriver
        from selenium.webdriver.webkitgtk.options import Options
        options = Options()
        options.binary_location = MINIBROWSER
        options.add_argument("--automation")
        # MiniBrowser inherits the locale, and reports it as the page's
        # language: under Debian's default C.UTF-8 that is "C", which Intl
        # refuses. The driver passes its environment on to the browser.
        # Downloads go to the XDG download folder, which GLib reads from the
        # home folder's user-dirs.dirs: a home of its own names the test's.
        saved = {name: os.environ.get(name) for name in ("LANG", "LC_ALL", "HOME", "XDG_CONFIG_HOME")}
        self.home = tempfile.mkdtemp(prefix="veltara-webkit-")
        config = pathlib.Path(self.home, ".config")
        config.mkdir()
        (config / "user-dirs.dirs").write_text(f'XDG_DOWNLOAD_DIR="{downloads}"\n')
        os.environ.update({"LANG": language, "LC_ALL": language, "HOME": self.home})
        os.environ.pop("XDG_CONFIG_HOME", None)
        try:
            driver = webdriver.WebKitGTK(executable_path=WEBKIT_DRIVER, options=options)
        finally:
            for name, value in saved.items():
                if value is None:
                    os.environ.pop(name, None)
                else:
                    os.environ[name] = value
        driver.set_window_size(*size)
        super().__init__(driver)
        self.version = driver.capabilities.get("browserVersion")

    def quit(self):
        super().quit()
        shutil.rmtree(self.home, ignore_errors=True)


class Firefox:
    name = "firefox"
    partial_suffixes = (".part",)
    def __init__(self, downloads, size):
        self.process = subprocess.Popen(["node", str(HERE / "firefox_bridge.mjs"), str(downloads), *map(str, size)],
                                        cwd=HERE, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        first = self.process.stdout.readline()
        if not first:
            self.process.wait(10)
            raise RuntimeError("firefox_bridge.mjs did not start Firefox (is `npm ci` done in tests/web?)")
        self.version = json.loads(first)["version"]

    def request(self, op, **fields):
        self.process.stdin.write(json.dumps({"op": op, **fields}) + "\n")
        self.process.stdin.flush()
        answer = json.loads(self.process.stdout.readline())
        if "error" in answer:
            raise ScriptError(answer["error"])
        return answer["value"]

    def goto(self, url):
        self.request("goto", url=url)

    def run(self, body, *args):
        return self.request("run", body=body, args=list(args))

    def click(self, element_id):
        self.request("click", id=element_id)

    def type(self, text):
        self.request("type", text=text)

    def press(self, key):
        self.request("press", key=key)

    def screenshot(self, path):
        self.request("screenshot", path=str(path))

    def replace_tab(self):
        self.request("replaceTab")

    def quit(self):
        if self.process.poll() is None:
            self.process.stdin.write(json.dumps({"op": "quit"}) + "\n")
            self.process.stdin.close()
            try:
                self.process.wait(30)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


ENGINES = {"chromium": Chromium, "firefox": Firefox, "webkit": WebKit}

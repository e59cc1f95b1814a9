"""The browser's build of Vemo driven in headless chromium: what it computes and shows is
what the desktop's core computes (vemo-batch runs the same core), its files outlive the
page, and it asks nothing of any other host.

Usage: web_test.py SITE VEMO_BATCH THEMES (the page's folder, vemo-batch, the sample themes)."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

from page_driver import Browser, Site

SITE, BATCH, THEMES = sys.argv[1:4] if len(sys.argv) >= 4 else (None, None, None)
USER_FOLDER = "/home/web_user/Documents/Vemo"
STATUS_LINES = "Array.from(document.querySelectorAll('#vemo-status p')).map(p => p.textContent)"
OPEN_DIALOG = "document.querySelector('dialog:modal') !== null"
KEY_CODES = {"F1": 112, "F5": 116, "F7": 118, "F8": 119, "F9": 120, "F10": 121, "F11": 122, "F12": 123, "Escape": 27}


def long_theme():
    """A theme whose learning takes seconds in the page: 119 symbols and 1000 examples of
    1 to 3 of them from a fixed pseudo-random sequence, as tests/support/long_theme.h
    writes its 4000."""
    symbols = ["S%d" % k for k in range(1, 120)]
    state = 12345

    def draw():
        nonlocal state
        state = (state * 1103515245 + 12345) & 0xFFFFFFFF
        return state >> 16

    tokens = []
    for _ in range(1000):
        tokens += [symbols[draw() % len(symbols)] for _ in range(1 + draw() % 3)] + ["*"]
    component = lambda lines: "".join(line + "\r\n" for line in lines + ["FIN"]).encode("cp850")
    return {"LONG": b"\0\0\0\0", "LONG.SYM": component(symbols), "LONG.LST": component(tokens),
            "LONG.EXP": component([])}


def batch(*arguments):
    """vemo-batch's standard output over a fresh copy of the sample themes and the long
    theme, and their folder."""
    folder = tempfile.mkdtemp(prefix="vemo-batch-")
    for name in os.listdir(THEMES):
        if name.startswith(("PIECES", "ANIMAUX")):
            shutil.copy(os.path.join(THEMES, name), folder)
    for name, data in long_theme().items():
        with open(os.path.join(folder, name), "wb") as file:
            file.write(data)
    command = [BATCH, arguments[0], os.path.join(folder, arguments[1])] + list(arguments[2:])
    output = subprocess.run(command, check=True, capture_output=True, text=True).stdout
    return output.split("\n"), folder


class PageTest(unittest.TestCase):
    def setUp(self):
        if not SITE or not os.path.isfile(os.path.join(SITE, "index.html")):
            self.fail("la page n'est pas construite : lancez scripts/web (%s)" % SITE)
        self.site = Site(SITE)
        self.addCleanup(self.site.close)
        self.browser = Browser()
        self.addCleanup(self.browser.close)
        self.start()

    def start(self):
        """Opens the page and waits until the program awaits the user."""
        self.browser.open(self.site.origin + "/index.html")
        self.settle()

    def settle(self):
        """Waits until the program has done all it was asked and awaits the user again."""
        idle = self.browser.evaluate("VemoPage.page.idle")
        self.browser.evaluate("VemoPage.post({ kind: 0 })")
        self.browser.until("VemoPage.page.idle > %d" % idle)

    def key(self, name):
        for kind in ("rawKeyDown", "keyUp"):
            self.browser.send("Input.dispatchKeyEvent", type=kind, key=name, code=name,
                              windowsVirtualKeyCode=KEY_CODES[name])
        self.settle()

    def click(self, selector):
        self.browser.evaluate("document.querySelector(%r).click()" % selector)
        self.settle()

    def load(self, theme):
        """Loads `theme` from the user's folder as a user does: F5, the name, OK."""
        self.key("F5")
        offered = self.browser.evaluate("Array.from(document.querySelectorAll('dialog[open] option'))"
                                        ".map(o => o.textContent)")
        self.assertIn(theme, offered)
        self.browser.evaluate("document.querySelector('dialog[open] select').selectedIndex = %d"
                              % offered.index(theme))
        self.click("dialog[open] .vemo-default")
        self.assertFalse(self.browser.evaluate(OPEN_DIALOG))

    def status(self):
        return self.browser.evaluate(STATUS_LINES)

    def file(self, path):
        return bytes(self.browser.evaluate("Array.from(FS.readFile(%r))" % path))

    def test_LearningAndCycles_GiveTheDesktopsStatusLinesAndStatisticsFile(self):
        lines, folder = batch("learn", "PIECES")
        self.load("PIECES")
        self.key("F9")
        self.assertEqual(self.status(), lines[:4])
        self.key("F11")
        self.assertTrue(self.browser.evaluate(OPEN_DIALOG))
        with open(os.path.join(folder, "PIECES.STA"), "rb") as written:
            self.assertEqual(self.file(USER_FOLDER + "/PIECES.STA"), written.read())
        self.key("Escape")
        self.assertFalse(self.browser.evaluate(OPEN_DIALOG))

    def test_ThemeBroughtFromAnEditor_IsConvertedLearntAndItsStatisticsDownloaded(self):
        lines, folder = batch("learn", "ANIMAUX")
        # ANIMAUX as a text editor saves it, under a name of its own: UTF-8, lines ended by LF.
        brought = tempfile.mkdtemp(prefix="vemo-brought-")
        self.addCleanup(shutil.rmtree, brought)
        for suffix in ("", ".SYM", ".LST", ".EXP"):
            with open(os.path.join(THEMES, "ANIMAUX" + suffix), "rb") as original:
                data = original.read()
            if suffix:
                data = data.decode("cp850").replace("\r\n", "\n").encode("utf-8")
            with open(os.path.join(brought, "ZOO" + suffix), "wb") as copy:
                copy.write(data)
        chooser = self.browser.send("DOM.querySelector", nodeId=self.browser.send("DOM.getDocument")["root"]["nodeId"],
                                    selector="#vemo-import-files")
        self.browser.send("DOM.setFileInputFiles", nodeId=chooser["nodeId"],
                          files=[os.path.join(brought, n) for n in sorted(os.listdir(brought))])
        self.browser.until("document.getElementById('vemo-files-note').textContent.includes('ZOO.SYM')")
        self.key("F5")
        offered = self.browser.evaluate("Array.from(document.querySelectorAll('dialog[open] option'))"
                                        ".map(o => o.textContent)")
        self.browser.evaluate("document.querySelector('dialog[open] select').selectedIndex = %d"
                              % offered.index("ZOO"))
        self.click("dialog[open] .vemo-default")
        questions = 0
        while self.browser.evaluate("document.querySelector('dialog[open] button[data-answer=\"6\"]') !== null"):
            questions += 1
            self.click("dialog[open] button[data-answer='6']")
        self.assertGreater(questions, 0)
        self.key("F9")
        self.assertEqual(self.status(), lines[:4])
        self.key("F11")
        self.key("Escape")
        downloads = tempfile.mkdtemp(prefix="vemo-downloads-")
        self.addCleanup(shutil.rmtree, downloads)
        self.browser.send("Browser.setDownloadBehavior", behavior="allow", downloadPath=downloads, eventsEnabled=True)
        self.browser.evaluate("document.getElementById('vemo-download').click()")
        self.browser.evaluate("document.querySelector('dialog[open] button[data-file=\"ZOO.STA\"]').click()")
        self.browser.event("Browser.downloadProgress", lambda p: p["state"] == "completed")
        with open(os.path.join(folder, "ANIMAUX.STA"), "rb") as written, \
                open(os.path.join(downloads, "ZOO.STA"), "rb") as downloaded:
            self.assertEqual(downloaded.read(), written.read())

    def press(self, name):
        """Sends a key without waiting for what it does to end."""
        for kind in ("rawKeyDown", "keyUp"):
            self.browser.send("Input.dispatchKeyEvent", type=kind, key=name, code=name,
                              windowsVirtualKeyCode=KEY_CODES[name])

    def learn_long_theme(self):
        """Loads the long theme and starts learning it; returns once the progress window
        shows a line."""
        for name, data in long_theme().items():
            self.browser.evaluate("FS.writeFile(%r, new Uint8Array(%s))" % (USER_FOLDER + "/" + name, list(data)))
        self.load("LONG")
        self.press("F9")
        self.browser.until("document.querySelector('#vemo-progress:modal p')?.textContent.startsWith('Cycle ')")

    def test_LongRun_KeepsThePageAliveAndGivesTheDesktopsBits(self):
        lines, folder = batch("learn", "LONG")
        self.learn_long_theme()
        # The page answers while the run goes on: its line moves on, its menus are closed.
        first = self.browser.evaluate("document.querySelector('#vemo-progress p').textContent")
        self.browser.until("document.querySelector('#vemo-progress p')?.textContent !== %r" % first)
        self.assertTrue(self.browser.evaluate("document.querySelector('#vemo-menubar button').disabled"))
        self.assertEqual(self.status()[0], "Apprentissage en cours…")
        self.browser.until("document.getElementById('vemo-progress') === null")
        self.settle()
        self.assertEqual(self.status(), lines[:4])
        self.key("F11")
        with open(os.path.join(folder, "LONG.STA"), "rb") as written:
            self.assertEqual(self.file(USER_FOLDER + "/LONG.STA"), written.read())

    def test_LongRunStopped_SaysWhereItStopped(self):
        self.learn_long_theme()
        self.browser.evaluate("document.querySelector('#vemo-progress button').click()")
        self.browser.until("document.getElementById('vemo-progress') === null")
        self.settle()
        self.assertRegex(self.status()[0], r"^Apprentissage interrompu au cycle \d+, exemple \d+\.$")
        self.assertFalse(self.browser.evaluate("document.querySelector('#vemo-menubar button').disabled"))

    def test_StimulationAndDemonstration_SayWhatTheDesktopSays(self):
        stimulated, _ = batch("stimulate", "PIECES", "lit;commode;tapis;")
        demonstrated, _ = batch("demo", "PIECES")
        self.load("PIECES")
        self.key("F9")
        self.key("F10")
        self.browser.evaluate("document.querySelector('dialog[open] textarea').value = 'lit;commode;tapis;'")
        self.click("dialog[open] .vemo-default")
        self.assertEqual(self.status(), stimulated[:4])
        # Each example's box, as vemo-batch prints it: its title, then its text.
        self.key("F12")
        boxes = []
        while self.browser.evaluate("document.querySelector('dialog.vemo-message[open]') !== null"):
            boxes += self.browser.evaluate("['#vemo-message-title', '#vemo-message-text']"
                                           ".map(s => document.querySelector('dialog[open] ' + s).textContent)")
            self.click("dialog[open] button[data-answer]")
        self.assertTrue(boxes)
        self.assertEqual(boxes, demonstrated[:len(boxes)])

    def test_ThemeWritten_IsStillThereAfterAReload(self):
        self.click("#vemo-command-%d" % self.command("Nouveau"))
        self.browser.evaluate("document.querySelector('dialog[open] input').value = 'ESSAI.'")
        self.click("dialog[open] .vemo-default")
        self.assertIn(USER_FOLDER + "/ESSAI", self.status()[0])
        self.browser.until("!VemoPage.page.saving")
        self.start()
        self.assertTrue(self.browser.evaluate("FS.analyzePath(%r).exists" % (USER_FOLDER + "/ESSAI")))
        # The samples were copied once, on the first start: this start says nothing of them.
        self.assertNotIn("copiés", " ".join(self.status()))

    def test_NetworkView_ShowsTheNeuronsAndExportsTheDesktopsWeights(self):
        _, folder = batch("learn", "PIECES")
        weights = subprocess.run([BATCH, "weights", os.path.join(folder, "PIECES")], check=True,
                                 capture_output=True).stdout
        self.load("PIECES")
        self.key("F9")
        self.key("F7")
        rows = self.browser.evaluate("document.querySelectorAll('#vemo-view tbody tr').length")
        self.assertEqual(rows, weights.count(b"\r\n") - 1)
        self.click("#vemo-view button[data-command='%d']" % self.view_button("Exporter les poids"))
        self.click("dialog[open] .vemo-default")
        self.assertEqual(self.file(USER_FOLDER + "/PIECES-poids.csv"), weights)
        self.assertIn("PIECES-poids.csv", self.browser.evaluate("document.querySelector('#vemo-view p').textContent"))

    def step(self, text):
        """Presses the button of the stepped run's bar whose label starts with `text`."""
        self.click("#vemo-view .vemo-steps button[data-command='%d']" % self.view_button(text))

    def caption(self):
        return self.browser.evaluate("document.querySelector('#vemo-view caption').textContent")

    def test_SteppedLearning_StepsBackPlaysAndEndsWithTheDesktopsStatisticsFile(self):
        _, folder = batch("learn", "PIECES")
        self.load("PIECES")
        self.key("F8")
        self.assertFalse(self.browser.evaluate("document.querySelector('.vemo-steps').hidden"))
        self.assertTrue(self.browser.evaluate("document.querySelector('#vemo-menubar button').disabled"))
        self.step("Propagation suivante")
        self.step("Propagation suivante")
        second = self.caption()
        # Space on a neuron's row propagates once, as the bar's first button does.
        self.browser.evaluate("document.querySelector('#vemo-view tbody tr').focus()")
        for kind in ("keyDown", "keyUp"):
            self.browser.send("Input.dispatchKeyEvent", type=kind, key=" ", code="Space", text=" ",
                              windowsVirtualKeyCode=32)
        self.settle()
        self.assertNotEqual(self.caption(), second)
        self.step("Propagation précédente")
        self.assertEqual(self.caption(), second)
        # The chosen neuron's arithmetic, which follows the steps and the arrows in the table.
        self.click("#vemo-view tbody tr:first-child td")
        explained = self.browser.evaluate("document.getElementById('vemo-steps-explanation').value")
        self.assertNotIn("choisissez", explained)
        self.browser.evaluate("document.querySelector('#vemo-view tbody tr').focus()")
        for kind in ("rawKeyDown", "keyUp"):
            self.browser.send("Input.dispatchKeyEvent", type=kind, key="ArrowDown", code="ArrowDown",
                              windowsVirtualKeyCode=40)
        self.settle()
        self.assertEqual(self.browser.evaluate("document.querySelector('#vemo-view tr[aria-current]').sectionRowIndex"),
                         1)
        self.assertNotEqual(self.browser.evaluate("document.getElementById('vemo-steps-explanation').value"),
                            explained)
        self.click("#vemo-view tbody tr:first-child td")
        self.step("Exemple suivant")
        self.assertNotEqual(self.browser.evaluate("document.getElementById('vemo-steps-explanation').value"),
                            explained)
        # Played at full speed with a pause after each example: the timer's ticks carry
        # the run to the example's end, where the play stops of itself.
        self.browser.evaluate("const s = document.getElementById('vemo-steps-speed');"
                              "s.value = s.max; s.dispatchEvent(new Event('input'))")
        self.click("#vemo-steps-pause")
        before = self.caption()
        play = self.view_button("Lecture")
        self.step("Lecture")
        self.browser.until("document.querySelector('#vemo-view .vemo-steps button[data-command=\"%d\"]')"
                           ".textContent === 'Lecture'" % play)
        self.settle()
        self.assertNotEqual(self.caption(), before)
        self.assertIn("(exemple", self.caption())
        self.step("Jusqu'à la fin")
        self.assertTrue(self.browser.evaluate("document.querySelector('.vemo-steps').hidden"))
        self.key("F11")
        with open(os.path.join(folder, "PIECES.STA"), "rb") as written:
            self.assertEqual(self.file(USER_FOLDER + "/PIECES.STA"), written.read())

    def test_SteppedLearning_StopsWhenItsViewCloses(self):
        self.load("PIECES")
        self.key("F8")
        self.step("Propagation suivante")
        self.click("#vemo-view .vemo-view-close")
        self.assertFalse(self.browser.evaluate("document.getElementById('vemo-view') !== null"))
        self.assertRegex(self.status()[0], r"^Apprentissage interrompu au cycle \d+, exemple \d+\.$")
        self.assertFalse(self.browser.evaluate("document.querySelector('#vemo-menubar button').disabled"))

    def zoom_key(self, key, code, virtual_key):
        """Alt and `key`, one of the page's own zoom keys."""
        for kind in ("rawKeyDown", "keyUp"):
            self.browser.send("Input.dispatchKeyEvent", type=kind, key=key, code=code, modifiers=1,
                              windowsVirtualKeyCode=virtual_key)
        self.settle()

    def client_colours(self):
        """The colours painted on the main window's client, as "#rrggbb"."""
        return set(self.browser.evaluate("""(() => {
            const c = document.getElementById('vemo-canvas');
            const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
            const seen = new Set();
            for (let k = 0; k < d.length; k += 4) {
              seen.add('#' + [d[k], d[k + 1], d[k + 2]].map(v => v.toString(16).padStart(2, '0')).join(''));
            }
            return Array.from(seen);
          })()"""))

    def test_ZoomAndHighContrast_RedrawThePageAndOutliveAReload(self):
        width = self.browser.evaluate("document.getElementById('vemo-window').getBoundingClientRect().width")
        # The parameters' line in red, as the desktop's standard palette draws it.
        self.assertIn("#ff0000", self.client_colours())
        self.zoom_key("=", "Equal", 187)
        self.zoom_key("=", "Equal", 187)
        self.assertEqual(self.browser.evaluate("document.getElementById('vemo-zoom-text').textContent"),
                         "zoom : 150 %")
        self.assertEqual(self.browser.evaluate("document.getElementById('vemo-canvas').width"), 960)
        zoomed = self.browser.evaluate("document.getElementById('vemo-window').getBoundingClientRect().width")
        self.assertAlmostEqual(zoomed, 1.5 * width, delta=2)
        # The personalisation dialog shows that zoom and switches to high contrast.
        self.click("#vemo-command-%d" % self.command("Personnaliser"))
        self.assertIn("zoom : 150 %", self.browser.evaluate("document.querySelector('dialog[open]').textContent"))
        self.browser.evaluate("document.querySelector('dialog[open] input[type=checkbox]').checked = true")
        self.click("dialog[open] .vemo-default")
        colours = self.client_colours()
        self.assertIn("#820000", colours)
        self.assertNotIn("#ff0000", colours)
        self.start()
        self.assertEqual(self.browser.evaluate("document.getElementById('vemo-zoom-text').textContent"),
                         "zoom : 150 %")
        self.assertTrue(self.browser.evaluate("document.documentElement.classList.contains('vemo-high-contrast')"))
        self.assertIn("#820000", self.client_colours())
        self.zoom_key("0", "Digit0", 48)
        self.assertEqual(self.browser.evaluate("document.getElementById('vemo-canvas').width"), 640)

    def view_button(self, text):
        return self.browser.evaluate("Number(Array.from(document.querySelectorAll('#vemo-view button'))"
                                     ".find(b => b.textContent.startsWith(%r)).dataset.command)" % text)

    def test_Help_OpensBesideTheWindowWhichStillTakesItsKeys(self):
        self.key("F1")
        self.assertFalse(self.browser.evaluate("document.querySelector('dialog.vemo-message') !== null"))
        self.assertEqual(self.browser.evaluate("document.querySelector('#vemo-help h1').textContent"), "Aide sur Vemo")
        self.load("PIECES")
        self.assertIn("PIECES", self.browser.evaluate("document.title"))

    def test_Page_AsksOnlyForItsOwnFolder(self):
        self.load("PIECES")
        self.key("F9")
        requested = self.browser.requested()
        self.assertIn(self.site.origin + "/vemo.wasm", requested)
        for url in requested:
            self.assertTrue(url.startswith(self.site.origin + "/"), url)

    def command(self, text):
        """The command id of the menu item showing `text`."""
        return self.browser.evaluate("Number(Array.from(document.querySelectorAll('[role=menu] button'))"
                                     ".find(b => b.textContent.startsWith(%r)).dataset.command)" % text)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + sys.argv[4:])

"""The browser's build of Vemo driven in headless chromium: what it computes and shows is
what the desktop's core computes (vemo-batch runs the same core), its files outlive the
page, and it asks nothing of any other host.

Usage: web_test.py SITE VEMO_BATCH THEMES (the page's folder, vemo-batch, the sample themes)."""

import base64
import os
import re
import csv
import io
import json
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

from page_driver import GUARD, Browser, Site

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


def png_pixels(data):
    """A PNG's width, height and RGB rows, each chunk's CRC checked; 8-bit RGB or RGBA,
    not interlaced, as both the page and Qt write them."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "pas de signature PNG"
    at, chunks = 8, {}
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        assert struct.unpack(">I", data[at + 8 + length:at + 12 + length])[0] == zlib.crc32(kind + body), kind
        chunks.setdefault(kind, []).append(body)
        at += 12 + length
    assert b"IEND" in chunks
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunks[b"IHDR"][0])
    assert depth == 8 and colour in (2, 6) and interlace == 0, (depth, colour, interlace)
    step = 3 if colour == 2 else 4
    raw = zlib.decompress(b"".join(chunks[b"IDAT"]))
    stride = width * step
    rows, above = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - step] if x >= step else 0
            b, c = above[x], above[x - step] if x >= step else 0
            p = a + b - c
            paeth = min((abs(p - a), 0, a), (abs(p - b), 1, b), (abs(p - c), 2, c))[2]
            line[x] = (line[x] + (0, a, b, (a + b) // 2, paeth)[kind]) & 0xFF
        rows.append(bytes(v for k, v in enumerate(line) if k % step < 3))
        above = line
    return width, height, rows


# How far a pixel of the page's picture may stray from vemo-batch's in each channel, and
# the share of pixels that may stray at all. The two draw the same font at the same places;
# their rasterisers shade the glyphs' edges a little differently (by 47 at most, on 3 % of
# the diagram's pixels, half a percent of the chart's), and agree on every other pixel. A
# text a pixel off, or a line's end half drawn, strays by 100 and more.
PIXEL_TOLERANCE = 64
STRAYING_SHARE = 0.04


def straying(picture, desktop):
    """The pixels where two pictures of the same size differ: [(x, y, most a channel
    differs by)]."""
    found = []
    for y, (row, desktop_row) in enumerate(zip(picture, desktop)):
        if row != desktop_row:
            for x in range(0, len(row), 3):
                worst = max(abs(a - b) for a, b in zip(row[x:x + 3], desktop_row[x:x + 3]))
                if worst:
                    found.append((x // 3, y, worst))
    return found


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

    def brought_theme(self):
        """ANIMAUX as a text editor saves it, under a name of its own, ZOO: UTF-8, lines
        ended by LF, in a folder of the machine; the paths of its four files."""
        brought = tempfile.mkdtemp(prefix="vemo-brought-")
        self.addCleanup(shutil.rmtree, brought)
        for suffix in ("", ".SYM", ".LST", ".EXP"):
            with open(os.path.join(THEMES, "ANIMAUX" + suffix), "rb") as original:
                data = original.read()
            if suffix:
                data = data.decode("cp850").replace("\r\n", "\n").encode("utf-8")
            with open(os.path.join(brought, "ZOO" + suffix), "wb") as copy:
                copy.write(data)
        return [os.path.join(brought, n) for n in sorted(os.listdir(brought))]

    def learn_brought_theme(self, lines):
        """Once ZOO is in the page: F5 loads it, converted after the question, and F9
        learns it as vemo-batch learns ANIMAUX, whose status `lines` are."""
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

    def test_ThemeBroughtFromAnEditor_IsConvertedLearntAndItsStatisticsDownloaded(self):
        lines, folder = batch("learn", "ANIMAUX")
        chooser = self.browser.send("DOM.querySelector", nodeId=self.browser.send("DOM.getDocument")["root"]["nodeId"],
                                    selector="#vemo-import-files")
        self.browser.send("DOM.setFileInputFiles", nodeId=chooser["nodeId"], files=self.brought_theme())
        self.learn_brought_theme(lines)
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

    def test_ThemeDroppedOnThePage_IsConvertedAndLearnt(self):
        lines, folder = batch("learn", "ANIMAUX")
        # A real drop, as the browser delivers one from the desktop's file manager, onto the
        # middle of the window.
        box = self.browser.evaluate("(() => { const r = document.getElementById('vemo-canvas')"
                                    ".getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; })()")
        dragged = {"items": [], "files": self.brought_theme(), "dragOperationsMask": 1}
        for kind in ("dragEnter", "dragOver", "drop"):
            self.browser.send("Input.dispatchDragEvent", type=kind, x=box[0], y=box[1], data=dragged)
        self.learn_brought_theme(lines)
        self.key("F11")
        self.key("Escape")
        with open(os.path.join(folder, "ANIMAUX.STA"), "rb") as written:
            self.assertEqual(self.file(USER_FOLDER + "/ZOO.STA"), written.read())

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
        self.assertTrue(self.in_folder("ESSAI"))
        # The samples were copied once, on the first start: this start says nothing of them.
        self.assertNotIn("copiés", " ".join(self.status()))

    def new_theme(self, name):
        """Makes the empty theme `name` in the user's folder, as a user does: Nouveau, its name."""
        self.click("#vemo-command-%d" % self.command("Nouveau"))
        self.browser.evaluate("document.querySelector('dialog[open] input').value = %r" % (name + "."))
        self.click("dialog[open] .vemo-default")
        self.assertIn(USER_FOLDER + "/" + name, self.status()[0])

    def in_folder(self, name):
        """Whether the user's folder holds `name` in the page's file system."""
        return self.browser.evaluate("FS.analyzePath(%r).exists" % (USER_FOLDER + "/" + name))

    def storage_note(self, tab=None):
        """What the page says of its storage, or None while it says nothing."""
        return (tab or self.browser).evaluate("(e => e.hidden ? null : e.textContent)"
                                              "(document.getElementById('vemo-storage'))")

    def lockless(self, tab, **times):
        """Makes the pages `tab` opens from now on those of a site served over plain http
        from another machine, which have no Web Locks; `times` replace the lease's."""
        tab.send("Page.addScriptToEvaluateOnNewDocument", source="delete Navigator.prototype.locks;"
                 "window.vemoLeaseTimes = %s;" % json.dumps(times))

    def test_SecondTab_LeavesTheFolderToTheFirstUntilItCloses(self):
        # With Web Locks, then in a browser of its own with the lease that stands for them.
        for lockless in (False, True):
            with self.subTest(lockless=lockless):
                if lockless:
                    self.browser = Browser()
                    self.addCleanup(self.browser.close)
                    self.lockless(self.browser)
                    self.start()
                second = self.browser.new_tab()
                if lockless:
                    self.lockless(second)
                second.send("Page.navigate", url=self.site.origin + "/index.html")
                second.until("document.getElementById('vemo-storage')?.hidden === false")
                self.assertIn("déjà ouvert", self.storage_note(second))
                self.assertIn("rechargez", self.storage_note(second))
                self.assertEqual("secondes" in self.storage_note(second), lockless)
                # Neither the program nor the folder in the second: nothing there to write over the first's.
                self.assertEqual(second.evaluate("[VemoPage.page.idle, FS.analyzePath(%r).exists]" % USER_FOLDER),
                                 [0, False])
                self.new_theme("ESSAI")
                self.browser.until("!VemoPage.page.saving")
                second.evaluate("VemoPage.persist()")
                self.assertFalse(second.evaluate("VemoPage.page.saving"))
                second.close_tab(self.browser)
                # Once the first has let the folder go, as its tab's end does.
                if lockless:
                    second.until("localStorage.getItem(VemoStorage.LeaseName) === null")
                else:
                    second.evaluate("navigator.locks.request(VemoStorage.LockName, () => true)")
                self.browser = second
                self.start()
                self.assertIsNone(self.storage_note())
                self.assertTrue(self.in_folder("ESSAI"))

    def test_StaleLease_IsTakenOnlyFromATabThatNoLongerAnswers(self):
        self.lockless(self.browser)
        self.start()
        # Every lease stale at once to the second tab: the first, alive, answers its claim,
        # however long the second would wait for an answer.
        second = self.browser.new_tab()
        self.lockless(second, stale=0, confirm=GUARD * 1000)
        second.send("Page.navigate", url=self.site.origin + "/index.html")
        second.until("document.getElementById('vemo-storage')?.hidden === false")
        self.assertIn("déjà ouvert", self.storage_note(second))
        self.assertEqual(second.evaluate("[VemoPage.page.idle, FS.analyzePath(%r).exists]" % USER_FOLDER), [0, False])
        self.new_theme("ESSAI")
        self.browser.until("!VemoPage.page.saving")
        self.assertIsNone(self.storage_note())
        # The first crashes, keeping its lease; the second, reloaded, takes the folder once
        # no one answers its claim.
        self.browser.crash()
        self.lockless(second, stale=0)
        self.browser = second
        self.start()
        self.assertIsNone(self.storage_note())
        self.assertTrue(self.in_folder("ESSAI"))

    def test_LeaseTakenByAnotherTab_StopsTheWrites(self):
        # Taken while this tab looked gone (frozen in the background): it writes no more, and
        # is not left saving, whether the lease went between two writes or during one while
        # another change waited for it.
        self.lockless(self.browser)
        for during_a_write in (False, True):
            with self.subTest(during_a_write=during_a_write):
                self.start()
                self.assertIsNone(self.storage_note())
                # The start's own writes done; in the second case the next one is held.
                self.browser.until("!VemoPage.page.saving")
                if during_a_write:
                    self.browser.evaluate("window.sync = FS.syncfs; FS.syncfs = (populate, done) => {"
                                          " window.heldWrite = () => window.sync(populate, done); }")
                    self.new_theme("AVANT")
                    self.browser.until("typeof window.heldWrite === 'function'")
                self.browser.evaluate("localStorage.setItem(VemoStorage.LeaseName, JSON.stringify("
                                      "{ owner: 'autre', time: Date.now(), claim: false }))")
                self.new_theme("AUTRE")
                if during_a_write:
                    self.browser.evaluate("FS.syncfs = window.sync; window.heldWrite()")
                self.browser.until("!VemoPage.page.saving")
                self.assertIn("a pris vos fichiers", self.storage_note())
                self.assertIn("Télécharger un fichier", self.storage_note())
                if not during_a_write:
                    # The held write, let go after the change, takes what the folder then holds.
                    self.assertNotIn("AUTRE", self.stored())
                self.browser.evaluate("localStorage.removeItem(VemoStorage.LeaseName)")

    def test_FailedWrite_IsSaidAndTriedAgainAtTheNextEvent(self):
        self.browser.evaluate("window.put = IDBObjectStore.prototype.put;"
                              "IDBObjectStore.prototype.put = () => { throw new DOMException('plein', "
                              "'QuotaExceededError'); }")
        self.new_theme("ESSAI")
        self.browser.until("!VemoPage.page.saving")
        note = self.storage_note()
        self.assertIn("a échoué (plein)", note)
        self.assertIn("Télécharger un fichier", note)
        self.assertTrue(self.in_folder("ESSAI"))
        self.browser.evaluate("IDBObjectStore.prototype.put = window.put")
        self.settle()
        self.browser.until("!VemoPage.page.saving")
        self.assertIsNone(self.storage_note())
        self.start()
        self.assertTrue(self.in_folder("ESSAI"))

    def stored(self):
        """The names IndexedDB holds under the user's folder, read from the database itself."""
        return self.browser.evaluate("""new Promise((resolve, reject) => {
            const request = IDBFS.dbs[VemoPage.Home].transaction([IDBFS.DB_STORE_NAME]).objectStore(IDBFS.DB_STORE_NAME)
                .getAllKeys();
            request.onsuccess = () =>
              resolve(request.result.filter(k => k.startsWith(%r)).map(k => k.slice(%d)).sort());
            request.onerror = () => reject(request.error);
          })""" % (USER_FOLDER + "/", len(USER_FOLDER) + 1))

    def test_FailedWrite_LandsNoneOfItsFiles(self):
        # One write of four imported files: a put refused at once, and a transaction that
        # aborts after its last request succeeded, as one too big for the disk does at its commit.
        faults = {
            "refused": "function (value, key) { if (key.endsWith('.LST')) throw new DOMException('plein', "
                       "'QuotaExceededError'); return put.call(this, value, key); }",
            "aborted": "function (value, key) { const request = put.call(this, value, key), t = this.transaction;"
                       " t.left = (t.left || 0) + 1;"
                       " request.addEventListener('success', () => { if (--t.left === 0) t.abort(); });"
                       " return request; }",
        }
        for name, fault in faults.items():
            with self.subTest(name):
                theme = "ESSAI" + name.upper()
                before = self.stored()
                self.browser.evaluate("window.put = IDBObjectStore.prototype.put; IDBObjectStore.prototype.put = "
                                      + fault)
                self.browser.evaluate("VemoPage.bring(['', '.EXP', '.LST', '.SYM'].map(e => new File(['x'], %r + e)))"
                                      % theme)
                self.browser.until("!VemoPage.page.saving")
                self.browser.evaluate("IDBObjectStore.prototype.put = window.put")
                self.assertIn("a échoué", self.storage_note())
                self.assertIn("aucun n'y a changé", self.storage_note())
                self.assertEqual(self.stored(), before)
                self.settle()
                self.browser.until("!VemoPage.page.saving")
                self.assertIsNone(self.storage_note())
                self.assertLessEqual({theme, theme + ".EXP", theme + ".LST", theme + ".SYM"}, set(self.stored()))

    def test_FailedRead_StartsNothingThatWouldWriteOverTheFolder(self):
        self.new_theme("ESSAI")
        self.browser.until("!VemoPage.page.saving")
        failing = self.browser.send("Page.addScriptToEvaluateOnNewDocument", source=(
            "IDBIndex.prototype.openKeyCursor = () => { throw new DOMException('illisible', 'UnknownError'); }"))
        self.browser.send("Page.navigate", url=self.site.origin + "/index.html")
        self.browser.until("document.getElementById('vemo-storage')?.hidden === false")
        self.assertIn("La lecture de vos fichiers", self.storage_note())
        self.assertEqual(self.browser.evaluate("VemoPage.page.idle"), 0)
        self.browser.send("Page.removeScriptToEvaluateOnNewDocument", identifier=failing["identifier"])
        self.start()
        self.assertTrue(self.in_folder("ESSAI"))

    def test_NetworkView_ShowsTheNeuronsAndExportsTheDesktopsWeights(self):
        _, folder = batch("learn", "PIECES")
        weights = subprocess.run([BATCH, "weights", os.path.join(folder, "PIECES")], check=True,
                                 capture_output=True).stdout
        self.load("PIECES")
        self.key("F9")
        self.key("F7")
        rows = self.browser.evaluate("document.querySelectorAll('#vemo-view .vemo-view-body > table tbody tr').length")
        self.assertEqual(rows, weights.count(b"\r\n") - 1)
        self.click("#vemo-view button[data-command='%d']" % self.view_button("Exporter les poids"))
        self.click("dialog[open] .vemo-default")
        self.assertEqual(self.file(USER_FOLDER + "/PIECES-poids.csv"), weights)
        self.assertIn("PIECES-poids.csv", self.browser.evaluate("document.querySelector('#vemo-view p').textContent"))

    def learnt_view(self, theme):
        """The theme loaded and learnt, its network view open."""
        self.load(theme)
        self.key("F9")
        self.key("F7")

    def export(self, button, name):
        """The bytes a view's export writes under the name it offers, and its note."""
        self.click("#vemo-view button[data-command='%d']" % self.view_button(button))
        self.click("dialog[open] .vemo-default")
        note = self.browser.evaluate("document.querySelector('#vemo-view p').textContent")
        return self.file(USER_FOLDER + "/" + name), note

    def test_DiagramExport_IsTheViewsDiagramAsPngAndDownloads(self):
        pictures = tempfile.mkdtemp(prefix="vemo-pictures-")
        self.addCleanup(shutil.rmtree, pictures)
        batch("diagram", "PIECES", os.path.join(pictures, "desktop.png"))
        self.learnt_view("PIECES")
        png, note = self.export("Exporter le diagramme", "PIECES-diagramme.png")
        self.assertIn("Diagramme exporté dans " + USER_FOLDER + "/PIECES-diagramme.png", note)
        with open(os.path.join(pictures, "desktop.png"), "rb") as desktop:
            self.assertLikeDesktop(png, desktop.read())
        downloads = tempfile.mkdtemp(prefix="vemo-downloads-")
        self.addCleanup(shutil.rmtree, downloads)
        self.browser.send("Browser.setDownloadBehavior", behavior="allow", downloadPath=downloads, eventsEnabled=True)
        self.browser.evaluate("document.getElementById('vemo-download').click()")
        self.browser.evaluate("document.querySelector('dialog[open] button[data-file=\"PIECES-diagramme.png\"]').click()")
        self.browser.event("Browser.downloadProgress", lambda p: p["state"] == "completed")
        with open(os.path.join(downloads, "PIECES-diagramme.png"), "rb") as downloaded:
            self.assertEqual(downloaded.read(), png)

    def assertLikeDesktop(self, png, desktop_png):
        """The page's picture is vemo-batch's: as large, and the same pixels, but for the
        glyphs' shading."""
        width, height, rows = png_pixels(png)
        desktop_width, desktop_height, desktop_rows = png_pixels(desktop_png)
        self.assertEqual((width, height), (desktop_width, desktop_height))
        found = straying(rows, desktop_rows)
        self.assertLessEqual(len(found), STRAYING_SHARE * width * height)
        self.assertEqual([p for p in found if p[2] > PIXEL_TOLERANCE][:10], [])

    def test_CycleChart_IsVemoBatchsChart(self):
        pictures = tempfile.mkdtemp(prefix="vemo-pictures-")
        self.addCleanup(shutil.rmtree, pictures)
        batch("chart", "PIECES", os.path.join(pictures, "desktop.png"))
        self.load("PIECES")
        self.key("F9")
        self.key("F11")
        # The program's own font, the page's copy of it, not the machine's.
        self.assertIn(self.site.origin + "/DejaVuSansMono.ttf", self.browser.requested())
        self.assertTrue(self.browser.evaluate("Array.from(document.fonts).some(f => f.family.replace(/\"/g, '') "
                                              "=== 'DejaVu Sans Mono' && f.status === 'loaded')"))
        url = self.browser.evaluate("document.querySelector('dialog:modal canvas').toDataURL('image/png')")
        with open(os.path.join(pictures, "desktop.png"), "rb") as desktop:
            self.assertLikeDesktop(base64.b64decode(url.split(",", 1)[1]), desktop.read())

    def test_WorksheetExport_ReadsBackWithTheThemesSymbolsAndExamples(self):
        cycles, folder = batch("cycles", "PIECES")
        examples = [row[1] for row in csv.reader(io.StringIO("\n".join(cycles[1:]))) if row]
        with open(os.path.join(folder, "PIECES.SYM"), "rb") as symbols:
            names = [n for n in symbols.read().decode("cp850").split("\r\n") if n and n != "FIN"]
        self.learnt_view("PIECES")
        text, sheets = self.worksheet("PIECES", folder)
        self.assertIn("thème PIECES", text)
        words = " ".join(text.replace("\u00a0", " ").split())
        for name in names:
            self.assertIn(name, words)
        self.assertEqual(len(examples), 5)
        for example in examples:
            self.assertIn(example, words)
        title = subprocess.run(["pdfinfo", sheets], check=True, capture_output=True, text=True).stdout
        self.assertRegex(title, r"Title: +Vemo")

    def worksheet(self, theme, folder):
        """The text pdftotext reads of the worksheet the view exports, and its file."""
        pdf, note = self.export("Exporter la fiche", theme + "-fiche.pdf")
        self.assertIn("Fiche d'exercices exportée", note)
        sheets = os.path.join(folder, "fiche.pdf")
        with open(sheets, "wb") as file:
            file.write(pdf)
        return subprocess.run(["pdftotext", "-enc", "UTF-8", sheets, "-"], check=True, capture_output=True,
                              text=True).stdout, sheets

    def test_WorksheetExport_CutsAWordWiderThanItsCell(self):
        folder = tempfile.mkdtemp(prefix="vemo-sheets-")
        self.addCleanup(shutil.rmtree, folder)
        # As wide as a symbol gets, 24 of the widest letter: wider than the examples' column
        # beside the ten cycles' boxes.
        name = "W" * 24
        component = lambda lines: "".join(line + "\r\n" for line in lines + ["FIN"]).encode("cp850")
        for suffix, data in (("", b"\0\0\0\0"), (".SYM", component([name, "court"])),
                             (".LST", component([name, "court", "*"])), (".EXP", component([]))):
            self.browser.evaluate("FS.writeFile(%r, new Uint8Array(%s))" % (USER_FOLDER + "/MOT" + suffix, list(data)))
        self.learnt_view("MOT")
        text, _ = self.worksheet("MOT", folder)
        # Where the column holds it whole, whole; where not, cut between its letters
        # rather than run over the boxes beside it.
        runs = [len(run) for run in re.findall("W+", text)]
        self.assertIn(24, runs)
        pieces = [run for run in runs if run < 24]
        self.assertTrue(pieces, runs)
        self.assertEqual(sum(pieces) % 24, 0, runs)

    def test_PaintedChartAndDiagram_AreTablesForScreenReaders(self):
        cycles, folder = batch("cycles", "PIECES")
        weights = subprocess.run([BATCH, "weights", os.path.join(folder, "PIECES")], check=True,
                                 capture_output=True, text=True).stdout
        self.learnt_view("PIECES")
        table = "Array.from(document.querySelectorAll('#%s tr')).map(r => Array.from(r.cells).map(c => c.textContent))"
        diagram = self.browser.evaluate(table % "vemo-view-diagram-table")
        expected = list(csv.reader(io.StringIO(weights)))
        self.assertEqual([row[0] for row in diagram], [row[0] for row in expected])
        self.assertEqual(diagram[0][1:], expected[0][1:])
        for shown, written in zip(diagram[1:], expected[1:]):
            self.assertEqual([cell.split(" = ")[1] for cell in shown[1:]], written[1:])
        # Unseen, the table takes no room either: the view scrolls over what it shows alone.
        extent = "[document.getElementById('vemo-view').scrollWidth, document.getElementById('vemo-view').scrollHeight]"
        with_table = self.browser.evaluate(extent)
        self.browser.evaluate("document.getElementById('vemo-view-diagram-table').remove()")
        self.assertEqual(with_table, self.browser.evaluate(extent))
        self.key("F11")
        chart = self.browser.evaluate(table % "vemo-dialog-canvas-1-table")
        counts = [row[2:] for row in csv.reader(io.StringIO("\n".join(cycles[1:]))) if row]
        self.assertEqual(chart[0], [""] + ["cycle %d" % (k + 1) for k in range(len(counts[0]))])
        self.assertEqual(chart[1:], [["expl %d" % (k + 1)] + row for k, row in enumerate(counts)])
        self.assertTrue(self.browser.evaluate("document.querySelector('dialog:modal #vemo-dialog-canvas-1-table')"
                                              ".caption.textContent.startsWith('propagations')"))
        self.key("Escape")
        self.assertFalse(self.browser.evaluate("document.getElementById('vemo-dialog-canvas-1-table') !== null"))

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
        self.browser.evaluate("document.querySelector('#vemo-view tbody [tabindex=\"0\"]').focus()")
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
        self.browser.evaluate("document.querySelector('#vemo-view tbody [tabindex=\"0\"]').focus()")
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

    def test_SteppedLearning_BarStandsUnderTheTableAndDiagramAsOnTheDesktop(self):
        self.load("PIECES")
        self.key("F8")
        # Tab goes from the table's chosen row to the diagram, the bar, then
        # Fermer (the view's other buttons are closed while stepping): the desktop's order,
        # which the page's order of elements gives.
        self.browser.evaluate("document.querySelector('#vemo-view tbody [tabindex=\"0\"]').focus()")
        part = ("(e => e.closest('.vemo-view-body > table') ? 'table' : e.closest('.vemo-view-diagram') ? 'diagram'"
                " : e.closest('.vemo-steps') ? 'bar' : e.textContent)(document.activeElement)")
        visited = ["table"]
        while visited[-1] != "Fermer" and len(visited) < 100:
            for kind in ("rawKeyDown", "keyUp"):
                self.browser.send("Input.dispatchKeyEvent", type=kind, key="Tab", code="Tab", windowsVirtualKeyCode=9)
            visited.append(self.browser.evaluate(part))
        self.assertEqual([p for k, p in enumerate(visited) if k == 0 or visited[k - 1] != p],
                         ["table", "diagram", "bar", "Fermer"])
        order = self.browser.evaluate("Array.from(document.querySelectorAll('#vemo-view .vemo-view-body > table, "
                                      "#vemo-view-diagram, #vemo-view .vemo-steps')).map(e => e.tagName)")
        self.assertEqual(order, ["TABLE", "CANVAS", "SECTION"])
        # The table and the diagram scroll in their parts, so that the bar and the buttons
        # stay in sight; a step leaves the table scrolled where it was.
        self.assertTrue(self.browser.evaluate("(v => v.scrollHeight <= v.clientHeight)"
                                              "(document.getElementById('vemo-view'))"))
        table = "document.querySelector('#vemo-view .vemo-view-body > table')"
        self.browser.evaluate("%s.scrollTop = 120" % table)
        self.step("Propagation suivante")
        self.assertEqual(self.browser.evaluate("%s.scrollTop" % table), 120)
        # Named for a screen reader as before: the bar, its speed, the table by its summary.
        self.assertEqual(self.browser.evaluate("document.querySelector('.vemo-steps').getAttribute('aria-label')"),
                         "apprentissage pas à pas")
        self.assertEqual(self.browser.evaluate("document.getElementById('vemo-steps-speed').labels[0].textContent"),
                         "Vitesse : ")
        self.assertIn("exemple 1 sur 5", self.caption())
        # Zoomed, the view stays on the screen, and scrolls when it is higher.
        for _ in range(4):
            self.zoom_key("=", "Equal", 187)
        bottom = self.browser.evaluate("document.getElementById('vemo-view').getBoundingClientRect().bottom")
        self.assertLessEqual(bottom, self.browser.evaluate("window.innerHeight"))

    def test_SteppedLearning_StopsWhenItsViewCloses(self):
        self.load("PIECES")
        self.key("F8")
        self.step("Propagation suivante")
        self.click("#vemo-view .vemo-view-close")
        self.assertFalse(self.browser.evaluate("document.getElementById('vemo-view') !== null"))
        self.assertRegex(self.status()[0], r"^Apprentissage interrompu au cycle \d+, exemple \d+\.$")
        self.assertFalse(self.browser.evaluate("document.querySelector('#vemo-menubar button').disabled"))

    # The keys that move about the network view, by their names, and their key codes.
    MOVES = {"Tab": 9, "ArrowUp": 38, "ArrowDown": 40, "Home": 36, "End": 35, "PageUp": 33, "PageDown": 34}
    NEURON_TABLE = "#vemo-view .vemo-view-body > table"

    def move_key(self, name, shift=False):
        """A key pressed where the focus stands, as chromium gets it from the keyboard:
        Space (" ") with its character, the others by their names."""
        space = name == " "
        for kind in ("keyDown" if space else "rawKeyDown", "keyUp"):
            typed = {"text": " "} if space and kind == "keyDown" else {}
            self.browser.send("Input.dispatchKeyEvent", type=kind, key=name, code="Space" if space else name,
                              windowsVirtualKeyCode=32 if space else self.MOVES[name], modifiers=8 if shift else 0,
                              **typed)
        self.settle()

    def focused_part(self):
        """Where the focus stands in the view: ["table", its row] in the neurons' table,
        ["diagram", its name] on the diagram's pane, else [the element, its text]."""
        return self.browser.evaluate("""(e => {
            const row = e.closest('%s tbody tr');
            if (row) return ['table', row.sectionRowIndex];
            const pane = e.closest('.vemo-view-diagram');
            if (pane) return ['diagram', pane.getAttribute('aria-label')];
            return [e.tagName, e.textContent];
          })(document.activeElement)""" % self.NEURON_TABLE)

    def view_tab_stops(self):
        """The view's Tab stops in order, from the main window's last control to Fermer."""
        self.browser.evaluate("document.getElementById('vemo-zoom-reset').focus()")
        stops = []
        while stops[-1:] != [["BUTTON", "Fermer"]] and len(stops) < 100:
            self.move_key("Tab")
            stops.append(self.focused_part())
        return stops

    def enter_table(self):
        """Tab from the main window's last control, which leads to the view's table."""
        self.browser.evaluate("document.getElementById('vemo-zoom-reset').focus()")
        self.move_key("Tab")

    def neuron(self, row):
        """The name and the tick, as the program last gave it, of a row of the neurons' table."""
        return self.browser.evaluate("(r => [r.cells[0].textContent, r.dataset.tick])(document.querySelector(%r)"
                                     ".tBodies[0].rows[%d])" % (self.NEURON_TABLE, row))

    def test_NetworkView_TableAndDiagramAreATabStopEachAndTheArrowsMoveInTheTable(self):
        self.learnt_view("PIECES")
        rows = self.browser.evaluate("document.querySelector(%r).tBodies[0].rows.length" % self.NEURON_TABLE)
        stops = self.view_tab_stops()
        # The first row before any other is current; the diagram named as the desktop's
        # is for a screen reader; then the view's buttons alone.
        diagram = ["diagram", "poids du réseau : une ligne par neurone, une colonne par entrée"]
        self.assertEqual(stops[:2], [["table", 0], diagram])
        self.assertEqual([s for s in stops[2:] if s[0] != "BUTTON"], [])
        self.enter_table()
        for key, row in (("ArrowDown", 1), ("ArrowDown", 2), ("ArrowUp", 1), ("End", rows - 1), ("ArrowDown", rows - 1),
                         ("Home", 0), ("ArrowUp", 0), ("ArrowDown", 1)):
            self.move_key(key)
            self.assertEqual(self.focused_part(), ["table", row], key)
            self.assertEqual(self.browser.evaluate("document.querySelector('%s tr[aria-current]').sectionRowIndex"
                                                   % self.NEURON_TABLE), row, key)
        self.move_key("PageDown")
        paged = self.focused_part()[1]
        self.assertTrue(1 < paged < rows - 1, paged)
        self.move_key("PageUp")
        self.assertEqual(self.focused_part(), ["table", 1])
        # Tab leaves the table and comes back to its current row.
        self.move_key("Tab")
        self.assertEqual(self.focused_part(), diagram)
        self.move_key("Tab", shift=True)
        self.assertEqual(self.focused_part(), ["table", 1])

    def test_NetworkView_SpaceTicksTheCurrentRowsBoxAndTheFocusStaysOnIt(self):
        self.learnt_view("PIECES")
        self.enter_table()
        for _ in range(3):
            self.move_key("ArrowDown")
        name, tick = self.neuron(3)
        self.assertEqual(tick, "0")
        # Told to the program, which fills the table afresh; the focus stays on the row.
        for ticked in ("1", "0"):
            self.move_key(" ")
            self.assertEqual(self.neuron(3), [name, ticked])
            self.assertEqual(self.focused_part(), ["table", 3])
        self.assertEqual([self.neuron(k)[1] for k in (2, 4)], ["1", "0"])

    def explained(self):
        """The first line of the stepped run's explanation."""
        return self.browser.evaluate("document.getElementById('vemo-steps-explanation').value").split("\n")[0]

    def test_SteppedLearning_ExplainsTheTablesCurrentRowAndSpacePropagatesFromIt(self):
        self.learnt_view("PIECES")
        self.enter_table()
        for _ in range(2):
            self.move_key("ArrowDown")
        # The row chosen before the run is the one it explains, the focus still on it.
        self.key("F8")
        self.step("Propagation suivante")
        self.assertEqual(self.focused_part(), ["table", 2])
        self.assertRegex(self.explained(), "^neurone « %s », exemple 1, propagation 1$" % self.neuron(2)[0])
        self.move_key("ArrowDown")
        name, tick = self.neuron(3)
        self.assertRegex(self.explained(), "^neurone « %s », exemple 1, propagation 1$" % name)
        # Space on the table propagates, as everywhere in the view during a run, and
        # leaves the box as it was.
        self.move_key(" ")
        self.assertIn("propagation 2", self.caption())
        self.assertEqual(self.neuron(3), [name, tick])
        self.assertEqual(self.focused_part(), ["table", 3])
        self.assertRegex(self.explained(), "^neurone « %s », exemple 1, propagation 2$" % name)
        # So from the diagram's pane, which keeps the focus too.
        self.move_key("Tab")
        self.move_key(" ")
        self.assertIn("propagation 3", self.caption())
        self.assertEqual(self.focused_part()[0], "diagram")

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

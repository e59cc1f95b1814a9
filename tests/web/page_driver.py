"""Drives the browser's build of Vemo in Debian's headless chromium over the DevTools
protocol: a local server for build/web, a fresh browser profile, and the page's calls."""

import functools
import http.server
import itertools
import json
import os
import re
import shutil
import subprocess
import tempfile
import threading
import urllib.request

import websocket

CHROMIUM = "/usr/bin/chromium"
# How long the page may take to reach a state it is waiting for before the test fails,
# in seconds: a guard against a hang, not a wait for time to pass.
GUARD = 60


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class Site:
    """build/web served on 127.0.0.1, on a port of its own."""

    def __init__(self, folder):
        handler = functools.partial(QuietHandler, directory=folder)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.origin = "http://127.0.0.1:%d" % self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class Tab:
    """One page of the browser, driven over a DevTools connection of its own."""

    def __init__(self, debugger, target):
        self.target = target
        self.socket = websocket.create_connection("%s/devtools/page/%s" % (debugger.replace("http://", "ws://"), target),
                                                  timeout=GUARD)
        self.ids = itertools.count(1)
        self.events = []
        self.send("Network.enable")
        self.send("Page.enable")
        self.send("Runtime.enable")

    def send(self, method, **params):
        """Sends a command and returns its result; events that come meanwhile are kept."""
        number = next(self.ids)
        self.socket.send(json.dumps({"id": number, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == number:
                if "error" in message:
                    raise RuntimeError("%s : %s" % (method, message["error"]))
                return message["result"]
            self.events.append(message)

    def event(self, method, holds=lambda params: True):
        """The parameters of the first event `method` whose parameters `holds`, awaited."""
        seen = 0
        while True:
            for message in self.events[seen:]:
                if message.get("method") == method and holds(message["params"]):
                    self.events.remove(message)
                    return message["params"]
            seen = len(self.events)
            self.events.append(json.loads(self.socket.recv()))

    def evaluate(self, expression):
        """The value of a JavaScript expression in the page, awaited when it is a promise."""
        result = self.send("Runtime.evaluate", expression=expression, awaitPromise=True, returnByValue=True,
                           timeout=GUARD * 1000)
        if "exceptionDetails" in result:
            raise RuntimeError("%s\n%s" % (expression, json.dumps(result["exceptionDetails"], indent=1)))
        return result["result"].get("value")

    def until(self, condition):
        """Waits until the JavaScript `condition` holds in the page, checked at each change
        of the page's elements and each frame; fails after GUARD seconds."""
        return self.evaluate("""new Promise((resolve, reject) => {
            const guard = setTimeout(() => reject(new Error('jamais vrai : ' + %s)), %d);
            const check = () => {
              let value;
              try { value = (%s); } catch (e) { value = false; }
              if (value) { clearTimeout(guard); resolve(value); } else requestAnimationFrame(check);
            };
            check();
          })""" % (json.dumps(condition), GUARD * 1000, condition))

    def open(self, url):
        self.send("Page.navigate", url=url)
        self.until("typeof VemoPage !== 'undefined' && document.querySelector('#vemo-buttons button') !== null")

    def requested(self):
        """Every URL the page has asked for."""
        return [e["params"]["request"]["url"] for e in self.events if e.get("method") == "Network.requestWillBeSent"]

    def crash(self):
        """Crashes this tab's page as a fault of the browser does, which says nothing to the
        page (no pagehide), and waits until it is gone."""
        self.send("Inspector.enable")
        # Page.crash never answers: the page it would answer from is gone.
        self.socket.send(json.dumps({"id": next(self.ids), "method": "Page.crash", "params": {}}))
        self.event("Inspector.targetCrashed")

    def close_tab(self, other):
        """Closes the tab `other` as a user closes it, from this one."""
        self.send("Target.closeTarget", targetId=other.target)
        other.socket.close()


class Browser(Tab):
    """One headless chromium with a profile of its own, kept across reloads of the page;
    the driver of its first tab."""

    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix="vemo-web-")
        self.process = subprocess.Popen(
            [CHROMIUM, "--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run",
             "--window-size=1280,1024", "--remote-debugging-port=0", "--user-data-dir=" + self.profile, "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        for line in self.process.stderr:
            found = re.search(r"DevTools listening on (ws://[^/]+)", line)
            if found:
                self.debugger = found.group(1).replace("ws://", "http://")
                break
        else:
            raise RuntimeError("chromium ne donne pas son port de débogage")
        # What chromium says next is of no interest, but must not fill its pipe.
        threading.Thread(target=self.process.stderr.read, daemon=True).start()
        with urllib.request.urlopen(self.debugger + "/json/list") as answer:
            page = next(t for t in json.load(answer) if t["type"] == "page")
        super().__init__(self.debugger, page["id"])

    def new_tab(self):
        """Another tab of this browser, on the same profile, blank, in a window of its own:
        a tab behind another gets no frames, which `until` awaits."""
        return Tab(self.debugger, self.send("Target.createTarget", url="about:blank", newWindow=True)["targetId"])

    def close(self):
        self.socket.close()
        self.process.terminate()
        self.process.stderr.close()
        self.process.wait()
        # chromium's helpers may still be leaving the profile.
        shutil.rmtree(self.profile, ignore_errors=True)

"""The learning's benchmark in a page of headless chromium (build/web/bench, served on
127.0.0.1) and natively, one after the other on the cores this script may run on (run it
under `taskset -c 0`): each build's medians, and the page's over the native build's.

Usage: page_ratio.py SITE NATIVE [RUNS_LARGEST [RUNS_LONG]]
(build/web, build/release/bench/web/bench_learning_speed, runs of each case)."""

import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
from page_driver import Browser, Site  # noqa: E402

LINE = re.compile(r"^(\S+)\s+(\S+)\s+([0-9.]+) s .*digest ([0-9a-f]+)$")


def medians(text):
    """{(case, build): (median in seconds, digest)} from the program's lines."""
    found = {}
    for line in text.splitlines():
        match = LINE.match(line)
        if match:
            found[match.group(1), match.group(2)] = (float(match.group(3)), match.group(4))
    return found


def main():
    site_folder, native, runs = sys.argv[1], sys.argv[2], sys.argv[3:5]
    site, browser = Site(site_folder), Browser()
    try:
        browser.send("Page.navigate", url=site.origin + "/bench/index.html" + ("?runs=" + ",".join(runs) if runs else ""))
        browser.event("Page.loadEventFired")
        # The runs hold the page's thread: no answer comes before they end.
        browser.socket.settimeout(None)
        answer = browser.send("Runtime.evaluate", expression="benchEnded", awaitPromise=True, returnByValue=True)
        if "exceptionDetails" in answer:
            sys.exit("la page s'est arrêtée : %s" % answer["exceptionDetails"])
        page_text = answer["result"]["value"]
    finally:
        browser.close()
        site.close()
    native_text = subprocess.run([native] + runs, check=True, capture_output=True, text=True).stdout
    print("page :\n" + page_text + "natif :\n" + native_text, end="")
    page, desktop = medians(page_text), medians(native_text)
    for (case, build), (seconds, digest) in page.items():
        for (other_case, other), (native_seconds, native_digest) in desktop.items():
            if other_case == case:
                same = "" if native_digest == digest else "  DIGESTS DIFFÉRENTS"
                print("%-8s %s / %s : %.2f×%s" % (case, build, other, seconds / native_seconds, same))


if __name__ == "__main__":
    main()

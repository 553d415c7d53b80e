#!/usr/bin/python3
"""Runs one end-to-end scenario against the built game.

    run_scenario.py --game build/src/talpinerco --failures build/tests/e2e-failures \\
        --source . SCENARIO

Needs the private desktop of scripts/with-desktop.sh (X server, window
manager, sound server, D-Bus session).  On a failure the scenario's folder
under --failures keeps its screenshots, the game's output, the windows and
accessible objects seen, and a trace of the steps; on success it is removed.
"""

import argparse
import os
import re
import sys
import traceback

sys.dont_write_bytecode = True  # nothing is written into the source tree
_HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [_HERE, os.path.dirname(_HERE)]  # the scenarios, and tests/ for desktoplib

from desktoplib import desktop as d  # noqa: E402
import scenarios  # noqa: E402
from play import Session  # noqa: E402


def web_address(source):
    """The built-in web address, as the about window's source declares it."""
    path = os.path.join(source, "src", "frame", "frmAbout.h")
    with open(path) as f:
        m = re.search(r'WebAddress\[\]\s*=\s*"([^"]+)"', f.read())
    if not m:
        raise RuntimeError(f"no WebAddress in {path}")
    return m.group(1)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--failures", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("scenario", choices=sorted(scenarios.SCENARIOS))
    args = parser.parse_args()

    if not os.environ.get("DISPLAY"):
        print("no DISPLAY: run inside scripts/with-desktop.sh", file=sys.stderr)
        return 2
    function, options = scenarios.SCENARIOS[args.scenario]
    session = None
    passed = False
    try:
        session = Session(args.scenario, os.path.abspath(args.game), os.path.abspath(args.failures), **options)
        session.web_address = web_address(args.source)
        function(session)
        passed = True
    except BaseException as error:  # a failure of any kind is reported the same way
        d.trace("FAILED: " + "".join(traceback.format_exception_only(type(error), error)).strip())
        traceback.print_exc()
        if session:
            session.save_failure(error)
            print(f"kept in {session.folder}", file=sys.stderr)
    finally:
        if session:
            session.close(passed)
    print(f"{args.scenario}: {'1 passed, 0 failed' if passed else '0 passed, 1 failed'}")
    return 0 if passed else 1


if __name__ == "__main__":
    sys.exit(main())

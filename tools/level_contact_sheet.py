#!/usr/bin/env python3
"""Screenshots every puzzle level at its start and tiles them into one contact sheet.

    python3 tools/level_contact_sheet.py [--build build] [--first 1] [--last 50] [--out FILE]

Runs the game headless at a small phone-shaped window (so the pictures are drawn at their size,
not shrunk), starts each level whose file exists, waits for the fade, takes a screenshot, and
tiles them ten to a row with tools/contact_sheet.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--first", type=int, default=1)
    parser.add_argument("--last", type=int, default=50)
    parser.add_argument("--columns", type=int, default=10)
    parser.add_argument("--out", default=None)
    args = parser.parse_args()
    out = args.out or os.path.join(ROOT, "docs", "levels_%03d_%03d.png" % (args.first, args.last))
    content = os.path.join(ROOT, "content")
    levels = [n for n in range(args.first, args.last + 1)
              if os.path.exists(os.path.join(content, "levels", "%03d.json" % n))]
    if not levels:
        sys.exit("no level files in that range")

    with tempfile.TemporaryDirectory() as scratch:
        commands = [{"cmd": "ads", "interstitial": "none"}, {"cmd": "seconds", "s": 1}]
        shots = []
        for n in levels:
            shot = os.path.join(scratch, "level_%03d.png" % n)
            shots.append(shot)
            commands += [{"cmd": "prefs", "key": "current_level", "set": n},
                         {"cmd": "invoke", "target": "GameController", "method": "OnReplayClick"},
                         {"cmd": "seconds", "s": 1.5},
                         {"cmd": "screenshot", "file": shot}]
        commands.append({"cmd": "quit"})
        script = "\n".join(json.dumps(c) for c in commands) + "\n"
        game = [os.path.join(args.build, "tricksters"), "--headless", "--drive", "-", "--content", content,
                "--data-dir", os.path.join(scratch, "data"), "--scene", "3", "--seed", "1",
                "--clock", "1700000000", "--window", "270x480"]
        run = subprocess.run(game, input=script, capture_output=True, text=True)
        for line in run.stdout.splitlines():
            if '"ok":false' in line:
                sys.exit("the game refused a command: " + line)
        if run.returncode != 0:
            sys.exit("the game ended with %d:\n%s" % (run.returncode, run.stderr[-2000:]))
        tool = os.path.join(args.build, "tools", "contact_sheet")
        subprocess.run([tool, out, str(args.columns), "270"] + shots, check=True)


if __name__ == "__main__":
    main()

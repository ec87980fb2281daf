#!/usr/bin/env python3
"""Breaks the game's rules one at a time and checks that a test notices.

Each mutation in the list (tools/mutations.json) names a source file, a snippet that occurs in it
exactly once and its replacement, and the tests that should catch it (a ctest -R pattern). For each
one the tool writes the mutant, rebuilds, runs those tests and records "killed" (a test failed),
"survived" (every test passed) or "no build" (the mutant does not compile). The original file is put
back after every mutation, whatever happens: a failed build, a timeout, Ctrl-C or a kill. A copy of
the file being mutated is kept in the build directory while it is changed, and a later run puts it
back first if a run was cut short before it could.

    tools/mutate.py                         # every mutation, build directory "build"
    tools/mutate.py --only vote.tie,keys.skip-cost
    tools/mutate.py --list                  # the mutations and their tests
    tools/mutate.py --check                 # every snippet still occurs exactly once
"""
import argparse
import json
import os
import re
import signal
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
BACKUP_NAME = "mutate-backup.json"


def load_mutations(path):
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    ids = set()
    for m in data:
        for key in ("id", "file", "find", "replace", "tests", "rule"):
            if key not in m:
                sys.exit(f"{path}: mutation {m.get('id', '?')} has no \"{key}\"")
        if m["id"] in ids:
            sys.exit(f"{path}: mutation id {m['id']} appears twice")
        ids.add(m["id"])
    return data


def restore_left_over(build_dir):
    """Puts back a file that an interrupted run left mutated."""
    backup = build_dir / BACKUP_NAME
    if not backup.exists():
        return
    saved = json.loads(backup.read_text(encoding="utf-8"))
    (ROOT / saved["file"]).write_text(saved["text"], encoding="utf-8")
    backup.unlink()
    print(f"restored {saved['file']} from an interrupted run", flush=True)


class Mutant:
    """Writes the mutant on entry and always puts the original back on exit."""

    def __init__(self, build_dir, mutation):
        self.path = ROOT / mutation["file"]
        self.mutation = mutation
        self.backup = build_dir / BACKUP_NAME
        self.original = None

    def __enter__(self):
        text = self.path.read_text(encoding="utf-8")
        count = text.count(self.mutation["find"])
        if count != 1:
            raise ValueError(f"snippet found {count} times in {self.mutation['file']}, not once")
        self.backup.write_text(json.dumps({"file": self.mutation["file"], "text": text}), encoding="utf-8")
        self.original = text
        try:
            self.path.write_text(text.replace(self.mutation["find"], self.mutation["replace"]), encoding="utf-8")
        except BaseException:
            self.__exit__()
            raise
        return self

    def __exit__(self, *exc):
        if self.original is not None:
            self.path.write_text(self.original, encoding="utf-8")
            self.backup.unlink(missing_ok=True)
        return False


def run(command, timeout):
    """Runs a command in its own process group, so a timeout ends all of it."""
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                               start_new_session=True)
    try:
        out, _ = process.communicate(timeout=timeout)
        return process.returncode, out
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        out, _ = process.communicate()
        return None, out
    except BaseException:
        os.killpg(process.pid, signal.SIGKILL)
        process.wait()
        raise


def build(args):
    return run(["cmake", "--build", str(args.build_dir), "-j", str(args.jobs), "--target", "unit_tests",
                "tricksters", "e2e_runner"], args.build_timeout)


def run_tests(args, pattern):
    code, out = run(["ctest", "--test-dir", str(args.build_dir), "-R", pattern, "-j", str(args.jobs),
                     "--timeout", str(args.test_timeout), "--no-tests=error"], args.run_timeout)
    # Parameterised tests may carry spaces in their names: the reason in brackets ends the line.
    failed = re.findall(r"^\s*\d+ - (.+) \([^()]+\)\s*$", out, re.MULTILINE)
    ran = re.search(r"tests passed, \d+ tests failed out of (\d+)", out)
    return code, failed, int(ran.group(1)) if ran else 0, out


def check_one(args, mutation):
    started = time.monotonic()
    result = {"id": mutation["id"], "file": mutation["file"], "rule": mutation["rule"],
              "tests": mutation["tests"]}
    try:
        with Mutant(args.build_dir, mutation):
            code, out = build(args)
            if code != 0:
                result.update(outcome="no build", detail=out[-2000:])
            else:
                code, failed, ran, out = run_tests(args, mutation["tests"])
                if code == 0:
                    result.update(outcome="survived", ran=ran)
                elif code is None:
                    result.update(outcome="killed", by=["(timeout)"], ran=ran)
                elif failed:
                    result.update(outcome="killed", by=failed, ran=ran)
                else:  # ctest itself failed (no test matched, a crash of ctest): nothing is judged
                    result.update(outcome="error", detail=out[-2000:])
    except ValueError as error:
        result.update(outcome="bad mutation", detail=str(error))
    result["seconds"] = round(time.monotonic() - started, 1)
    return result


def markdown_table(results):
    """The results as the table of docs/testing.md."""
    lines = ["| Mutation | Rule broken | Where | Outcome |", "|---|---|---|---|"]
    for r in results:
        outcome = r["outcome"]
        if outcome == "killed":
            by = r["by"]
            shown = ", ".join(f"`{name}`" for name in by[:3]) + (f" and {len(by) - 3} more" if len(by) > 3 else "")
            outcome = f"killed by {shown}"
        lines.append(f"| `{r['id']}` | {r['rule']} | `{r['file']}` | {outcome} |")
    return "\n".join(lines) + "\n"


def interrupt(*_):
    raise KeyboardInterrupt


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build-dir", type=Path, default=ROOT / "build")
    parser.add_argument("--mutations", type=Path, default=ROOT / "tools" / "mutations.json")
    parser.add_argument("--only", help="comma-separated mutation ids")
    parser.add_argument("--list", action="store_true", help="print the mutations and stop")
    parser.add_argument("--check", action="store_true", help="check that every snippet occurs once, and stop")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--build-timeout", type=int, default=900)
    parser.add_argument("--test-timeout", type=int, default=120, help="seconds per test")
    parser.add_argument("--run-timeout", type=int, default=600, help="seconds for one mutation's tests")
    parser.add_argument("--no-baseline", action="store_true", help="skip the run of the unchanged tree")
    parser.add_argument("--results", type=Path, help="JSON file for the results [BUILD/mutations.json]")
    args = parser.parse_args()
    args.build_dir = args.build_dir.resolve()

    mutations = load_mutations(args.mutations)
    if args.only:
        wanted = args.only.split(",")
        unknown = set(wanted) - {m["id"] for m in mutations}
        if unknown:
            sys.exit(f"unknown mutation ids: {', '.join(sorted(unknown))}")
        mutations = [m for m in mutations if m["id"] in wanted]
    if args.check:
        bad = [(m["id"], n) for m in mutations
               if (n := (ROOT / m["file"]).read_text(encoding="utf-8").count(m["find"])) != 1]
        for id_, n in bad:
            print(f"{id_}: snippet found {n} times")
        print(f"{len(mutations) - len(bad)} of {len(mutations)} snippets occur exactly once")
        return 1 if bad else 0
    if args.list:
        for m in mutations:
            print(f"{m['id']:28} {m['file']:44} {m['tests']}")
        return 0

    # Ctrl-C and SIGTERM take the same way out, through the restoring exit of the mutant (SIGINT is
    # set too because a shell starts background jobs with it ignored).
    signal.signal(signal.SIGTERM, interrupt)
    signal.signal(signal.SIGINT, interrupt)
    restore_left_over(args.build_dir)

    if not args.no_baseline:
        code, out = build(args)
        if code != 0:
            sys.exit("the unchanged tree does not build:\n" + out[-3000:])
        # One run per pattern: CMake's regular expressions allow only a few groups.
        for pattern in dict.fromkeys(m["tests"] for m in mutations):
            code, failed, ran, out = run_tests(args, pattern)
            if code != 0:
                sys.exit(f"the unchanged tree fails {pattern} ({', '.join(failed) or 'see below'}): "
                         "no mutation can be judged\n" + out[-2000:])
        print("baseline: every pattern's tests pass", flush=True)

    results = []
    try:
        for i, mutation in enumerate(mutations, 1):
            result = check_one(args, mutation)
            results.append(result)
            by = ", ".join(result.get("by", []))
            print(f"[{i}/{len(mutations)}] {result['id']}: {result['outcome']} {by} ({result['seconds']} s)",
                  flush=True)
    except KeyboardInterrupt:
        print("interrupted: the source is restored", flush=True)
    finally:
        out_path = args.results or args.build_dir / "mutations.json"
        out_path.write_text(json.dumps(results, indent=1), encoding="utf-8")
        # Leave the build matching the tree again.
        build(args)

    table_path = out_path.with_suffix(".md")
    table_path.write_text(markdown_table(results), encoding="utf-8")
    killed = sum(r["outcome"] == "killed" for r in results)
    print(f"{killed} of {len(results)} killed; results in {out_path} and {table_path}")
    for r in results:
        if r["outcome"] != "killed":
            print(f"  {r['outcome']}: {r['id']} ({r['file']}): {r['rule']}")
    return 0 if killed == len(results) else 1


if __name__ == "__main__":
    sys.exit(main())

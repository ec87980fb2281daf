#!/usr/bin/env python3
"""The game's speed and memory beside what each is measured against: `make bench`.

Builds a Release game and its benchmarks in their own build directory, runs every benchmark, times
the real game from outside (headless and in a window) against a bare SDL program measured in the
same run, prints a table and writes docs/performance.md.

Everything about the game goes through its command line (--headless, --drive, --frame-times,
--scene, --window) and the benchmark executables' JSON output, so the harness keeps working while
the engine under it changes. Windowed rows need a display: DISPLAY when it works, else an Xvfb of
our own (installed through apt when missing); without one they say "not measured: no display".
"""

import argparse
import datetime
import json
import os
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FRAME_MS = 1000.0 / 60.0  # the frame every figure of a frame is set against
MATCH_SCENE = 2
MATCH_PLAYERS = 10
MATCH_SECONDS = 300
SCENE_FIRST_SECOND = 60  # frames after a scene change that count as its first second
XVFB_SCREEN = "2560x1440x24"  # big enough that a 1920x1080 window is not shrunk to fit
WINDOW = "1920x1080"
WAIT_S = 120  # no single run of the game may take longer than this
LEVELS = 100
TOUR_SCENES = [(1, 1.2), (2, 3), (3, 1.2)]  # after home: each scene visited and how long it is left on
LEVEL_STAY_S = 0.2  # game time on each level after its fade-in
EMPTY_RELOADS = 20
LEVEL_1_BUTTON = "/Canvas/LevelSelector/Column/Scroll/Grid/Level001"
AUTOPLAY_TIMEOUT_S = 3600  # game time: the longest one driver command may run

# The benchmark figures, by name: the first one found wins, so a renamed benchmark can be added here.
LOGIC_BENCHMARKS = ["BM_MatchFrame"]
SOFTWARE_FRAME_BENCHMARKS = ["BM_MatchFrameDrawnKeptRenderer"]


class BenchError(Exception):
    pass


FAILURES = []  # what could not be measured; the scratch directory with the game's log is kept then


# --- running things ---------------------------------------------------------------------------


def log(*parts):
    print("bench:", *parts, file=sys.stderr, flush=True)


def run_checked(cmd, **kw):
    result = subprocess.run(cmd, **kw)
    if result.returncode != 0:
        raise BenchError(f"{' '.join(cmd)} failed with exit code {result.returncode}")
    return result


def read_lines(fd, count, deadline):
    """Reads up to `count` whole lines from a raw descriptor; stops early at EOF or the deadline.
    Returns the lines and the perf_counter time at which the first one arrived."""
    buffer, lines, first_at = b"", [], None
    while len(lines) < count:
        left = deadline - time.perf_counter()
        if left <= 0:
            break
        ready, _, _ = select.select([fd], [], [], left)
        if not ready:
            break
        chunk = os.read(fd, 65536)
        if not chunk:
            break
        buffer += chunk
        while b"\n" in buffer and len(lines) < count:
            line, buffer = buffer.split(b"\n", 1)
            if first_at is None:
                first_at = time.perf_counter()
            lines.append(line.decode())
    return lines, first_at


def reap(process, ask_to_quit):
    """Waits for a child we started, after asking it to quit (SIGTERM, which SDL turns into a quit
    event) when told to, and returns its peak resident memory in MB. wait4 is called directly, never
    through Popen, which would reap the child and lose its resource usage."""
    if ask_to_quit:
        try:
            os.kill(process.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
    guard = threading.Timer(WAIT_S, lambda: os.kill(process.pid, signal.SIGKILL))
    guard.start()
    try:
        _, status, usage = os.wait4(process.pid, 0)
    finally:
        guard.cancel()
    process.returncode = os.waitstatus_to_exitcode(status)
    return usage.ru_maxrss / 1024.0


class Timed:
    """One process, started with a pipe that tells when its first frame is done: the game writes its
    frame-time lines there, the bare program its "presented" line."""

    def __init__(self, cmd, env, game=True, stderr=None):
        read_end, write_end = os.pipe()
        if game:
            cmd = cmd + ["--frame-times", f"/dev/fd/{write_end}"]
            stdout = subprocess.DEVNULL
        else:
            stdout = write_end
        self.start = time.perf_counter()
        self.process = subprocess.Popen(cmd, env=env, stdin=subprocess.DEVNULL, stdout=stdout,
                                        stderr=stderr or subprocess.DEVNULL, pass_fds=(write_end,))
        os.close(write_end)
        self.fd = read_end

    def lines(self, count, within_s=WAIT_S):
        return read_lines(self.fd, count, time.perf_counter() + within_s)

    def finish(self, ask_to_quit=True):
        peak = reap(self.process, ask_to_quit)
        os.close(self.fd)
        return peak


class Driven:
    """The headless game under the automation driver, one command at a time."""

    def __init__(self, binary, args, env, stderr):
        self.process = subprocess.Popen([binary, "--headless", "--drive", "-"] + args, env=env,
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=stderr,
                                        text=True, bufsize=1)
        self.frame = 0  # frames run so far: the number of the next line of its --frame-times file

    def send(self, command):
        try:
            self.process.stdin.write(json.dumps(command) + "\n")
            self.process.stdin.flush()
        except BrokenPipeError:
            raise BenchError(f"the game ended before {json.dumps(command)}")
        line = self.process.stdout.readline()
        if not line:
            raise BenchError(f"the game ended before answering {json.dumps(command)}")
        answer = json.loads(line)
        self.frame += answer.get("frames", 0)
        return answer

    def must(self, command):
        answer = self.send(command)
        if not answer.get("ok"):
            raise BenchError(f"{json.dumps(command)} answered {json.dumps(answer)}")
        return answer

    def timed(self, command):
        start = time.perf_counter()
        answer = self.send(command)
        return (time.perf_counter() - start) * 1000.0, answer

    def peak_mb(self):
        """The peak resident memory so far (VmHWM): the game runs nothing between commands, so read
        between two of them it is the peak of everything before."""
        with open(f"/proc/{self.process.pid}/status") as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1]) / 1024.0
        raise BenchError("no VmHWM in /proc/PID/status")

    def close(self):
        if self.process.poll() is None:
            try:
                self.send({"cmd": "quit"})
            except (BenchError, BrokenPipeError, ValueError):
                pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


# --- the display ------------------------------------------------------------------------------


class Display:
    """DISPLAY when a window opens on it, else an Xvfb started (and later stopped) by us."""

    def __init__(self, bare, scratch, allowed=True):
        self.name, self.how, self.xvfb = None, "none", None
        if not allowed:
            return
        if os.environ.get("DISPLAY") and self.works(bare, os.environ["DISPLAY"]):
            self.name, self.how = os.environ["DISPLAY"], f"DISPLAY={os.environ['DISPLAY']}"
            return
        if not shutil.which("Xvfb"):
            self.install_xvfb()
        if shutil.which("Xvfb"):
            self.start_xvfb(scratch)
            if self.name and not self.works(bare, self.name):
                log("a window does not open on our Xvfb")
                self.close()
                self.name, self.how = None, "none"

    @staticmethod
    def works(bare, name):
        env = dict(os.environ, DISPLAY=name)
        try:
            return subprocess.run([bare], env=env, capture_output=True, timeout=30).returncode == 0
        except subprocess.TimeoutExpired:
            return False

    @staticmethod
    def install_xvfb():
        log("Xvfb is missing; installing the xvfb package")
        sudo = [] if os.geteuid() == 0 else ["sudo", "-n"]
        env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
        command = sudo + ["apt-get", "install", "-y", "-qq", "-o", "DPkg::Lock::Timeout=120", "xvfb"]
        if subprocess.run(command, env=env, stdout=subprocess.DEVNULL).returncode != 0:
            subprocess.run(sudo + ["apt-get", "update", "-qq"], env=env)
            subprocess.run(command, env=env, stdout=subprocess.DEVNULL)

    def start_xvfb(self, scratch):
        read_end, write_end = os.pipe()
        with open(os.path.join(scratch, "xvfb.log"), "w") as err:
            self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", XVFB_SCREEN,
                                          "-nolisten", "tcp"], stdout=subprocess.DEVNULL, stderr=err,
                                         pass_fds=(write_end,))
        os.close(write_end)
        lines, _ = read_lines(read_end, 1, time.perf_counter() + 15)
        os.close(read_end)
        if lines and lines[0].strip().isdigit():
            self.name, self.how = ":" + lines[0].strip(), f"Xvfb :{lines[0].strip()} ({XVFB_SCREEN})"
        else:
            log("Xvfb did not start")
            self.close()

    def env(self):
        return dict(os.environ, DISPLAY=self.name)

    def close(self):
        if self.xvfb:
            self.xvfb.terminate()
            try:
                self.xvfb.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.xvfb.kill()
                self.xvfb.wait()
        self.xvfb = None


# --- the figures ------------------------------------------------------------------------------


class Row:
    """One figure of the report: what was measured, its floor, how the two compare, the target."""

    def __init__(self, figure, value=None, unit="ms", floor_text="", ratio_text="", target_text="", met=None,
                 note=""):
        self.figure, self.value, self.unit = figure, value, unit
        self.floor_text, self.ratio_text = floor_text, ratio_text
        self.target_text, self.met, self.note = target_text, met, note

    @classmethod
    def missing(cls, figure, target_text, why):
        return cls(figure, target_text=target_text, note=f"not measured: {why}")

    def cells(self):
        if self.value is None:
            return [self.figure, self.note, "", "", self.target_text, "not measured"]
        gap = "" if self.unit.startswith("x") else " "
        return [self.figure, f"{fmt(self.value)}{gap}{self.unit}".strip(), self.floor_text, self.ratio_text,
                self.target_text, "met" if self.met else "not met"]


def fmt(value):
    if value >= 100:
        return f"{value:.0f}"
    if value >= 10:
        return f"{value:.1f}"
    if value >= 0.1:
        return f"{value:.2f}"
    return f"{value:.4f}"


def duration(ms):
    """A benchmark's time in the unit that reads best."""
    if ms < 0.1:
        return f"{ms * 1000:.3g} us"
    return f"{fmt(ms)} ms"


def frame_row(figure, ms, target_ms):
    """A time set against the 60 fps frame, with a target in milliseconds."""
    share = ms / FRAME_MS
    return Row(figure, ms, floor_text=f"{FRAME_MS:.1f} ms frame",
               ratio_text=f"{share * 100:.2g} % of it" if share < 1 else f"{share:.1f}x",
               target_text=f"at most {target_ms:g} ms", met=ms <= target_ms)


def multiple_row(figure, ms, floor_ms, floor_name, target_times):
    """A time set against a floor measured in the same run, with a target as a multiple of it."""
    ratio = ms / floor_ms
    return Row(figure, ms, floor_text=f"{fmt(floor_ms)} ms {floor_name}", ratio_text=f"{ratio:.2f}x",
               target_text=f"within {target_times:g}x", met=ratio <= target_times)


def run_benchmarks(build_dir, min_time, repetitions):
    """Every benchmark executable of the build: name -> (executable, median real time in ms)."""
    results = {}
    executables = sorted(f for f in os.listdir(build_dir) if f.endswith("_bench")
                         and os.access(os.path.join(build_dir, f), os.X_OK))
    for exe in executables:
        log(f"running {exe}")
        out = subprocess.run([os.path.join(build_dir, exe), "--benchmark_format=json",
                              f"--benchmark_min_time={min_time}", f"--benchmark_repetitions={repetitions}",
                              "--benchmark_report_aggregates_only=true"],
                             capture_output=True, text=True, cwd=build_dir)
        try:
            found = json.loads(out.stdout)["benchmarks"] if out.returncode == 0 else None
        except (ValueError, KeyError):
            found = None
        if found is None:  # one broken benchmark does not cost the others their figures
            log(f"{exe} failed (exit code {out.returncode}): {out.stderr.strip()[-300:]}")
            continue
        for b in found:  # the median of the repetitions: the machine may be shared
            if b.get("aggregate_name", "median") != "median":
                continue
            scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b.get("time_unit", "ns")]
            results[b.get("run_name", b["name"])] = (exe, b["real_time"] * scale)
    return results


def pick(results, names):
    for name in names:
        if name in results:
            return name, results[name][1]
    return None, None


def prepare_data_dir(binary, data_dir, stderr):
    """A store whose match has ten characters, the way the player sets it in the lobby."""
    game = Driven(binary, ["--data-dir", data_dir], os.environ, stderr)
    game.must({"cmd": "prefs", "key": "numPlayers", "set": MATCH_PLAYERS})
    game.close()


def headless_match(binary, data_dir, stderr, reps, shots):
    """Seconds of play a headless 300 s match takes, and the time of headless screenshots in it."""
    multiples, shot_ms = [], []
    for rep in range(reps):
        game = Driven(binary, ["--scene", str(MATCH_SCENE), "--data-dir", data_dir, "--seed", str(rep + 1)],
                      os.environ, stderr)
        game.must({"cmd": "frames", "n": 1})
        ms, answer = game.timed({"cmd": "seconds", "s": MATCH_SECONDS})
        if not answer.get("ok"):  # a driver that caps one command's frames: the same time in steps
            ms = 0.0
            for _ in range(MATCH_SECONDS // 10):
                step_ms, step = game.timed({"cmd": "seconds", "s": 10})
                if not step.get("ok"):
                    raise BenchError(f"seconds 10 answered {json.dumps(step)}")
                ms += step_ms
        characters = game.must({"cmd": "match"}).get("characters", [])
        if len(characters) != MATCH_PLAYERS:
            raise BenchError(f"the match has {len(characters)} characters, not {MATCH_PLAYERS}")
        multiples.append(MATCH_SECONDS * 1000.0 / ms)
        for i in range(shots):
            shot = os.path.join(os.path.dirname(data_dir), f"shot-{i}.png")
            ms, answer = game.timed({"cmd": "screenshot", "file": shot})
            if answer.get("ok"):
                shot_ms.append(ms)
        game.close()
    return statistics.median(multiples), (statistics.median(shot_ms) if shot_ms else None)


def first_frame_ms(binary, bare, data_dir, display, runs):
    """Median process start to first frame of each kind, interleaved so that all see the same load
    on the machine; the first round only warms caches. The headless game is set against the bare
    program on SDL's dummy video driver (a window that needs no display), the windowed game against
    the bare program's real window."""
    # (kind, start it, whether it must be asked to quit): all but the windowed game end by themselves
    # after one frame, and are let to, so that whatever they keep on disk is written completely.
    kinds = [("bare headless", lambda: Timed([bare], dict(os.environ, SDL_VIDEODRIVER="dummy"), game=False), False),
             ("headless", lambda: Timed([binary, "--headless", "--frames", "1", "--data-dir", data_dir],
                                        os.environ), False)]
    if display.name:
        kinds += [("bare window", lambda: Timed([bare], display.env(), game=False), False),
                  ("window", lambda: Timed([binary, "--data-dir", data_dir], display.env()), True)]
    samples = {kind: [] for kind, _, _ in kinds}
    for run in range(runs + 1):
        for kind, start, ask_to_quit in kinds:
            t = start()
            _, first_at = t.lines(1)
            t.finish(ask_to_quit)
            if first_at is None:
                raise BenchError(f"{' '.join(t.process.args)} drew no frame")
            if run > 0:
                samples[kind].append((first_at - t.start) * 1000.0)
    return {kind: statistics.median(v) for kind, v in samples.items()}


def scene_first_frames(binary, data_dir, scratch, stderr, reps):
    """For each scene: the longest frame of its first second after a scene change, headless.
    Home and the puzzles are reached from the lobby, the lobby and the match from home."""
    routes = [(1, [0, 3]), (0, [1, 2])]
    worst = {}
    names = {}
    for rep in range(reps):
        for start, visits in routes:
            times_file = os.path.join(scratch, f"frames-{start}-{rep}.txt")
            game = Driven(binary, ["--scene", str(start), "--data-dir", data_dir, "--frame-times", times_file],
                          os.environ, stderr)
            game.must({"cmd": "seconds", "s": 1})
            for scene in visits:
                game.must({"cmd": "invoke", "target": {"static": "SceneFlow"}, "method": "Load", "args": [scene]})
                game.must({"cmd": "until", "target": "ScreenFader", "field": "fading", "op": "==",
                           "value": False, "timeout": 5})
                answer = game.must({"cmd": "scene"})
                if answer.get("index") != scene:
                    raise BenchError(f"SceneFlow.Load {scene} reached scene {answer.get('index')}")
                names[scene] = answer.get("name", str(scene))
                game.must({"cmd": "seconds", "s": 1.2})
            game.close()
            frames = [line.split() for line in open(times_file).read().splitlines() if line.strip()]
            frames = [(int(scene), float(ms)) for _, scene, ms in frames]
            previous = start
            for i, (scene, _) in enumerate(frames):
                if scene != previous and scene in visits:
                    longest = max(ms for _, ms in frames[i:i + SCENE_FIRST_SECOND])
                    worst.setdefault(scene, []).append(longest)
                previous = scene
    return {names[s]: statistics.median(v) for s, v in worst.items()}, [names.get(s, s) for s in (0, 1, 2, 3)]


def frame_times(path):
    """A --frame-times file as the list of its frames' milliseconds, frame 0 first."""
    frames = []
    for line in open(path).read().splitlines():
        if line.strip():
            number, _, ms = line.split()
            if int(number) != len(frames):
                raise BenchError(f"{path}: frame {number} where frame {len(frames)} was expected")
            frames.append(float(ms))
    return frames


def empty_content(scratch):
    """A content folder of one scene with nothing in it: the least the engine can load and run."""
    content = os.path.join(scratch, "empty-content")
    os.makedirs(os.path.join(content, "scenes"), exist_ok=True)
    os.makedirs(os.path.join(content, "audio"), exist_ok=True)
    files = {"scenes.json": {"scenes": [{"name": "Empty", "file": "scenes/empty.json"}]},
             "scenes/empty.json": {"name": "Empty", "objects": [],
                                   "settings": {"orientation": "landscape", "referenceResolution": [1920, 1080]}},
             "settings.json": {},
             "audio/sounds.json": {"effects": {}, "music": {}}}
    for name, value in files.items():
        with open(os.path.join(content, name), "w") as f:
            json.dump(value, f)
    return content


def empty_scene(binary, scratch, stderr, reloads):
    """The floors of an empty scene, headless: its game time over wall time in a 300 s run, and the
    frames that reload it (SceneFlow.Reload, at once without a fader), the longer of the two frames
    around each reload, median of them."""
    times_file = os.path.join(scratch, "frames-empty.txt")
    game = Driven(binary, ["--content", empty_content(scratch), "--data-dir", os.path.join(scratch, "empty-data"),
                           "--frame-times", times_file], os.environ, stderr)
    game.must({"cmd": "frames", "n": 1})
    ms, _ = game.timed({"cmd": "seconds", "s": MATCH_SECONDS})
    changes = []
    for _ in range(reloads):
        start = game.frame
        game.must({"cmd": "invoke", "target": {"static": "SceneFlow"}, "method": "Reload", "args": []})
        game.must({"cmd": "frames", "n": 2})
        changes.append((start, game.frame))
    game.close()
    frames = frame_times(times_file)
    return MATCH_SECONDS * 1000.0 / ms, statistics.median(max(frames[a:b]) for a, b in changes)


def change_level(game, level):
    """Level 1 by its button in the level selector (opened first), every other by the win dialog's Next from the
    level before it, as their bindings call them; both reload the puzzle scene through the fader.
    Returns the frames the change ran, from the press to the end of the fade-in."""
    if level == 1:  # the selector's buttons start when it is first shown
        game.must({"cmd": "invoke", "target": "GameController", "method": "ShowLevelSelector", "args": []})
        game.must({"cmd": "seconds", "s": 0.5})
    start = game.frame
    if level == 1:
        button = {"path": LEVEL_1_BUTTON}
        if game.must({"cmd": "get", "target": button, "component": "LevelButton", "field": "level"}).get("value") != 1:
            raise BenchError(f"{LEVEL_1_BUTTON} is not level 1's button")
        game.must({"cmd": "invoke", "target": button, "component": "LevelButton", "method": "OnClick", "args": []})
    else:
        game.must({"cmd": "invoke", "target": "WinDialog", "method": "OnNextClick", "args": []})
    game.must({"cmd": "until", "target": "GameController", "field": "level", "value": level, "timeout": 5})
    game.must({"cmd": "until", "target": "ScreenFader", "field": "fading", "value": False, "timeout": 5})
    found = game.must({"cmd": "find", "path": f"/Level{level:03d}"}).get("objects")
    if not found or not found[0].get("shown"):
        raise BenchError(f"level {level} was not built")
    return start, game.frame


def tour(binary, scratch, stderr, rep):
    """One headless run through every scene (home, lobby, match, puzzles) and then every level, 1 to
    100: the longest frame of each level change, in ms by level, and the run's peak memory in MB."""
    times_file = os.path.join(scratch, f"frames-tour-{rep}.txt")
    game = Driven(binary, ["--scene", "0", "--data-dir", os.path.join(scratch, f"tour-data-{rep}"),
                           "--seed", str(rep + 1), "--frame-times", times_file], os.environ, stderr)
    game.must({"cmd": "prefs", "key": "current_level", "set": LEVELS})  # the puzzles open on the last
    game.must({"cmd": "seconds", "s": 1})
    for scene, stay_s in TOUR_SCENES:
        game.must({"cmd": "invoke", "target": {"static": "SceneFlow"}, "method": "Load", "args": [scene]})
        game.must({"cmd": "until", "target": "ScreenFader", "field": "fading", "value": False, "timeout": 5})
        if game.must({"cmd": "scene"}).get("index") != scene:
            raise BenchError(f"SceneFlow.Load {scene} did not reach scene {scene}")
        game.must({"cmd": "seconds", "s": stay_s})
    changes = {}
    for level in range(1, LEVELS + 1):
        changes[level] = change_level(game, level)
        game.must({"cmd": "seconds", "s": LEVEL_STAY_S})
    peak = game.peak_mb()
    game.close()
    frames = frame_times(times_file)
    return {level: max(frames[a:b]) for level, (a, b) in changes.items()}, peak


def home_start_mb(binary, scratch, stderr):
    """Peak memory of the same game started headless to the home screen and left there one second."""
    game = Driven(binary, ["--scene", "0", "--data-dir", os.path.join(scratch, "home-data")], os.environ, stderr)
    game.must({"cmd": "seconds", "s": 1})
    peak = game.peak_mb()
    game.close()
    return peak


def tours(binary, scratch, stderr, reps):
    """Each level's change time (median over the tours), the tours' peak memory and the floor's
    (medians), tours and bare starts interleaved."""
    by_level, peaks, floors = {}, [], []
    for rep in range(reps):
        floors.append(home_start_mb(binary, scratch, stderr))
        levels, peak = tour(binary, scratch, stderr, rep)
        peaks.append(peak)
        for level, ms in levels.items():
            by_level.setdefault(level, []).append(ms)
    return ({level: statistics.median(v) for level, v in by_level.items()}, statistics.median(peaks),
            statistics.median(floors))


def autoplay_matches(binary, data_dir, stderr, reps):
    """The autopilot's whole match, headless, from the home screen's first frame to the end screen:
    game time over wall time (median of matches with different seeds) and the median game time in
    seconds."""
    multiples, game_s = [], []
    for rep in range(reps):
        game = Driven(binary, ["--autoplay", "--autoplay-replay", "off", "--data-dir", data_dir,
                               "--seed", str(rep + 1)], os.environ, stderr)
        game.must({"cmd": "frames", "n": 1})  # the start has a row of its own
        ms, answer = game.timed({"cmd": "until", "target": {"path": "/End/EndScreen"}, "field": "activeInHierarchy",
                                 "value": True, "timeout": AUTOPLAY_TIMEOUT_S})
        if not answer.get("ok"):
            game.close()
            raise BenchError(f"the autopilot's match (seed {rep + 1}) did not reach the end screen: "
                             f"{answer.get('error')}")
        seconds = answer["frames"] / 60.0
        multiples.append(seconds * 1000.0 / ms)
        game_s.append(seconds)
        game.close()
    return statistics.median(multiples), statistics.median(game_s)


def peak_memory_mb(binary, bare, data_dir, display, seconds):
    """Peak resident memory of a windowed match at 1920x1080 played for a few seconds, and of the
    bare program presenting in a window of the same size for one second."""
    t = Timed([bare, "60", WINDOW], display.env(), game=False)
    t.lines(1)
    bare_mb = t.finish(ask_to_quit=False)
    t = Timed([binary, "--scene", str(MATCH_SCENE), "--window", WINDOW, "--data-dir", data_dir], display.env())
    _, first_at = t.lines(1)
    if first_at is None:
        t.finish()
        raise BenchError("the windowed match drew no frame")
    t.lines(10 ** 6, within_s=seconds)
    game_mb = t.finish()
    return game_mb, bare_mb


# --- the report -------------------------------------------------------------------------------


LOAD_AT_START = os.getloadavg()


def machine():
    model = "unknown CPU"
    try:
        for line in open("/proc/cpuinfo"):
            if line.startswith("model name"):
                model = line.split(":", 1)[1].strip()
                break
    except OSError:
        pass
    load = ", ".join(f"{x:.1f}" for x in LOAD_AT_START)
    return f"{model}, {os.cpu_count()} cores, load average {load} at the start"


def commit():
    def git(*args):
        return subprocess.run(["git", *args], cwd=ROOT, capture_output=True, text=True).stdout.strip()
    head = git("rev-parse", "--short", "HEAD") or "unknown"
    return head + (" with local changes" if git("status", "--porcelain", "--untracked-files=no") else "")


def table(rows, header):
    widths = [max(len(str(r[i])) for r in [header] + rows) for i in range(len(header))]
    line = lambda r: "  ".join(str(c).ljust(w) for c, w in zip(r, widths)).rstrip()
    return "\n".join([line(header), line(["-" * w for w in widths])] + [line(r) for r in rows])


def markdown(rows, header):
    out = ["| " + " | ".join(header) + " |", "|" + "---|" * len(header)]
    out += ["| " + " | ".join(str(c).replace("|", "\\|") for c in r) + " |" for r in rows]
    return "\n".join(out)


FIGURE_HEADER = ["Figure", "Measured", "Floor", "Ratio", "Target", "Met"]
BENCH_HEADER = ["Benchmark", "Executable", "Real time"]

METHOD = """\
How each figure is measured (all in one run of `make bench`, Release build):

- **Match logic per frame**: the `{logic}` benchmark (a match of ten characters past its intro,
  one frame of logic, nothing drawn), against the 16.7 ms frame of 60 frames per second. Every
  benchmark figure is the median of {repetitions} repetitions.
- **Headless 300 s match**: `tricksters --headless --scene 2 --drive -` on a store set to ten
  characters; the wall time of the single `seconds 300` command, as a multiple of real time
  (median of {reps} matches with different seeds). The match is checked to have ten characters.
- **Start to first frame**: from starting the process to the end of its first frame (the game's
  `--frame-times` line, written after the frame is drawn and presented; the bare program's line after
  its present), median of {runs} starts after one warm-up start, the three kinds interleaved. Both
  game rows use the same data directory, so sounds cached on disk by an earlier start are used, as on
  a player's second start. The floor is `bench/bare_sdl`, which opens a window, presents once and
  quits: for the headless game on SDL's dummy video driver (no display), for the windowed game in a
  real window on the display.
- **First second of a scene**: headless under the driver, the scene changed through
  `SceneFlow.Load` as a button does; the longest `--frame-times` frame among the 60 frames from
  the one that loads the scene (the fade-out before it is excluded). Home and the puzzles are reached
  from the lobby, the lobby and the match from home, each visit the first of its process (median of
  {reps} processes). Headless frames are logic only: the window's drawing is not in them.
- **Puzzle level change**: one headless run goes from home through the lobby, the match and the
  puzzles (which open on level {levels}), then changes level {levels} times: to level 1 by its level
  button, to every later level by the win dialog's Next on the level before it, as their bindings
  call them, each through the fader. A change's figure is its longest `--frame-times` frame from the
  press to the end of the fade-in (the frame that loads the puzzle scene or the next one, which
  builds the level); a level's figure is the median over {reps} such runs, and the rows are the worst
  and the median of the {levels} levels. Beside the 60 fps frame and the cost of loading an empty
  scene: the longer of the two frames around a reload of a scene with no objects in it (a content
  folder of its own, no fader), median of {reloads} reloads.
- **Peak memory of the tour**: the peak resident set (VmHWM) of that same run, read after its last
  level, median of {reps} runs, beside the same game's after starting headless to the home screen
  and staying there one second.
- **Autopilot's whole match**: `tricksters --headless --autoplay --autoplay-replay off --drive -` on
  the ten-character store, from the end of the first frame of home through the lobby and the match
  to its end screen (one `until` of `/End/EndScreen` shown); game time over wall time, median of
  {reps} seeds (the median run, home and lobby included, took {autoplay_s} s of game time). Beside
  real time and an empty scene's rate, headless, in a 300 s run.
- **1920x1080 software frame**: the `{software}` benchmark (the match's logic and its drawing into
  a 1920x1080 surface through a software renderer kept across frames, as the window draws).
- **Headless screenshot**: the wall time of the driver's `screenshot` command (draw and write the
  PNG) in the headless match at 1920x1080, median of {shots} shots per match.
- **Peak memory**: the maximum resident set of a windowed match at 1920x1080 played for {mem_s} s,
  beside that of the bare program presenting at 1920x1080 for 60 frames; the target is on their
  difference.
"""


def write_report(path, rows, benchmarks, display, context):
    figure_rows = [r.cells() for r in rows]
    bench_rows = [[name, exe, duration(ms)] for name, (exe, ms) in sorted(benchmarks.items())]
    now = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC")
    text = [
        "# Performance",
        "",
        "Written by `make bench` (`bench/bench.py`); run it again to refresh this page.",
        "",
        f"Measured {now} on {machine()}; commit {commit()}; windows on {display.how}.",
        "Other work on the machine slows the figures and the measured floors; the load average says how",
        "busy it was, so compare runs made at a similar load.",
        "",
        "## The figures",
        "",
        markdown(figure_rows, FIGURE_HEADER),
        "",
        METHOD.format(**context),
        "## Every benchmark",
        "",
        markdown(bench_rows, BENCH_HEADER),
        "",
    ]
    # What stands behind the figures that miss their target is written by hand, beside this script,
    # and kept on the page through every run.
    notes = os.path.join(os.path.dirname(os.path.abspath(__file__)), "targets.md")
    if os.path.exists(notes):
        with open(notes) as f:
            text += [f.read()]
    with open(path, "w") as f:
        f.write("\n".join(text))


# --- the run ----------------------------------------------------------------------------------


def build(build_dir, jobs):
    log(f"building Release in {build_dir}")
    run_checked(["cmake", "-S", ROOT, "-B", build_dir, "-DCMAKE_BUILD_TYPE=Release"], stdout=subprocess.DEVNULL)
    run_checked(["cmake", "--build", build_dir, "-j", str(jobs), "--target", "tricksters", "benches"],
                stdout=subprocess.DEVNULL)


def guarded(figures, measure_rows):
    """The rows of one measurement, or each of its figures marked not measured when it fails, so
    that one broken part of the game costs the report only its own rows."""
    try:
        return measure_rows()
    except (BenchError, OSError, ValueError, subprocess.SubprocessError) as e:
        log(f"not measured: {', '.join(f for f, _ in figures)}: {e}")
        FAILURES.append(str(e))
        return [Row.missing(figure, target, str(e)) for figure, target in figures]


def measure(args, scratch):
    build_dir = os.path.abspath(args.build_dir)
    binary, bare = os.path.join(build_dir, "tricksters"), os.path.join(build_dir, "bare_sdl")
    data_dir = os.path.join(scratch, "data")
    stderr = open(os.path.join(scratch, "game.log"), "w")
    display = None
    logic, matched, starts, scenes, software, shot, memory = [], [], [], [], [], [], []
    toured, autoplayed = [], []
    context = dict(autoplay_s="?")
    try:
        benchmarks = run_benchmarks(build_dir, args.min_time, args.repetitions)

        def benchmark_row(figure, names, target_ms):
            name, ms = pick(benchmarks, names)
            if not name:
                return [Row.missing(figure, f"at most {target_ms:g} ms", f"no benchmark {names[0]}")]
            return [frame_row(figure, ms, target_ms)]

        logic = benchmark_row("Match logic per frame, 10 characters", LOGIC_BENCHMARKS, 0.04)
        software = benchmark_row("1920x1080 software frame of the match", SOFTWARE_FRAME_BENCHMARKS, 16)

        def match_rows():
            prepare_data_dir(binary, data_dir, stderr)
            log("playing headless matches")
            multiple, shot_ms = headless_match(binary, data_dir, stderr, args.reps, args.shots)
            shot[:] = [frame_row("Headless screenshot of the match", shot_ms, 50) if shot_ms else
                       Row.missing("Headless screenshot of the match", "at most 50 ms", "no screenshot written")]
            return [Row("Headless 300 s match, 10 characters", multiple, unit="x real time",
                        floor_text="real time (300 s)", ratio_text=f"{multiple:.0f}x",
                        target_text="at least 400x", met=multiple >= 400)]

        matched = guarded([("Headless 300 s match, 10 characters", "at least 400x")], match_rows)
        if not shot:
            shot = [Row.missing("Headless screenshot of the match", "at most 50 ms", "the match did not run")]

        display = Display(bare, scratch, allowed=not args.no_display)

        def start_rows():
            log(f"starting the game {args.runs} times each way (windows on {display.how})")
            t = first_frame_ms(binary, bare, data_dir, display, args.runs)
            return [multiple_row("Start to first frame, headless", t["headless"], t["bare headless"],
                                 "bare SDL start (dummy video)", 4),
                    multiple_row("Start to first frame, window", t["window"], t["bare window"], "bare SDL window",
                                 1.5) if display.name else
                    Row.missing("Start to first frame, window", "within 1.5x", "no display")]

        starts = guarded([("Start to first frame, headless", "within 4x"),
                          ("Start to first frame, window", "within 1.5x")], start_rows)

        def scene_rows():
            log("visiting every scene")
            scene_ms, order = scene_first_frames(binary, data_dir, scratch, stderr, args.reps)
            return [frame_row(f"First second of {name}, longest frame", scene_ms[name], 8)
                    for name in order if name in scene_ms]

        scenes = guarded([("First second of each scene, longest frame", "at most 8 ms")], scene_rows)

        empty = {}
        try:
            log("running an empty scene")
            empty["rate"], empty["load_ms"] = empty_scene(binary, scratch, stderr, EMPTY_RELOADS)
        except (BenchError, OSError, ValueError, subprocess.SubprocessError) as e:
            log(f"not measured: the empty scene's floors: {e}")
            FAILURES.append(str(e))

        def tour_rows():
            log(f"touring every scene and level {args.reps} times")
            by_level, peak_mb, floor_mb = tours(binary, scratch, stderr, args.reps)
            worst = max(by_level, key=by_level.get)
            load = f"; {fmt(empty['load_ms'])} ms empty scene load" if "load_ms" in empty else ""
            rows = []
            for figure, ms in ((f"Puzzle level change, worst of 1-{LEVELS} (level {worst})", by_level[worst]),
                               (f"Puzzle level change, median of 1-{LEVELS}", statistics.median(by_level.values()))):
                row = frame_row(figure, ms, 8)
                row.floor_text += load
                rows.append(row)
            rows.append(Row("Peak memory, headless tour of every scene and level", peak_mb, unit="MB",
                            floor_text=f"{floor_mb:.0f} MB start to home, headless",
                            ratio_text=f"+{peak_mb - floor_mb:.0f} MB", target_text="within 40 MB",
                            met=peak_mb - floor_mb <= 40))
            return rows

        toured = guarded([(f"Puzzle level change, worst of 1-{LEVELS}", "at most 8 ms"),
                          (f"Puzzle level change, median of 1-{LEVELS}", "at most 8 ms"),
                          ("Peak memory, headless tour of every scene and level", "within 40 MB")], tour_rows)

        def autoplay_rows():
            log("letting the autopilot play whole matches")
            multiple, game_s = autoplay_matches(binary, data_dir, stderr, args.reps)
            context["autoplay_s"] = f"{game_s:.0f}"
            rate = f"; empty scene {empty['rate']:.0f}x" if "rate" in empty else ""
            return [Row("Autopilot's whole match, headless, 10 characters", multiple, unit="x real time",
                        floor_text=f"real time (60 fps){rate}", ratio_text=f"{multiple:.0f}x",
                        target_text="at least 400x", met=multiple >= 400)]

        autoplayed = guarded([("Autopilot's whole match, headless, 10 characters", "at least 400x")], autoplay_rows)

        def memory_rows():
            if not display.name:
                return [Row.missing("Peak memory, windowed match", "within 40 MB", "no display")]
            log("measuring the memory of a windowed match")
            game_mb, bare_mb = peak_memory_mb(binary, bare, data_dir, display, args.memory_seconds)
            return [Row("Peak memory, windowed match", game_mb, unit="MB",
                        floor_text=f"{bare_mb:.0f} MB bare SDL window", ratio_text=f"+{game_mb - bare_mb:.0f} MB",
                        target_text="within 40 MB", met=game_mb - bare_mb <= 40)]

        memory = guarded([("Peak memory, windowed match", "within 40 MB")], memory_rows)
    finally:
        if display:
            display.close()
        stderr.close()

    rows = logic + matched + autoplayed + starts + scenes + toured[:2] + software + shot + memory + toured[2:]
    context.update(levels=LEVELS, reloads=EMPTY_RELOADS, repetitions=args.repetitions, logic=LOGIC_BENCHMARKS[0], software=SOFTWARE_FRAME_BENCHMARKS[0], reps=args.reps,
                   runs=args.runs, shots=args.shots, mem_s=f"{args.memory_seconds:g}")
    return rows, benchmarks, display, context


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build-dir", default=os.path.join(ROOT, "build-bench"))
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--no-build", action="store_true", help="use the build directory as it is")
    parser.add_argument("--report", default=os.path.join(ROOT, "docs", "performance.md"))
    parser.add_argument("--runs", type=int, default=7, help="starts of each kind")
    parser.add_argument("--reps", type=int, default=3, help="headless matches and scene tours")
    parser.add_argument("--shots", type=int, default=5, help="screenshots per match")
    parser.add_argument("--memory-seconds", type=float, default=6.0)
    parser.add_argument("--no-display", action="store_true", help="measure nothing in a window")
    parser.add_argument("--min-time", default="0.5", help="each benchmark's minimum time, seconds")
    parser.add_argument("--repetitions", type=int, default=3, help="of each benchmark, for the median")
    args = parser.parse_args()

    started = time.perf_counter()
    scratch = tempfile.mkdtemp(prefix="tricksters-bench-")
    try:
        if not args.no_build:
            build(args.build_dir, args.jobs)
        rows, benchmarks, display, context = measure(args, scratch)
    except BenchError as e:
        log(f"failed: {e} (logs in {scratch})")
        return 1
    if FAILURES:
        log(f"the game's log and files are kept in {scratch}")
    else:
        shutil.rmtree(scratch, ignore_errors=True)

    write_report(args.report, rows, benchmarks, display, context)
    print(table([r.cells() for r in rows], FIGURE_HEADER))
    print()
    print(table([[n, e, duration(ms)] for n, (e, ms) in sorted(benchmarks.items())], BENCH_HEADER))
    log(f"wrote {os.path.relpath(args.report, ROOT)} in {time.perf_counter() - started:.0f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())

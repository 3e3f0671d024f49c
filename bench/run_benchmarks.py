#!/usr/bin/env python3
"""Runs every benchmark in the cached mode and in the literal mode side by
side and prints one table (Markdown), also written to BUILD/bench/results.md.

usage: bench/run_benchmarks.py BUILD_DIR [--readme README.md]
With --readme the table also replaces the one between the README's result
markers.
"""
import datetime
import json
import os
import resource
import re
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPTS = os.path.join(HERE, "scripts")
LUA_PASSES = 20_000_000  # Lua is far faster: enough passes for a second or so
# The fast engine runs the loops this many times as often as the scripts
# say, so that the start of the program weighs little in its time per pass.
FAST_PASS_FACTOR = 10
# The loop scripts, by the kind loop.lua names their algorithm, and how many
# times Lua's time per pass each may take: the integer loops as much as Lua,
# the loops of strings, arrays, subroutines and procedures three times.
# "names" is the while loop's kind of work on variables named #index,
# #point and #mins, which hold reserved words inside them.
LOOPS = (("while", "loop.txt"), ("for", "loop_for.txt"), ("arith", "loop_arith.txt"),
         ("names", "loop_names.txt"), ("string", "loop_string.txt"), ("gosub", "loop_gosub.txt"),
         ("call", "loop_call.txt"))
LUA_GOAL = {"while": 1, "for": 1, "arith": 1, "names": 1, "string": 3, "gosub": 3, "call": 3}


def fail(message):
    sys.exit("bench: " + message)


def run(args, **kwargs):
    result = subprocess.run(args, capture_output=True, text=True, **kwargs)
    if result.returncode != 0:
        fail(f"{' '.join(args)} exited with {result.returncode}:\n{result.stdout}{result.stderr}")
    return result.stdout


def figures_of(args):
    """The JSON object a small benchmark program prints."""
    return json.loads(run(args).strip().splitlines()[-1])


def timed(args, budget_s, runs=5):
    """CPU time (user + system, all threads) of up to `runs` runs of a
    program, within a budget: the median, and the output of the first run.
    CPU time, not wall time: on a shared machine the wait for a core is not
    the program's cost."""
    times, first = [], None
    spent = 0.0
    for _ in range(runs):
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        start = time.perf_counter()
        out = run(args)
        spent += time.perf_counter() - start
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        times.append((after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime))
        first = out if first is None else first
        if spent > budget_s:
            break
    return statistics.median(times), first, len(times)


def passes_of(script):
    text = open(os.path.join(SCRIPTS, script), encoding="ascii").read()
    match = re.search(r"^\s*(?:while #\w+ <|for #i 1) (\d+)", text, re.M)
    if not match:
        fail(f"no loop count in {script}")
    return int(match.group(1))


def variable(output, name):
    match = re.search(rf"^var 0 #{name}=(-?\d+)$", output, re.M)
    if not match:
        fail(f"the run printed no #{name}:\n{output}")
    return int(match.group(1))


def google_benchmarks(bin_dir, out_dir):
    path = os.path.join(out_dir, "engine.json")
    run([os.path.join(bin_dir, "tamrel_bench"), f"--benchmark_out={path}", "--benchmark_out_format=json"])
    found = {}
    for b in json.load(open(path))["benchmarks"]:
        if b.get("error_occurred"):
            fail(f"{b['name']}: {b.get('error_message')}")
        found[b["run_name"].split("/manual_time")[0].split("/iterations:")[0]] = b
    return found


def with_passes(script, passes, out_dir):
    """A copy of a loop script that loops `passes` times."""
    text = open(os.path.join(SCRIPTS, script), encoding="ascii").read()
    text = re.sub(r"^(\s*(?:while #\w+ <|for #i 1) )\d+", lambda m: m.group(1) + str(passes), text, count=1, flags=re.M)
    path = os.path.join(out_dir, f"{passes}_{script}")
    with open(path, "w", encoding="ascii") as f:
        f.write(text)
    return path


def whole_programs(bin_dir, engine, out_dir):
    """tamrel-run on each loop script in both modes, and Lua on the same
    algorithm; every run must end with the same sum as Lua's."""
    runner = os.path.join(bin_dir, "tamrel-run")
    lua = os.path.join(SCRIPTS, "loop.lua")
    results = {}
    for kind, script in LOOPS:
        passes = passes_of(script)
        lines = engine[f"BM_Loop/{kind}_fast"]["lines_per_run"]
        if lines != engine[f"BM_Loop/{kind}_literal"]["lines_per_run"]:
            fail(f"{script} ran another number of lines in the fast mode than in the literal mode")
        row = {"lines_per_pass": lines / passes}
        for mode, extra, mode_passes in (("fast", [], passes * FAST_PASS_FACTOR), ("literal", ["--literal"], passes)):
            lua_sum = int(run(["lua5.4", lua, kind, str(mode_passes)]).strip())
            args = [runner, "--delay", "0", "--seed", "1", "--max-ms", "600000", "--vars", *extra,
                    with_passes(script, mode_passes, out_dir)]
            seconds, out, runs = timed(args, budget_s=8)
            if variable(out, "s") != lua_sum or variable(out, "i") != mode_passes:
                fail(f"{script} in the {mode} mode ended with other values than Lua's:\n{out}")
            row[mode] = {"passes": mode_passes, "pass": seconds / mode_passes, "runs": runs}
        lua_seconds, _, runs = timed(["lua5.4", lua, kind, str(LUA_PASSES)], budget_s=6)
        row["lua"] = {"pass": lua_seconds / LUA_PASSES, "runs": runs}
        results[kind] = row
    return results


def host_programs(bin_dir):
    def both(name, *args):
        program = os.path.join(bin_dir, name)
        return {mode: figures_of([program, *args, *extra])
                for mode, extra in (("fast", []), ("literal", ["--literal"]))}

    return {
        "cpu": both("bench_idle_cpu"),
        "cpu_parked": both("bench_idle_cpu", "--parked", "--seconds", "5"),
        "cpu_call": both("bench_idle_cpu", "--call", "--seconds", "5"),
        "wait": both("bench_wait_overshoot"),
        "memory": both("bench_idle_memory"),
        "start": both("bench_start", os.path.join(bin_dir, "tamrel-run"), os.path.join(SCRIPTS, "first_line.txt")),
    }


def si(value, unit):
    for factor, prefix in ((1e6, "M"), (1e3, "k")):
        if value >= factor:
            return f"{value / factor:.3g} {prefix}{unit}"
    return f"{value:.3g} {unit}"


def duration(seconds):
    for factor, unit in ((1, "s"), (1e-3, "ms"), (1e-6, "µs")):
        if seconds >= factor:
            return f"{seconds / factor:.3g} {unit}"
    return f"{seconds * 1e9:.3g} ns"


def better(fast, literal, higher_is_better):
    """How many times better the fast engine is than the literal mode."""
    if fast <= 0 or literal <= 0:
        return "—"
    return f"{(fast / literal if higher_is_better else literal / fast):.2f}×"


def table(engine, programs, host):
    rows = []

    def add(figure, fast, literal, ratio, goal, met):
        rows.append((figure, fast, literal, ratio, goal, met if isinstance(met, str) else "yes" if met else "**no**"))

    for kind, _ in LOOPS:
        p = programs[kind]
        fast, literal = p["lines_per_pass"] / p["fast"]["pass"], p["lines_per_pass"] / p["literal"]["pass"]
        add(f"loop lines/s at delay 0, `{kind}` (tamrel-run's CPU time; {p['fast']['passes']:,} / "
            f"{p['literal']['passes']:,} passes)", si(fast, "lines/s"),
            si(literal, "lines/s"), better(fast, literal, True), "≥ 20× literal", fast >= 20 * literal)
    for kind, _ in LOOPS:
        fast = engine[f"BM_Loop/{kind}_fast"]["lines_per_second"]
        literal = engine[f"BM_Loop/{kind}_literal"]["lines_per_second"]
        add(f"loop lines/s, `{kind}`, engine alone (in-process)", si(fast, "lines/s"), si(literal, "lines/s"),
            better(fast, literal, True), "≥ 20× literal", fast >= 20 * literal)
    for kind, _ in LOOPS:
        p = programs[kind]
        fast, literal, lua = p["fast"]["pass"], p["literal"]["pass"], p["lua"]["pass"]
        goal = LUA_GOAL[kind]
        add(f"CPU time per loop pass vs Lua 5.4, `{kind}` (median of {p['fast']['runs']} / "
            f"{p['literal']['runs']} / {p['lua']['runs']} runs)", f"{duration(fast)} ({fast / lua:,.1f}× Lua)",
            f"{duration(literal)} ({literal / lua:,.0f}× Lua)", better(fast, literal, False),
            f"≤ {goal}× Lua ({duration(lua)}/pass)", fast <= goal * lua)
    cached = {mode: engine[f"BM_CachedLine/{mode}"] for mode in ("fast", "literal")}
    fast, literal = cached["fast"]["ns_per_line"], cached["literal"]["ns_per_line"]
    add("cost of a cached line `set #i #i + 1` (CPU time of the thread in brackets)",
        *(f"{duration(c['ns_per_line'] * 1e-9)} ({duration(c['cpu_ns_per_line'] * 1e-9)})" for c in cached.values()),
        better(fast, literal, False), "≤ 1 µs", fast <= 1000)
    many = {kind: engine[f"BM_ManyVariables_{kind}/30000"]["real_time"] / 1e3 for kind in ("indexed", "linear")}
    add("create and read back 30,000 distinct variables (baseline: the store searched without its index)",
        duration(many["indexed"]), duration(many["linear"]), better(many["indexed"], many["linear"], False),
        "grows with the count", "—")
    large = engine["BM_ManyVariables_indexed/100000"]["real_time"] / 1e3
    add("create and read back 100,000 distinct variables", duration(large), "—", "—", "< 1 s", large < 1)
    refused = engine["BM_MillionRecordTable_refused"]["real_time"] / 1e3
    add("refuse a table file of 1,000,000 records (15.8 MB, under the 16 MB cap)", duration(refused), "—", "—",
        "< 1 s", refused < 1)
    filled = engine["BM_MillionRecordTable_filled"]["real_time"] / 1e3
    add("fill a list from stored columns of 1,000,000 records (it keeps 550)", duration(filled), "—", "—",
        "< 1 s", filled < 1)
    profile = engine["BM_LargeProfileBadKey"]["real_time"] / 1e3
    add("refuse a 15 MB client profile whose line 2 is a bad key", duration(profile), "—", "—", "< 1 s",
        profile < 1)
    for key, figure in (("cpu", "CPU of 99 slots in `wait 1h`, over 10 s"),
                        ("cpu_parked", "CPU of 99 parked slots (`pause_script`), over 5 s"),
                        ("cpu_call", "CPU of 99 callers waiting for a procedure in `wait 1h`, over 5 s")):
        fast, literal = host[key]["fast"]["cpu_percent"], host[key]["literal"]["cpu_percent"]
        add(figure, f"{fast:.3f} %", f"{literal:.3f} %", better(fast, literal, False), "< 1 % of one core", fast < 1)
    wait = host["wait"]
    for key, name, goal in (("median_ms", "median", 1), ("p99_ms", "99th percentile", 2)):
        add(f"overshoot of `wait 20` ×200, {name}", f"{wait['fast'][key]:.3f} ms", f"{wait['literal'][key]:.3f} ms",
            better(wait["fast"][key], wait["literal"][key], False), f"< {goal} ms", wait["fast"][key] < goal)
    floor = {mode: f"{wait[mode]['floor_median_ms']:.3f} / {wait[mode]['floor_p99_ms']:.3f} ms" for mode in wait}
    add("the machine's floor: a plain 20 ms wait, median / 99th percentile", floor["fast"], floor["literal"],
        "—", "—", "—")
    memory = host["memory"]
    add("memory of an idle slot (resident; heap alone in brackets)",
        f"{memory['fast']['resident_kib_per_slot']:.1f} KiB ({memory['fast']['heap_kib_per_slot']:.1f})",
        f"{memory['literal']['resident_kib_per_slot']:.1f} KiB ({memory['literal']['heap_kib_per_slot']:.1f})",
        better(memory["fast"]["resident_kib_per_slot"], memory["literal"]["resident_kib_per_slot"], False),
        "< 64 KiB", memory["fast"]["resident_kib_per_slot"] < 64)
    start = host["start"]
    add("start of tamrel-run to its first line (median of 20)", f"{start['fast']['median_ms']:.2f} ms",
        f"{start['literal']['median_ms']:.2f} ms", better(start["fast"]["median_ms"], start["literal"]["median_ms"], False),
        "< 20 ms", start["fast"]["median_ms"] < 20)

    lines = ["| figure | fast engine | literal baseline | ratio | goal | met |", "|---|---|---|---|---|---|"]
    lines += ["| " + " | ".join(r) + " |" for r in rows]
    return "\n".join(lines)


def machine():
    models, cores = [], 0
    for line in open("/proc/cpuinfo", encoding="utf-8", errors="replace"):
        if line.startswith("model name"):
            models.append(line.split(":", 1)[1].strip())
        if line.startswith("processor"):
            cores += 1
    return f"{models[0] if models else 'unknown CPU'}, {cores} cores"


def commit():
    def git(*args):
        return subprocess.run(["git", "-C", HERE, *args], capture_output=True, text=True).stdout.strip()

    head = git("rev-parse", "--short", "HEAD") or "unknown"
    return head + (" with local changes" if git("status", "--porcelain", "--untracked-files=no") else "")


README_START = "<!-- bench results -->\n"
README_END = "<!-- end of bench results -->\n"


def put_in_readme(path, report):
    text = open(path, encoding="utf-8").read()
    start, end = text.find(README_START), text.find(README_END)
    if start < 0 or end < start:
        fail(f"{path} has no result markers")
    text = text[:start + len(README_START)] + "\n" + report + "\n" + text[end:]
    with open(path + ".new", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(path + ".new", path)


def main():
    args = sys.argv[1:]
    readme = None
    if len(args) == 3 and args[1] == "--readme":
        readme = args[2]
    elif len(args) != 1:
        fail("usage: bench/run_benchmarks.py BUILD_DIR [--readme README.md]")
    build = os.path.abspath(args[0])
    bin_dir, out_dir = os.path.join(build, "bin"), os.path.join(build, "bench")
    os.makedirs(out_dir, exist_ok=True)
    load = os.getloadavg()[0]
    started = time.perf_counter()

    print("bench: Google Benchmark (engine pieces, cached line, loops) ...", file=sys.stderr)
    engine = google_benchmarks(bin_dir, out_dir)
    print("bench: tamrel-run and Lua on the loop scripts ...", file=sys.stderr)
    programs = whole_programs(bin_dir, engine, out_dir)
    print("bench: idle CPU, wait overshoot, idle memory, start time ...", file=sys.stderr)
    host = host_programs(bin_dir)

    when = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC")
    report = (f"Measured {when} on commit {commit()}; {machine()}; load average {load:.2f} at the start and "
              f"{os.getloadavg()[0]:.2f} at the end; "
              f"{time.perf_counter() - started:.0f} s in all.\n\n" + table(engine, programs, host) + "\n")
    with open(os.path.join(out_dir, "results.md"), "w", encoding="utf-8") as f:
        f.write(report)
    print(report)
    if readme:
        put_in_readme(readme, report)


if __name__ == "__main__":
    main()

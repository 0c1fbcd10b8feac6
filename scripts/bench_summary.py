#!/usr/bin/env python3
"""Prints each held figure of a benchmark run beside its floor or budget.

Reads the JSON files that scripts/bench.sh leaves in one folder (one per
benchmark program, same run) and prints, for each figure, the value, what it
is held to (a floor measured in the same run, or a fixed budget), the ratio
and the aim, and beside it what else the run measured of it (the processor
time of a stall, the floor of the same run). First the machine's load while
each program ran. A figure whose benchmark did not run is left out.

Exits 1 when a figure is over what it is held to (its row marked OVER),
naming each such figure on the standard error; 0 when every figure printed
is within it.
"""
import json
import os
import sys

UNIT = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def load(folder):
    runs = {}
    loads = []
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".json"):
            continue
        try:
            with open(os.path.join(folder, name)) as f:
                data = json.load(f)
        except (OSError, ValueError):
            continue
        avg = data.get("context", {}).get("load_avg")
        if avg and data.get("benchmarks"):
            loads.append((name[:-5], avg))
        for b in data.get("benchmarks", []):
            if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
                continue
            key = b.get("run_name", b["name"])
            runs[key] = b
    return runs, loads


def find(runs, prefix):
    """The run named `prefix` or, for the program's rows, whose name starts
    with `prefix` and a slash (their names carry the number of runs)."""
    if prefix in runs:
        return runs[prefix]
    for key in sorted(runs):
        if key.startswith(prefix + "/"):
            return runs[key]
    return None


def seconds(b, kind="real"):
    return b[kind + "_time"] * UNIT[b.get("time_unit", "ns")]


def fmt_time(s):
    for unit, scale in (("s", 1.0), ("ms", 1e-3), ("us", 1e-6)):
        if s >= scale:
            return "%.3g %s" % (s / scale, unit)
    return "%.3g ns" % (s / 1e-9)


# (figure, how the value is read, what it is held to, aim as a ratio[, the
# run's counters printed beside it])
# A value is ("time", run), ("core", run): the share of one core that the
# run's CPU time per iteration takes at 20 iterations a second, or
# ("counter", run, counter); a floor is a value or ("budget", number, text).
# Times are wall-clock times; beside each ratio of times the ratio of the
# CPU times is printed too, which a loaded machine disturbs less.
FIGURES = [
    ("quiet tick online, INPUT1 (core %)", ("core", "BM_MainQuietTickOnline/0"),
     ("budget", 0.5, "0.5 %"), 1.0),
    ("quiet tick online, custom 16 strips (core %)", ("core", "BM_MainQuietTickOnline/1"),
     ("budget", 0.5, "0.5 %"), 1.0),
    ("quiet tick online, meter view left (core %)", ("core", "BM_MainQuietTickOnline/2"),
     ("budget", 0.5, "0.5 %"), 1.0),
    ("meters at 20 Hz, INPUT1 (core %)", ("core", "BM_MainMeterTickOnline/0"),
     ("budget", 2.0, "2 %"), 1.0),
    ("meters at 20 Hz, custom 16 strips (core %)", ("core", "BM_MainMeterTickOnline/1"),
     ("budget", 2.0, "2 %"), 1.0),
    ("meters at 20 Hz, meter view left (core %)", ("core", "BM_MainMeterTickOnline/2"),
     ("budget", 2.0, "2 %"), 1.0),
    ("one fader shown through the main window", ("time", "BM_MainOneFaderOffline"),
     ("budget", 300e-6, "0.3 ms"), 1.0),
    ("first show of BUS and its single view, built then", ("time", "BM_MainFirstShowOfAScreen/0/iterations:5"),
     ("budget", 50e-3, "50 ms"), 1.0),
    ("first show of MATRIX and its single view", ("time", "BM_MainFirstShowOfAScreen/1/iterations:5"), ("budget", 50e-3, "50 ms"), 1.0),
    ("first show of a custom layer and its single view", ("time", "BM_MainFirstShowOfAScreen/2/iterations:5"),
     ("budget", 50e-3, "50 ms"), 1.0),
    ("first show of a custom layer, multi mode", ("time", "BM_MainFirstShowOfAScreen/3/iterations:5"),
     ("budget", 50e-3, "50 ms"), 1.0),
    ("first show of BUS and its single view, after the idle steps",
     ("time", "BM_MainFirstShowAfterIdleSteps/0/iterations:5"), ("budget", 50e-3, "50 ms"), 1.0),
    ("first show of MATRIX and its single view, after the idle steps",
     ("time", "BM_MainFirstShowAfterIdleSteps/1/iterations:5"), ("budget", 50e-3, "50 ms"), 1.0),
    ("first show of a custom layer and its single view, after the idle steps",
     ("time", "BM_MainFirstShowAfterIdleSteps/2/iterations:5"), ("budget", 50e-3, "50 ms"), 1.0),
    ("offline setter with a window", ("time", "SetFaderOffline"), ("budget", 250e-9, "250 ns"), 1.0),
    ("offline setter in a drag, every request taken", ("time", "SetFaderOfflineInADrag"), ("budget", 250e-9, "250 ns"),
     1.0),
    ("bus send grid, full repaint", ("time", "BM_SendBusGridFullRepaint"), ("budget", 3e-3, "3 ms"), 1.0),
    ("bus send grid, one send shown", ("time", "BM_SendBusGridOneSendChanged"), ("budget", 300e-6, "0.3 ms"), 1.0),
    ("start to first paint", ("time", "BM_StartToFirstPaint/iterations:10/manual_time"),
     ("time", "BM_EmptyWindowFirstPaint/iterations:10/manual_time"), 4.0),
    ("RSS after start less data areas (MB)", ("rss",), ("counter", "BM_EmptyWindowFirstPaint/iterations:10/manual_time",
                                                       "rss_MB"), 2.5),
    ("mixer file save", ("time", "SaveMixerFileFull"), ("time", "SaveFloor"), 1.2),
    ("mixer file load", ("time", "LoadMixerFileFull"), ("time", "LoadFloor"), 2.0),
    ("96 meters, one frame with paint", ("time", "BM_MeterFrame96WithPaint"), ("time", "BM_DirectBars96WithPaint"),
     2.0),
]
# From a setter's call to the entry at the mixer, edits made one after
# another (bench/LinkBench.cpp): the sender's hand-over and the write.
FIGURES.append(("edit to wire, one after another (median, us)", ("counter", "BM_EditToWire/iterations:1", "median_us"),
                ("budget", 300, "300 us"), 1.0))
# The notice floods, over TCP and as datagrams from the mixer's address (with
# the window's data holds, and without: /paint:0): nothing dropped and the
# connection held at every rate. A fifth element names the run's counters
# printed beside the figure.
FLOOD_BESIDE = ("sent", "applied", "counted_lost", "socket_drops", "out_of_order", "log_lines", "cpu_pct")
for _rate in (1000, 5000, 10000):
    for _bench, _paint, _what in (("BM_NoticeFlood", 1, "notice flood"),
                                  ("BM_DatagramNoticeFlood", 0, "datagram notices, window idle,"),
                                  ("BM_DatagramNoticeFlood", 1, "datagram notices")):
        _run = "%s/%d/paint:%d/iterations:1" % (_bench, _rate, _paint)
        _label = "%s %s/s" % (_what, format(_rate, ","))
        FIGURES.append((_label + ": notices dropped", ("counter", _run, "dropped"), ("budget", 0, "0"), 0,
                        FLOOD_BESIDE))
        FIGURES.append((_label + ": connection lost", ("counter", _run, "lost_connection"), ("budget", 0, "0"), 0))
# Datagrams from the mixer's address that are no packet, of one reason and
# of every reason in turn: the event log grows by a few lines a second, not
# one a datagram; meters: the link holds.
for _bench, _what in (("BM_MalformedDatagramFlood", "refused datagrams"),
                      ("BM_MixedMalformedDatagramFlood", "refused datagrams of every reason")):
    _run = "%s/10000/paint:1/iterations:1" % _bench
    FIGURES.append((_what + " 10,000/s: event-log lines a second", ("counter", _run, "log_lines_per_s"),
                    ("budget", 100, "100"), 1.0, ("sent", "log_lines", "cpu_pct")))
    FIGURES.append((_what + " 10,000/s: connection lost", ("counter", _run, "lost_connection"),
                    ("budget", 0, "0"), 0))
_run = "BM_MeterDatagramFlood/10000/paint:1/iterations:1"
FIGURES.append(("meter datagrams 10,000/s: connection lost", ("counter", _run, "lost_connection"),
                ("budget", 0, "0"), 0, ("sent", "meters_applied", "counted_lost", "socket_drops", "cpu_pct")))


def value(runs, spec, clock="real"):
    kind = spec[0]
    if kind == "budget":
        return spec[1], spec[2]
    if kind == "core":
        b = runs.get(spec[1])
        if not b:
            return None, None
        v = seconds(b, "cpu") * 20 * 100
        return v, "%.2f %%" % v
    if kind == "rss":
        b = runs.get("BM_StartToFirstPaint/iterations:10/manual_time")
        if not b or "rss_MB" not in b:
            return None, None
        v = b["rss_MB"] - b.get("data_MB", 0.0)
        return v, "%.1f MB" % v
    b = runs.get(spec[1])
    if not b:
        return None, None
    if kind == "time":
        s = seconds(b, clock)
        return s, fmt_time(s)
    if spec[2] not in b:
        return None, None
    v = b[spec[2]]
    return v, "%.3g" % v


# The real program, measured from outside (bench/ProgramBench.cpp): the
# event loop's longest stall of each first show, window opening and the link
# drop against 50 ms, the program's processor time online against its
# budgets; beside each, its processor time and the floor of the same run (a
# plain Qt window: its longest stall doing nothing, what the machine's load
# alone makes; its processor time idle and with 96 bars moving at 20 Hz).
STALL_BUDGET_MS = 50.0
CORE_BUDGETS = {"idle": 0.3, "meters20": 1.5}
# A flood of notices costs the program at most this many times what a plain
# floor takes in the same minutes: the receiver and worker alone, and the
# same with a window that shows the input faders' levels at the program's
# paint rate, as the program's INPUT screen does (the fair floor of a
# program that shows what it takes). Both are printed, the first twice: in
# its own row, and as measured in the program's own seconds.
FLOOD_AIM = 1.5
# From the mixer's fader notice to the screen, at rest (the figure counts
# fake_mixer's own handling of the line too).
NOTICE_TO_SCREEN_BUDGET_MS = 20.0
# The program's resident set once settled, at most this many times an empty
# Qt window's of the same minutes.
RSS_AIM = 2.5
# An operator's fader drag: each move from the synthetic motion to its
# parameter change at the mixer (the median of the moves), and the UI
# thread's processor time over the drag per change the mixer took; beside
# each, the plain slider floor of the same minutes.
DRAG_WIRE_BUDGET_US = 300.0
DRAG_CHANGE_BUDGET_MS = 0.3


def threads_text(b):
    """The program's UI thread and its three busiest other threads."""
    return "ui %.1f, busiest others %s %%" % (b.get("ui_core_pct", 0), "/".join(
        "%.1f" % b.get("thread%d_pct" % i, 0) for i in (1, 2, 3)))


def program_rows(runs):
    rows = []
    floor_idle = find(runs, "BM_FloorWindow/idle")
    floor_meters = find(runs, "BM_FloorWindow/meters20")
    floor_stall = floor_idle.get("stall_ms") if floor_idle else None
    stall_note = "" if floor_stall is None else ", floor stall %.0f ms" % floor_stall
    order = [("BM_FirstShow/", "first show of "), ("BM_FirstOpen/", "first opening of "),
             ("BM_FileOpen/", "File > Open of a file, "), ("BM_LinkDrop", "link drop")]
    for prefix, text in order:
        for key in sorted(k for k in runs if k.startswith(prefix)):
            b = runs[key]
            if "stall_ms" not in b:
                continue
            # The row's name runs up to the number of runs ("HV680/BUS").
            what = ""
            if prefix.endswith("/"):
                what = "/".join(p for p in key[len(prefix):].split("/") if not p.startswith(("iterations:", "manual_time")))
            v = b["stall_ms"]
            note = "max %.0f ms, cpu %.0f ms (ui %.0f)%s" % (b.get("stall_max_ms", v), b.get("cpu_ms", 0),
                                                          b.get("ui_cpu_ms", 0), stall_note)
            rows.append((text + what + " (stall)", "%.0f ms" % v, "%.0f ms" % STALL_BUDGET_MS,
                         "%.2f" % (v / STALL_BUDGET_MS), "", "1", "ok" if v <= STALL_BUDGET_MS else "OVER", note))
            if "offline_stall_ms" in b:
                o = b["offline_stall_ms"]
                rows.append(("link drop, its OK to offline (stall)", "%.0f ms" % o, "%.0f ms" % STALL_BUDGET_MS,
                             "%.2f" % (o / STALL_BUDGET_MS), "", "1", "ok" if o <= STALL_BUDGET_MS else "OVER",
                             "cpu %.0f ms%s" % (b.get("offline_cpu_ms", 0), stall_note)))
    for key in sorted(k for k in runs if k.startswith("BM_OnlineCost/")):
        b = runs[key]
        parts = key.split("/")
        screen, kind = parts[1], parts[2]
        budget = CORE_BUDGETS.get(kind)
        if budget is None or "core_pct" not in b:
            continue
        floor = floor_meters if kind == "meters20" else floor_idle
        v = b["core_pct"]
        note = "ui thread %.2f %%" % b.get("ui_core_pct", 0)
        if floor and "core_pct" in floor:
            note += ", floor %.2f %%" % floor["core_pct"]
        label = ("online idle, " if kind == "idle" else "online, meters at 20 Hz, ") + screen + " (core)"
        rows.append((label, "%.2f %%" % v, "%.2g %%" % budget, "%.2f" % (v / budget), "", "1",
                     "ok" if v <= budget else "OVER", note))
    n2s = find(runs, "BM_NoticeToScreen")
    if n2s and "median_ms" in n2s:
        v = n2s["median_ms"]
        rows.append(("fader notice to the screen, at rest (median)", "%.1f ms" % v,
                     "%.0f ms" % NOTICE_TO_SCREEN_BUDGET_MS, "%.2f" % (v / NOTICE_TO_SCREEN_BUDGET_MS), "", "1",
                     "ok" if v <= NOTICE_TO_SCREEN_BUDGET_MS else "OVER",
                     "p90 %.1f ms, max %.1f ms" % (n2s.get("p90_ms", 0), n2s.get("max_ms", 0))))
    drag = find(runs, "BM_FaderDrag/program")
    drag_floor = find(runs, "BM_FaderDrag/floor")
    if drag and "median_us" in drag:
        v = drag["median_us"]
        note = "p99 %.0f us, max %.0f us" % (drag.get("p99_us", 0), drag.get("max_us", 0))
        if drag_floor and "median_us" in drag_floor:
            note += "; floor median %.0f us, p99 %.0f us" % (drag_floor["median_us"], drag_floor.get("p99_us", 0))
        rows.append(("fader drag, a move to the wire, real program (median)", "%.0f us" % v,
                     "%.0f us" % DRAG_WIRE_BUDGET_US, "%.2f" % (v / DRAG_WIRE_BUDGET_US), "", "1",
                     "ok" if v <= DRAG_WIRE_BUDGET_US else "OVER", note))
    if drag and "ui_ms_per_change" in drag:
        v = drag["ui_ms_per_change"]
        # Of that, what as long a rest costs (the pauses between the moves).
        note = "whole program %.3f ms, at rest ui %.3f, whole %.3f ms; %.0f changes" % (
            drag.get("ms_per_change", 0), drag.get("ui_rest_ms_per_change", 0), drag.get("rest_ms_per_change", 0),
            drag.get("changes", 0))
        if drag_floor and "ui_ms_per_change" in drag_floor:
            note += "; floor ui %.3f ms (at rest %.3f), whole %.3f ms" % (
                drag_floor["ui_ms_per_change"], drag_floor.get("ui_rest_ms_per_change", 0),
                drag_floor.get("ms_per_change", 0))
        rows.append(("fader drag, one change on the UI thread, real program", "%.3f ms" % v,
                     "%.1f ms" % DRAG_CHANGE_BUDGET_MS, "%.2f" % (v / DRAG_CHANGE_BUDGET_MS), "", "1",
                     "ok" if v <= DRAG_CHANGE_BUDGET_MS else "OVER", note))
    rates = sorted({int(k.split("/")[1]) for k in runs if k.startswith("BM_FloodCost/")})
    for rate in rates:
        prog = find(runs, "BM_FloodCost/%d/program" % rate)
        if not prog or "core_pct" not in prog:
            continue
        v = prog["core_pct"]
        # The program's row also holds the plain floor measured in its own
        # seconds (the kernel's cost of waking a receiver swings with the
        # machine's load from one minute to the next).
        same_time = {"core_pct": prog["floor_now_pct"], "ui_core_pct": prog.get("floor_now_receiver_pct", 0),
                     "thread1_pct": prog.get("floor_now_worker_pct", 0)} if "floor_now_pct" in prog else None
        for kind, against in (("floor", "receiver and worker"), ("now", "receiver and worker, same seconds"),
                              ("floor_window", "the same with its window")):
            floor = same_time if kind == "now" else find(runs, "BM_FloodCost/%d/%s" % (rate, kind))
            if not floor or "core_pct" not in floor:
                continue
            f = floor["core_pct"]
            ratio = v / f if f else float("inf")
            if kind in ("floor", "now"):
                # Its main thread is its receiver, its other one the worker.
                parts = "floor receiver %.1f, worker %.1f %%" % (floor.get("ui_core_pct", 0),
                                                                floor.get("thread1_pct", 0))
            else:
                # Its main thread draws the window; the other two receive and work.
                parts = "floor window %.1f, receiver and worker %.1f/%.1f %%" % (
                    floor.get("ui_core_pct", 0), floor.get("thread1_pct", 0), floor.get("thread2_pct", 0))
            note = "%s; %s; held back %.0f ms" % (threads_text(prog), parts, prog.get("held_back_ms", 0))
            rows.append(("notice flood %s/s over TCP, real program (core), floor: %s" % (format(rate, ","), against),
                         "%.1f %%" % v, "%.1f %%" % f, "%.2f" % ratio, "", "%.2g" % FLOOD_AIM,
                         "ok" if ratio <= FLOOD_AIM else "OVER", note))
    # The settled resident set against the empty window's of the same minutes.
    floor_rss = find(runs, "BM_Resident/floor")
    for kind in ("offline", "online"):
        b = find(runs, "BM_Resident/" + kind)
        if not b or not floor_rss or "rss_MB" not in b or not floor_rss.get("rss_MB"):
            continue
        v, f = b["rss_MB"], floor_rss["rss_MB"]
        rows.append(("resident set settled, real program %s (MB)" % kind, "%.1f MB" % v, "%.1f MB" % f,
                     "%.2f" % (v / f), "", "%.2g" % RSS_AIM, "ok" if v / f <= RSS_AIM else "OVER",
                     "floor_empty_window"))
    return rows


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "."
    runs, loads = load(folder)
    rows = []
    for figure, spec, floor, aim, *extra in FIGURES:
        v, vtext = value(runs, spec)
        f, ftext = value(runs, floor)
        if v is None or f is None:
            continue
        # A budget of nothing: the ratio is 0 when the value is nothing too.
        ratio = v / f if f else (0.0 if v == 0 else float("inf"))
        cpu = ""
        if spec[0] == "time" and floor[0] in ("time", "budget"):
            vc, _ = value(runs, spec, "cpu")
            fc, _ = value(runs, floor, "cpu")
            if vc and fc:
                cpu = "%.2f" % (vc / fc)
        beside = ""
        if extra and spec[0] == "counter" and spec[1] in runs:
            b = runs[spec[1]]
            beside = ", ".join("%s %.6g" % (c, b[c]) for c in extra[0] if c in b)
        rows.append((figure, vtext, ftext, "%.2f" % ratio, cpu, "%.2g" % aim, "ok" if ratio <= aim else "OVER",
                     beside))
    rows += program_rows(runs)
    if not rows:
        return 0
    for name, avg in loads:
        print("load while %s ran: %s" % (name, " ".join("%.1f" % a for a in avg)))
    head = ("figure", "value", "floor or budget", "ratio", "cpu ratio", "aim", "", "beside")
    widths = [max(len(r[i]) for r in rows + [head]) for i in range(len(head))]
    for r in [head] + rows:
        print("  ".join(c.ljust(widths[i]) if i in (0, len(r) - 1) else c.rjust(widths[i])
                        for i, c in enumerate(r)).rstrip())
    over = [r for r in rows if r[6] == "OVER"]
    if not over:
        return 0
    sys.stdout.flush()
    print("Figures over their floor or budget:", file=sys.stderr)
    for r in over:
        print("  %s: %s against %s (ratio %s, aim %s)" % (r[0], r[1], r[2], r[3], r[5]), file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())

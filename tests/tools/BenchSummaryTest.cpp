// The benchmark summary (scripts/bench_summary.py) on planted result folders:
// a figure over its budget or its floor fails the run and is named, figures
// within theirs and figures whose benchmark or floor did not run do not.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "TempTree.h"

namespace {

// One row of a benchmark program's JSON output: times in microseconds, the
// processor time the same as the wall-clock time, and its counters.
struct Run {
    std::string name;
    double us;
    // Each counter becomes a key of its own in the JSON row, beside the times, so its name must be
    // the one that the script reads, such as stall_ms or rss_MB.
    std::map<std::string, double> counters;
};

// Builds the text by hand with no escaping, so the names of runs and counters must hold no quote
// or backslash. Large times come out in the stream's short form, 1e6 as 1e+06, which JSON also
// takes as a number.
std::string Json(const std::vector<Run>& runs) {
    std::ostringstream out;
    out << "{\"context\": {\"load_avg\": [1.0, 1.0, 1.0]}, \"benchmarks\": [";
    for (size_t i = 0; i < runs.size(); ++i) {
        const Run& r = runs[i];
        out << (i ? ", " : "") << "{\"name\": \"" << r.name << "\", \"run_name\": \"" << r.name
            << "\", \"run_type\": \"iteration\", \"iterations\": 1, \"real_time\": " << r.us
            << ", \"cpu_time\": " << r.us << ", \"time_unit\": \"us\"";
        for (const auto& [counter, v] : r.counters) out << ", \"" << counter << "\": " << v;
        out << "}";
    }
    out << "]}\n";
    return out.str();
}

// A file that cannot be opened reads as an empty string, not as an error.
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Summary {
    // Stays -1 when the command did not end by a normal exit, which matches neither status the
    // test expects.
    int status = -1;
    std::string out, err;
};

// The summary over a folder holding one JSON file per program.
Summary Summarize(const std::map<std::string, std::vector<Run>>& programs) {
    TempTree t;
    for (const auto& [program, runs] : programs) t.Write("results/" + program + ".json", Json(runs));
    const std::filesystem::path script = std::filesystem::path(HV_SOURCE_DIR) / "scripts/bench_summary.py";
    // The outputs go beside the results folder, not into it, so the script finds only the planted
    // JSON there. The single quotes keep a path with spaces in one piece.
    const std::string command = "python3 '" + script.string() + "' '" + (t.Root() / "results").string() + "' >'" +
                                (t.Root() / "out").string() + "' 2>'" + (t.Root() / "err").string() + "'";
    Summary s;
    const int raw = std::system(command.c_str());
    // The raw value is a wait status, not the exit code: on Linux an exit with 1 arrives as 256,
    // and WEXITSTATUS turns it back into 1.
    s.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    s.out = Read(t.Root() / "out");
    s.err = Read(t.Root() / "err");
    return s;
}

// The line of the printed table that starts with the figure.
std::string RowOf(const std::string& out, const std::string& figure) {
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(figure + "  ", 0) == 0) return line;
    return "";
}

const Run kFaderWithin{"BM_MainOneFaderOffline", 200, {}};  // 0.2 ms of a 0.3 ms budget
// 450 us is 0.45 ms, over the same 0.3 ms budget.
const Run kFaderOver{"BM_MainOneFaderOffline", 450, {}};
const Run kPaintFloor{"BM_DirectBars96WithPaint", 200, {}};  // the frame is held to twice it
// The floor of 200 us allows 400 us: 300 is within it, and the 500 of the next run is over.
const Run kFrameWithin{"BM_MeterFrame96WithPaint", 300, {}};
const Run kFrameOver{"BM_MeterFrame96WithPaint", 500, {}};
// These texts are looked up word for word in what the script prints, so they change together with
// its table.
const char kFader[] = "one fader shown through the main window";
const char kFrame[] = "96 meters, one frame with paint";

// An empty list of figures over also means that the script must exit with 0.
struct Case {
    const char* what;
    std::map<std::string, std::vector<Run>> programs;
    std::vector<std::string> over;    // named, and their rows marked
    std::vector<std::string> within;  // printed, and not named
};

TEST(BenchSummary, AFigureOverWhatItIsHeldToFailsTheRunAndIsNamed) {
    // Where counters decide, the run's time is only filler: both first shows take 1e6 us, and
    // their stalls of 80 and 20 ms tell them apart. Memory is compared after a subtraction, 120 -
    // 10 = 110 MB against the floor's 40. The two fader drag cases swap the figure that is over: a
    // median of 450 us with 0.2 ms on the UI thread, then 250 us with 0.45 ms.
    const std::vector<Case> cases = {
        {"every figure within", {{"bench_a", {kFaderWithin, kFrameWithin, kPaintFloor}}}, {}, {kFader, kFrame}},
        {"over a fixed budget",
         {{"bench_a", {kFaderOver}}, {"bench_b", {kFrameWithin, kPaintFloor}}},
         {kFader},
         {kFrame}},
        {"over a floor of the same run", {{"bench_a", {kFaderWithin, kFrameOver, kPaintFloor}}}, {kFrame}, {kFader}},
        {"two over", {{"bench_a", {kFaderOver, kFrameOver, kPaintFloor}}}, {kFader, kFrame}, {}},
        {"over with its floor not run: left out", {{"bench_a", {kFaderWithin, kFrameOver}}}, {}, {kFader}},
        {"anything against a budget of nothing",
         {{"bench_flood",
           {{"BM_NoticeFlood/1000/paint:1/iterations:1", 1e6, {{"dropped", 1}, {"lost_connection", 0}}}}}},
         {"notice flood 1,000/s: notices dropped"},
         {"notice flood 1,000/s: connection lost"}},
        {"resident memory less the data areas against the floor's",
         {{"bench_startup",
           {{"BM_StartToFirstPaint/iterations:10/manual_time", 1e5, {{"rss_MB", 120}, {"data_MB", 10}}},
            {"BM_EmptyWindowFirstPaint/iterations:10/manual_time", 5e4, {{"rss_MB", 40}}}}}},
         {"RSS after start less data areas (MB)"},
         {}},
        {"a stall of the real program",
         {{"bench_program",
           {{"BM_FirstShow/BUS/iterations:3", 1e6, {{"stall_ms", 80}}},
            {"BM_FirstShow/MATRIX/iterations:3", 1e6, {{"stall_ms", 20}}}}}},
         {"first show of BUS (stall)"},
         {"first show of MATRIX (stall)"}},
        {"a fader drag of the real program slow to the wire",
         {{"bench_program",
           {{"BM_FaderDrag/program/iterations:3/manual_time",
             1e3,
             {{"median_us", 450}, {"p99_us", 900}, {"ui_ms_per_change", 0.2}, {"ms_per_change", 0.4}}},
            {"BM_FaderDrag/floor/iterations:3/manual_time",
             1e2,
             {{"median_us", 80}, {"p99_us", 150}, {"ui_ms_per_change", 0.05}, {"ms_per_change", 0.05}}}}}},
         {"fader drag, a move to the wire, real program (median)"},
         {"fader drag, one change on the UI thread, real program"}},
        {"a fader drag of the real program dear on its UI thread",
         {{"bench_program",
           {{"BM_FaderDrag/program/iterations:3/manual_time",
             1e3,
             {{"median_us", 250}, {"p99_us", 400}, {"ui_ms_per_change", 0.45}, {"ms_per_change", 0.6}}}}}},
         {"fader drag, one change on the UI thread, real program"},
         {"fader drag, a move to the wire, real program (median)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Summary s = Summarize(c.programs);
        // 127 is the shell's status for a command it cannot find. Stopping here gives one clear
        // message instead of a failure for each figure.
        ASSERT_NE(s.status, 127) << "python3 is not installed (scripts/test.sh installs it): " << s.err;
        // Python also exits with 1 on an uncaught exception, so the status alone proves little;
        // the named figures below tell the two apart.
        EXPECT_EQ(s.status, c.over.empty() ? 0 : 1) << s.out << s.err;
        for (const std::string& figure : c.over) {
            // The line break, indent and colon tie the name to an entry of its own in the list of
            // failures.
            EXPECT_NE(s.err.find("\n  " + figure + ": "), std::string::npos) << s.err;
            EXPECT_NE(RowOf(s.out, figure).find(" OVER"), std::string::npos) << s.out;
        }
        for (const std::string& figure : c.within) {
            // Searched without the indent and colon, so a mention anywhere in the error text
            // fails.
            EXPECT_EQ(s.err.find(figure), std::string::npos) << s.err;
            EXPECT_NE(RowOf(s.out, figure).find(" ok"), std::string::npos) << s.out;
        }
        if (c.over.empty()) {
            // A passing run must be silent here, so even a warning from the script fails the case.
            EXPECT_EQ(s.err, "");
        }
    }
}

}  // namespace

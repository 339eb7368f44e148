/*
 * Plays one level as separate game processes, one per frame time and seed, and measures how far
 * the results drift apart between frame times. checkFrameTimes builds the whole list of commands
 * first, hands it to runAll in one batch, then reads the runs' event files back into one row per
 * frame time. Life lost is summed in a row and turned into a mean only after the last run is read.
 * The widest gaps between rows then go into the report, where passed() holds them against the
 * limits; toJson and table both take their verdict from it.
 */
#include "level_check/frame_times.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <sstream>

#include "level_check/runs.h"

namespace tf {

namespace fs = std::filesystem;

namespace {

// The game's own frame, which needs no --frame-time: the run is the one the fingerprint logs
// record.
constexpr double kDefaultFrame = 1.0 / 60;

// Nine significant digits, so that a fraction survives the trip through the command line: 1/120 s
// becomes "8.33333333".
std::string millis(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", seconds * 1000);
    return text;
}

}  // namespace

namespace {

// A whole number or decimal filling all of `text`; false otherwise.
bool number(const std::string& text, double& out) {
    // strtod stops at the first character it cannot use, so "8ms" leaves `end` on the "m" and
    // fails. An empty text would leave `end` on the closing zero, hence the separate test, and
    // "inf" or "nan" parse but are not finite. `out` is written even on failure.
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end && *end == '\0' && std::isfinite(out);
}

}  // namespace

// Clears `out` first; after a false return it may still hold the items read before the bad one.
bool parseFrameTimes(const std::string& list, std::vector<double>& out) {
    out.clear();
    // The `<=` gives an empty item after a closing comma its turn, so "8," is refused, as is an
    // empty list. After the last real item `at` is one past the size, which ends the loop.
    for (size_t at = 0; at <= list.size();) {
        size_t comma = list.find(',', at);
        if (comma == std::string::npos) comma = list.size();
        const std::string item = list.substr(at, comma - at);
        const size_t slash = item.find('/');
        double seconds = 0, num = 0, den = 0;
        if (slash == std::string::npos) {
            if (!number(item, seconds)) return false;
            seconds /= 1000;
        } else {
            // "1/120" gives 1 and 120, so 0.00833 s. The divisor is tested before the division,
            // which keeps out zero and negative ones.
            if (!number(item.substr(0, slash), num) || !number(item.substr(slash + 1), den) ||
                !(den > 0))
                return false;
            seconds = num / den;
        }
        // A bare number is milliseconds, so "120" means 0.12 s and is refused here, not read as a
        // rate.
        if (!(seconds >= 0.001 && seconds <= 0.1)) return false;
        out.push_back(seconds);
        at = comma + 1;
    }
    return !out.empty();
}

// Both limits are inclusive: one win apart passes, two fail. A run with a problem fails the report
// even when the numbers agree.
bool FrameTimeReport::passed() const {
    return problems.empty() && winsApart <= kFrameTimeWinsApart &&
           lifeLostApart <= kFrameTimeLifeLostApart;
}

FrameTimeReport checkFrameTimes(const std::string& sceneFile, int index,
                                const std::vector<double>& frameTimes,
                                const FrameTimeOptions& opt) {
    FrameTimeReport rep;
    // The process id and level number keep checkers running side by side out of each other's
    // files.
    const fs::path dir = fs::temp_directory_path() /
                         ("tf_frames_" + std::to_string(getpid()) + "_" + std::to_string(index));
    // Clears what an earlier process with the same id may have left, or a run that wrote nothing
    // could be judged by an old event file.
    fs::remove_all(dir);
    fs::create_directories(dir);

    // `runs`, `commands` and the exit codes share one index; `row` points into both rep.rows and
    // frameTimes.
    struct Run {
        size_t row;
        int seed;
        fs::path events;
    };
    std::vector<Run> runs;
    std::vector<std::vector<std::string>> commands;
    for (size_t k = 0; k < frameTimes.size(); ++k) {
        rep.rows.push_back({frameTimes[k]});
        for (int seed = 1; seed <= opt.seeds; ++seed) {
            // For example "1_3" is the second frame time with seed 3. Runs go on at the same time,
            // so none may share a prefs or event file.
            const std::string tag = std::to_string(k) + "_" + std::to_string(seed);
            Run run{k, seed, dir / (tag + ".jsonl")};
            std::vector<std::string> cmd = {
                opt.game,   "--headless",         "--scene-file", sceneFile,
                "--seed",   std::to_string(seed), "--prefs",      (dir / (tag + ".prefs")).string(),
                "--events", run.events.string(),  "--autopilot"};
            // "1/60" matches and leaves the option out; "16.667" is about 3e-7 s off and passes
            // it.
            if (std::abs(frameTimes[k] - kDefaultFrame) > 1e-9)
                cmd.insert(cmd.end(), {"--frame-time", millis(frameTimes[k])});
            runs.push_back(run);
            commands.push_back(cmd);
        }
    }
    const std::vector<int> codes = runAll(commands, opt.jobs);
    std::vector<std::vector<int>> stars(rep.rows.size());
    for (size_t i = 0; i < runs.size(); ++i) {
        if (codes[i] != 0)
            rep.problems.push_back("the run of seed " + std::to_string(runs[i].seed) + " at " +
                                   millis(frameTimes[runs[i].row]) + " ms exited with code " +
                                   std::to_string(codes[i]));
        // Read even after a bad exit code: the run still counts in the row, as a loss unless its
        // events show a win.
        const RunOutcome o = readRunOutcome(runs[i].events);
        FrameTimeRow& row = rep.rows[runs[i].row];
        ++row.runs;
        if (o.ran && o.win) {
            ++row.wins;
            stars[runs[i].row].push_back(o.stars);
            // With a life of 10, damage 3 is 30 % and damage 12 is held at 100 %. The tiny floor
            // avoids dividing by a life of 0.
            row.meanLifeLost +=
                std::clamp(100.0 * o.damage / std::max(1e-6f, opt.vehicleLife), 0.0, 100.0);
        } else {
            row.meanLifeLost += 100;
        }
    }
    fs::remove_all(dir);

    for (size_t k = 0; k < rep.rows.size(); ++k) {
        FrameTimeRow& row = rep.rows[k];
        // Eight wins at 20 % and two losses give (160 + 200) / 10 = 36 %.
        row.meanLifeLost /= std::max(1, row.runs);
        std::sort(stars[k].begin(), stars[k].end());
        // With an even number of wins this takes the upper of the two middle values: 700, 800,
        // 900, 1000 gives 900.
        row.medianStars = stars[k].empty() ? 0 : stars[k][stars[k].size() / 2];
    }
    // Compares all pairs, not neighbours alone: wins of 10, 9 and 8 are two apart and fail.
    for (const FrameTimeRow& a : rep.rows)
        for (const FrameTimeRow& b : rep.rows) {
            rep.winsApart = std::max(rep.winsApart, std::abs(a.wins - b.wins));
            rep.lifeLostApart =
                std::max(rep.lifeLostApart, std::abs(a.meanLifeLost - b.meanLifeLost));
        }
    return rep;
}

nlohmann::json FrameTimeReport::toJson() const {
    nlohmann::json rowsJson = nlohmann::json::array();
    for (const auto& r : rows)
        rowsJson.push_back({{"frameTime", r.frameTime},
                            {"runs", r.runs},
                            {"wins", r.wins},
                            {"meanLifeLost", r.meanLifeLost},
                            {"medianStars", r.medianStars}});
    return {{"rows", rowsJson},
            {"winsApart", winsApart},
            {"lifeLostApart", lifeLostApart},
            {"problems", problems},
            {"passed", passed()}};
}

std::string FrameTimeReport::table() const {
    std::ostringstream o;
    o << std::fixed;
    // The seed count is read from the first row's runs, which works because all rows play the same
    // seeds.
    o << "  frame times (the expert bot, seeds 1-" << (rows.empty() ? 0 : rows[0].runs)
      << ", the range's first vehicle at upgrade 0; a loss counts 100 % life lost)\n";
    o << "    frame time          wins   mean life lost   median stars (wins)\n";
    for (const auto& r : rows) {
        std::ostringstream ft;
        // The fraction is rounded, so 0.03 s shows as 1/33; the milliseconds beside it tell such
        // times apart. A frame time of 0 must not get here.
        ft << std::fixed << std::setprecision(3) << "1/" << std::lround(1 / r.frameTime) << " s ("
           << r.frameTime * 1000 << " ms)";
        o << "    " << std::left << std::setw(20) << ft.str() << std::setw(7)
          << (std::to_string(r.wins) + "/" + std::to_string(r.runs)) << std::setw(17) <<
            [&] {
                // setw pads just the next item written, so the number and its unit are joined
                // before they go into the column.
                std::ostringstream l;
                l << std::fixed << std::setprecision(1) << r.meanLifeLost << " %";
                return l.str();
            }()
          << (r.wins > 0 ? std::to_string(r.medianStars) : std::string("-")) << '\n';
    }
    o << "  " << (passed() ? "PASS" : "FAIL") << "  between any two frame times the wins differ by "
      << winsApart << " (at most " << kFrameTimeWinsApart << ") and the mean life lost by "
      << std::setprecision(1) << lifeLostApart << " points (at most " << std::setprecision(0)
      << kFrameTimeLifeLostApart << ")\n";
    for (const auto& p : problems) o << "  PROBLEM  " << p << '\n';
    return o.str();
}

}  // namespace tf

// The same level at other frame rates: the game itself, run headless many times at once with
// a fixed frame of each length asked for (--frame-time), played by the expert bot with the
// range's first vehicle at upgrade 0 over seeds 1 to N. A level plays the same at any frame
// rate when, between any two frame times, the bot's wins differ by at most one and its mean
// life lost by at most ten points.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tf {

struct FrameTimeOptions {
    std::string game;        // the threefronts program
    int jobs = 8;            // runs at a time
    int seeds = 10;          // seeds 1 to this
    float vehicleLife = 10;  // the first vehicle's life, for the life lost
};

struct FrameTimeRow {
    double frameTime = 0;  // seconds
    int runs = 0, wins = 0;
    // Over all runs, in % of the vehicle's life: a run that lost counts 100.
    double meanLifeLost = 0;
    int medianStars = 0;  // over the wins (0: none)
};

struct FrameTimeReport {
    std::vector<FrameTimeRow> rows;
    int winsApart = 0;         // the most wins between two frame times
    double lifeLostApart = 0;  // the most mean life lost between two frame times, in points
    std::vector<std::string> problems;  // runs that failed to run at all

    bool passed() const;
    nlohmann::json toJson() const;
    std::string table() const;
};

// The most two frame times may differ by and still count as the same game.
constexpr int kFrameTimeWinsApart = 1;
constexpr double kFrameTimeLifeLostApart = 10;

FrameTimeReport checkFrameTimes(const std::string& sceneFile, int index,
                                const std::vector<double>& frameTimes, const FrameTimeOptions& opt);

// "1/120" (a fraction of a second) or "8.333" (milliseconds), comma-separated, into seconds;
// false when an item is not a frame time from 1 to 100 ms.
bool parseFrameTimes(const std::string& list, std::vector<double>& out);

}  // namespace tf

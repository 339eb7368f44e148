/*
 * Turns a text of one JSON event a line into a list sorted by frame, then plays that list into the
 * touch tracker, the back key flag and the virtual fingers. Loading is strict: the first bad line
 * stops it with its file and line number. Playback keeps a cursor into the list and two queues of
 * releases still owed, so an event is delivered once and a tap or key press made in one call is
 * let go in a later one. It therefore needs calls with rising frame numbers.
 */
#include "platform/input/input_script.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/event_log.h"
#include "platform/input/virtual_fingers.h"

namespace tf {

namespace {

// Returns false in every case, so a parse step can set the error and leave in one statement.
bool fail(std::string& error, const std::string& file, int line, const std::string& what) {
    error = file + ":" + std::to_string(line) + ": " + what;
    return false;
}

// A missing key and a value of another type both give false and leave `out` as it was, so callers
// test the result before they read the number.
bool number(const nlohmann::json& j, const char* key, double& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return false;
    out = it->get<double>();
    return std::isfinite(out);
}

// Built from the key table itself, so the error message lists whatever keys the parser accepts.
std::string keyNames() {
    std::string out;
    for (int i = 0; i < kGameKeyCount; ++i)
        out += std::string(i ? ", " : "") + gameKeyName(GameKey(i));
    return out;
}

// "state": "down" or "up" holds or lets go of a key; without it the key is pressed.
bool keyAction(const nlohmann::json& j, ScriptEvent::KeyAction& out) {
    auto it = j.find("state");
    if (it == j.end()) {
        out = ScriptEvent::KeyAction::Press;
        return true;
    }
    // A value that is not a string, such as true or 1, equals neither word and ends in the false
    // below.
    if (*it == "down") {
        out = ScriptEvent::KeyAction::Down;
        return true;
    }
    if (*it == "up") {
        out = ScriptEvent::KeyAction::Up;
        return true;
    }
    return false;
}

}  // namespace

// Events are stored as they are read and sorted at the end, so after a failure `out` holds an
// unsorted part of the script. Use it only when this returns true.
bool InputScript::parse(std::istream& in, const std::string& file, InputScript& out,
                        std::string& error) {
    out = InputScript();
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
        // Counted before blank lines are skipped, so the number in an error matches what a text
        // editor shows.
        ++line;
        if (std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); }))
            continue;
        // With exceptions turned off, bad JSON comes back as a discarded value, which the next
        // check turns into an error with its line.
        nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
        if (j.is_discarded()) return fail(error, file, line, "not valid JSON");
        if (!j.is_object()) return fail(error, file, line, "an event must be a JSON object");
        ScriptEvent e;
        e.line = line;
        double f;
        // 1.0 passes and 1.5 does not. The upper limit keeps the number well inside the range
        // where a double holds whole numbers exactly, so the cast below loses nothing.
        if (!number(j, "frame", f) || f < 1 || f != std::floor(f) || f > 1e12)
            return fail(error, file, line, "\"frame\" must be a whole number from 1");
        e.frame = uint64_t(f);
        // Exactly one kind per line is what lets the last branch of the chain below take "tap" as
        // present.
        const int kinds = int(j.contains("touch")) + int(j.contains("key")) +
                          int(j.contains("tap")) + int(j.contains("pad"));
        if (kinds != 1)
            return fail(error, file, line,
                        "an event needs exactly one of \"touch\", \"key\", \"pad\", \"tap\"");
        // A misspelt field fails the load instead of being ignored. "state" is allowed here only
        // beside "key"; a pad event carries its own inside the "pad" object.
        for (auto& [k, v] : j.items())
            if (k != "frame" && k != "touch" && k != "key" && k != "tap" && k != "pad" &&
                !(k == "state" && j.contains("key")))
                return fail(error, file, line, "unknown field \"" + k + "\"");
        if (auto t = j.find("touch"); t != j.end()) {
            if (!t->is_object()) return fail(error, file, line, "\"touch\" must be an object");
            double id, x, y;
            if (!number(*t, "id", id) || id < 0 || id > 63 || id != std::floor(id))
                return fail(error, file, line, "\"touch.id\" must be a whole number from 0 to 63");
            if (!number(*t, "x", x) || !number(*t, "y", y))
                return fail(error, file, line, "\"touch.x\" and \"touch.y\" must be numbers");
            auto ph = t->find("phase");
            // The string test must come before get, which throws on another type. Stationary is a
            // valid phase name but is refused, since the tracker works it out from a finger that
            // did not move.
            if (ph == t->end() || !ph->is_string() ||
                !parseTouchPhase(ph->get<std::string>(), e.phase) ||
                e.phase == TouchPhase::Stationary)
                return fail(
                    error, file, line,
                    "\"touch.phase\" must be \"began\", \"moved\", \"ended\" or \"canceled\"");
            e.kind = ScriptEvent::Kind::Touch;
            e.fingerId = int(id);
            e.position = {float(x), float(y)};
        } else if (auto k = j.find("key"); k != j.end()) {
            std::optional<GameKey> key;
            if (k->is_string()) key = parseGameKey(k->get<std::string>());
            if (!key)
                return fail(error, file, line, "\"key\" must name a game key (" + keyNames() + ")");
            if (!keyAction(j, e.keyAction))
                return fail(error, file, line, "\"state\" must be \"down\" or \"up\"");
            e.key = *key;
            // The back key pressed is the script's oldest event: it needs no virtual fingers.
            e.kind = *key == GameKey::Back && e.keyAction == ScriptEvent::KeyAction::Press
                         ? ScriptEvent::Kind::Key
                         : ScriptEvent::Kind::GameKey;
        } else if (auto pad = j.find("pad"); pad != j.end()) {
            if (!pad->is_object()) return fail(error, file, line, "\"pad\" must be an object");
            if (auto b = pad->find("button"); b != pad->end()) {
                std::optional<PadButton> button;
                if (b->is_string()) button = parsePadButton(b->get<std::string>());
                if (!button)
                    return fail(error, file, line,
                                "\"pad.button\" must be a, b, x, y, back, start or dpad-up, "
                                "dpad-down, dpad-left, dpad-right");
                if (!keyAction(*pad, e.keyAction))
                    return fail(error, file, line, "\"pad.state\" must be \"down\" or \"up\"");
                // This also rejects a pad object with both "button" and "stick": the button branch
                // takes it, and "stick" is then an unknown field.
                for (auto& [key, v] : pad->items())
                    if (key != "button" && key != "state")
                        return fail(error, file, line, "unknown field \"pad." + key + "\"");
                const std::optional<GameKey> key = gameKeyOfPadButton(*button);
                // Dropped only after its fields were checked, so a mistake in such a line is still
                // reported.
                if (!key) continue;  // a button the game gives no use
                e.kind = ScriptEvent::Kind::GameKey;
                e.key = *key;
            } else if (auto st = pad->find("stick"); st != pad->end()) {
                std::optional<PadStick> stick;
                if (st->is_string()) stick = parsePadStick(st->get<std::string>());
                double x, y;
                if (!stick)
                    return fail(error, file, line, "\"pad.stick\" must be \"left\" or \"right\"");
                // The limit is per axis, so the corner (1, 1) with length 1.41 is accepted; the
                // virtual fingers scale it back to length 1.
                if (!number(*pad, "x", x) || !number(*pad, "y", y) || std::fabs(x) > 1 ||
                    std::fabs(y) > 1)
                    return fail(error, file, line,
                                "\"pad.x\" and \"pad.y\" must be numbers from -1 to 1");
                for (auto& [key, v] : pad->items())
                    if (key != "stick" && key != "x" && key != "y")
                        return fail(error, file, line, "unknown field \"pad." + key + "\"");
                e.kind = ScriptEvent::Kind::Stick;
                e.stick = *stick;
                e.position = {float(x), float(y)};
            } else {
                return fail(error, file, line, "\"pad\" needs \"button\" or \"stick\"");
            }
        } else {
            // Dereferenced without a test against end, because the count of kinds above leaves
            // "tap" as the only possibility here.
            auto tap = j.find("tap");
            if (!tap->is_string() || tap->get<std::string>().empty())
                return fail(error, file, line, "\"tap\" must name an interface element");
            e.kind = ScriptEvent::Kind::Tap;
            e.tap = tap->get<std::string>();
        }
        out.events_.push_back(std::move(e));
    }
    // Playback stops at the first event of a later frame, so the list must ascend. The sort is
    // stable so that events of one frame keep their file order, such as a finger's "began" before
    // its "ended".
    std::stable_sort(out.events_.begin(), out.events_.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return true;
}

bool InputScript::load(const std::string& path, InputScript& out, std::string& error) {
    // A folder opens like a file and then reads as empty: it must not pass for an empty script.
    std::error_code ec;
    std::ifstream in(path);
    if (!in || std::filesystem::is_directory(path, ec)) {
        error = path + ": cannot be read";
        return false;
    }
    if (!parse(in, path, out, error)) return false;
    // A read error ends the line loop just as the end of the file does, so a half-read script
    // would otherwise pass as complete.
    if (in.bad()) {
        error = path + ": cannot be read";
        return false;
    }
    return true;
}

// One past the last event, since a tap or key press there is let go a frame later: a tap in frame
// 10 gives 11. An empty script gives 0.
uint64_t InputScript::lastFrame() const {
    return events_.empty() ? 0 : events_.back().frame + 1;
}

// `backDown` is only ever set to true here, so the caller clears it for each frame.
void InputScript::apply(uint64_t frame, TouchTracker& tracker, bool& backDown,
                        const TapResolver& taps, EventLog& log, VirtualFingers* keys) {
    // Releases owed from earlier calls go out before new events, and the ones queued below wait
    // for a later call, so a press or tap spans at least two calls.
    for (auto it = keyUps_.begin(); it != keyUps_.end();) {
        if (it->frame <= frame) {
            if (keys) keys->key(it->key, false);
            it = keyUps_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = lifts_.begin(); it != lifts_.end();) {
        if (it->frame <= frame) {
            tracker.up(it->fingerId, it->position);
            it = lifts_.erase(it);
        } else {
            ++it;
        }
    }
    // "Up to this frame" rather than "equal to it" means events of skipped frames are delivered
    // late instead of blocking the cursor.
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        const ScriptEvent& e = events_[next_++];
        switch (e.kind) {
            case ScriptEvent::Kind::Touch:
                switch (e.phase) {
                    case TouchPhase::Began:
                        tracker.down(e.fingerId, e.position);
                        break;
                    case TouchPhase::Moved:
                        tracker.move(e.fingerId, e.position);
                        break;
                    case TouchPhase::Ended:
                        tracker.up(e.fingerId, e.position);
                        break;
                    case TouchPhase::Canceled:
                        tracker.cancel(e.fingerId);
                        break;
                    case TouchPhase::Stationary:
                        break;
                }
                break;
            case ScriptEvent::Kind::Key:
                backDown = true;
                break;
            case ScriptEvent::Kind::GameKey:
                // Leaves before a release is queued: without virtual fingers there is no key to
                // let go.
                if (!keys) break;
                keys->key(e.key, e.keyAction != ScriptEvent::KeyAction::Up);
                // The release counts from the frame being played, not the event's own: an event of
                // frame 5 delivered in frame 7 is let go in 8.
                if (e.keyAction == ScriptEvent::KeyAction::Press)
                    keyUps_.push_back({frame + 1, e.key});
                break;
            case ScriptEvent::Kind::Stick:
                if (keys) keys->stick(e.stick, e.position);
                break;
            case ScriptEvent::Kind::Tap: {
                std::string why;
                // Resolved at playback, not at load, so the element is looked up as it stands in
                // this frame. Without a resolver the tap counts as not found.
                std::optional<Rect> r = taps ? taps(e.tap, why) : std::nullopt;
                if (!r) {
                    if (why.empty()) why = "no active interface element named \"" + e.tap + "\"";
                    log.emit(
                        "script error",
                        {{"frame", frame}, {"line", e.line}, {"tap", e.tap}, {"problem", why}});
                    break;
                }
                const int id = tracker.freeFingerId();
                tracker.down(id, r->center());
                // Keeps the id and the point of the press, so the finger lifts where it went down
                // even if the element has moved or gone by then.
                lifts_.push_back({frame + 1, id, r->center()});
                // Read before the frame runs: the event names the frame the tap belongs to.
                log.emit("tap", {{"frame", frame},
                                 {"name", e.tap},
                                 {"x", r->center().x},
                                 {"y", r->center().y}});
                break;
            }
        }
    }
}

}  // namespace tf

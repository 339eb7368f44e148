#include "platform/paths/path.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/data/fields.h"

namespace tf {

namespace {

// Control points closer than this are one point: a zero-length segment has no direction.
constexpr float kSamePoint = 1e-4f;

}  // namespace

void Path::describe(Fields& f) {
    f.pub("closed", closed);
}

bool Path::stampsKept() const {
    // Compared in place: a query of a path that stood still writes nothing.
    if (!built_ || closedBuilt_ != closed) return false;
    size_t i = 0;
    for (const Object* child : object().children()) {
        if (!child->alive()) continue;
        if (i == stamps_.size() || stamps_[i] != child->transform().worldVersion()) return false;
        ++i;
    }
    if (i == 0) return stamps_.size() == 1 && stamps_[0] == object().transform().worldVersion();
    return i == stamps_.size();
}

void Path::refresh() const {
    // Pose stamps are unique to a transform and its pose: the same stamps in the same order mean
    // the same control points at the same places, so the points are not read again.
    if (stampsKept()) return;
    stampScratch_.clear();
    for (const Object* child : object().children())
        if (child->alive()) stampScratch_.push_back(child->transform().worldVersion());
    if (stampScratch_.empty()) stampScratch_.push_back(object().transform().worldVersion());
    stamps_.swap(stampScratch_);

    scratch_.clear();
    for (const Object* child : object().children()) {
        if (!child->alive()) continue;
        const vec3 p = child->transform().position();
        if (!scratch_.empty() && glm::length(p - scratch_.back()) < kSamePoint) continue;
        scratch_.push_back(p);
    }
    if (scratch_.empty()) scratch_.push_back(object().transform().position());
    // A closed loop whose last point repeats the first would get a zero-length closing segment.
    if (closed && scratch_.size() > 1 &&
        glm::length(scratch_.back() - scratch_.front()) < kSamePoint)
        scratch_.pop_back();
    if (built_ && closedBuilt_ == closed && scratch_ == points_) return;
    points_.swap(scratch_);
    closedBuilt_ = closed;
    rebuild();
}

void Path::rebuild() const {
    built_ = true;
    segments_.clear();
    samples_.clear();
    polyline_.clear();
    const size_t n = points_.size();
    if (n < 2) {
        samples_.push_back({points_[0], 0});
        polyline_.push_back(points_[0]);
        return;
    }

    const bool loop = isClosedLoop();
    // Beyond an open end the curve is continued by reflecting the neighbour, which gives the end
    // segments a natural direction instead of stopping dead.
    auto at = [&](long i) -> vec3 {
        if (loop) return points_[size_t((i % long(n) + long(n)) % long(n))];
        if (i < 0) return 2.0f * points_[0] - points_[1];
        if (i >= long(n)) return 2.0f * points_[n - 1] - points_[n - 2];
        return points_[size_t(i)];
    };
    const long count = loop ? long(n) : long(n) - 1;
    for (long i = 0; i < count; ++i)
        segments_.push_back(CatmullRomSegment::through(at(i - 1), at(i), at(i + 1), at(i + 2)));

    float distance = 0;
    vec3 previous = segments_[0].point(0);
    samples_.push_back({previous, 0});
    for (const auto& s : segments_) {
        for (int k = 1; k <= kSamplesPerSegment; ++k) {
            const vec3 p = s.point(float(k) / kSamplesPerSegment);
            distance += glm::length(p - previous);
            samples_.push_back({p, distance});
            previous = p;
        }
    }
    for (const auto& s : samples_) polyline_.push_back(s.position);
}

float Path::length() const {
    refresh();
    return samples_.back().distance;
}

const std::vector<vec3>& Path::controlPoints() const {
    refresh();
    return points_;
}

const std::vector<vec3>& Path::polyline() const {
    refresh();
    return polyline_;
}

float Path::parameterAt(float distance, size_t& from) const {
    const float total = samples_.back().distance;
    if (!(distance > 0)) return 0;  // also NaN
    if (distance >= total) return float(samples_.size() - 1);
    // The first sample past the distance. None before `from` is, when `from` itself is not:
    // a few samples from there are looked at in turn, then the rest halved.
    if (from >= samples_.size() || !(samples_[from].distance <= distance)) from = 0;
    constexpr ptrdiff_t kInTurn = 4;
    auto it = samples_.begin() + ptrdiff_t(from);
    const auto inTurn = from == 0 ? it : it + std::min(kInTurn, samples_.end() - it);
    while (it != inTurn && !(distance < it->distance)) ++it;
    if (it == inTurn)
        it = std::upper_bound(inTurn, samples_.end(), distance,
                              [](float d, const Sample& s) { return d < s.distance; });
    const size_t hi = size_t(it - samples_.begin());
    const size_t lo = hi - 1;
    const float span = samples_[hi].distance - samples_[lo].distance;
    const float f = span > 0 ? (distance - samples_[lo].distance) / span : 0;
    from = lo;
    return float(lo) + f;
}

const CatmullRomSegment& Path::segmentAt(float parameter, float& t) const {
    const float u = parameter / kSamplesPerSegment;
    const size_t i = std::min(size_t(u), segments_.size() - 1);
    t = std::clamp(u - float(i), 0.0f, 1.0f);
    return segments_[i];
}

vec3 Path::pointAt(float distance) const {
    refresh();
    if (segments_.empty()) return samples_[0].position;
    float t;
    const auto& s = segmentAt(parameterAt(distance), t);
    return s.point(t);
}

void Path::pointsAt(std::span<const float> distances, std::span<vec3> out) const {
    refresh();
    size_t from = 0;  // distances that grow are searched for from the last one's span on
    for (size_t i = 0; i < distances.size() && i < out.size(); ++i) {
        if (segments_.empty()) {
            out[i] = samples_[0].position;
            continue;
        }
        float t;
        const auto& s = segmentAt(parameterAt(distances[i], from), t);
        out[i] = s.point(t);
    }
}

vec3 Path::tangentAt(float distance) const {
    return placeAt(distance).tangent;
}

Path::Place Path::placeAt(float distance) const {
    refresh();
    if (segments_.empty()) return {samples_[0].position, object().transform().forward()};
    float t;
    const float parameter = parameterAt(distance);
    const auto& s = segmentAt(parameter, t);
    return {s.point(t), tangentOn(s, t, parameter)};
}

vec3 Path::tangentOn(const CatmullRomSegment& s, float t, float parameter) const {
    const vec3 d = s.derivative(t);
    const float len = glm::length(d);
    if (len > 1e-6f) return d / len;
    // A vanishing derivative (a sharp reversal): the chord of the sample span shows the way.
    const size_t i = std::min(size_t(parameter), samples_.size() - 2);
    const vec3 chord = samples_[i + 1].position - samples_[i].position;
    const float chordLen = glm::length(chord);
    return chordLen > 1e-6f ? chord / chordLen : object().transform().forward();
}

}  // namespace tf

// A path through the level: the children of its object, in order, are the control points,
// and a centripetal Catmull-Rom spline runs through every one of them.
//
//     "Path A" [Path]          <- shown and hidden by the game; followers keep their path
//       "P0" "P1" "P2" ...     <- empty objects placed in the scene: the control points
//
// The children are read whether they are active or not: the game hides a whole path object
// (and so its children) while enemies still fly along it. Control points are read in world
// space on every query and the sampled spline is rebuilt only when one of them has moved, so a
// path whose object the scene moves stays right without anyone telling it.
//
// Distances are arc lengths in world units, measured on a table of samples (a polyline that
// lies on the curve). A query at a distance finds its sample span and evaluates the spline
// there, so points lie on the curve, and equal distances are equal lengths along it to within
// the sampling (well under a percent for the gentle curves of level paths).
//
// Consecutive control points at the same place count as one. With no control point the path is
// its own object's position; with one it is that point; with two, the straight line between.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/component.h"
#include "platform/math/math.h"
#include "platform/paths/catmull_rom.h"

namespace tf {

class Path : public Component {
  public:
    // The last control point joins back to the first (needs three or more).
    bool closed = false;

    void describe(Fields& f) override;

    float length() const;
    // The point at an arc length from the start, clamped to the path.
    vec3 pointAt(float distance) const;
    // pointAt for several distances, the control points read once: out[i] is pointAt(
    // distances[i]). For whoever looks a path ahead many times a frame.
    void pointsAt(std::span<const float> distances, std::span<vec3> out) const;
    // The unit direction of travel there. Where the path has no direction (a single point), the
    // forward axis of the path's object.
    vec3 tangentAt(float distance) const;
    // Both at once, from one reading of the control points and one search of the samples: what
    // a follower asks every frame. The same values as pointAt and tangentAt.
    struct Place {
        vec3 point;
        vec3 tangent;
    };
    Place placeAt(float distance) const;
    // The control points in use (after merging repeated ones; the object's own position when it
    // has no children), in world space.
    const std::vector<vec3>& controlPoints() const;
    // The sampled curve in world space, start to end: what a debug view draws.
    const std::vector<vec3>& polyline() const;

  private:
    struct Sample {
        vec3 position;
        float distance;  // arc length from the start
    };
    static constexpr int kSamplesPerSegment = 16;

    // Re-reads the control points; rebuilds the samples when they changed.
    void refresh() const;
    // Whether the points read last still stand: the same children with the same pose stamps.
    bool stampsKept() const;
    void rebuild() const;
    bool isClosedLoop() const { return closedBuilt_ && points_.size() >= 3; }
    // The sample span and the spline parameter at a distance. The search starts at sample
    // `from` when its distance is not past the one asked (one looking ahead along the path asks
    // near where it asked last), and `from` is left at the span found.
    float parameterAt(float distance, size_t& from) const;
    float parameterAt(float distance) const {
        size_t from = 0;
        return parameterAt(distance, from);
    }
    const CatmullRomSegment& segmentAt(float parameter, float& t) const;
    // The direction at a spline parameter (segments must exist).
    vec3 tangentOn(const CatmullRomSegment& s, float t, float parameter) const;

    mutable std::vector<vec3> points_, scratch_;
    mutable std::vector<uint64_t> stamps_, stampScratch_;  // of the points read last, in order
    mutable bool closedBuilt_ = false;
    mutable bool built_ = false;
    mutable std::vector<CatmullRomSegment> segments_;
    mutable std::vector<Sample> samples_;
    mutable std::vector<vec3> polyline_;
};

}  // namespace tf

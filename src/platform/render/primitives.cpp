/*
 * Builds the mesh of one primitive from flat convex polygons and, in transformMesh, moves a
 * finished mesh by a matrix. buildPrimitive clamps the counts and calls the function for the
 * shape's kind, which hands its faces to a Builder one by one and takes the mesh out at the end.
 * The Builder drops faces without area, turns the others outward and cuts them into triangles.
 * Polygons share no corners, so each face can have its own normals and texture coordinates. With
 * MeshDetail::Positions only the corners' positions are stored.
 */
#include "platform/render/primitives.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace tf {

namespace {

// Indexed by PrimitiveKind in both directions, so the order here must match the enum: Cylinder is
// 4 and so is "cylinder".
constexpr const char* kNames[] = {"box",      "wedge", "plane",  "quad",
                                  "cylinder", "cone",  "sphere", "capsule"};

struct Corner {
    vec3 p;
    vec3 n;  // the surface's normal here (smooth shading)
    vec2 uv;
};

// Collects convex polygons and turns them into triangles. Every polygon comes with the way
// its outside faces; the builder orders its corners to match, so the shapes below can list
// corners in whichever turning sense is natural to write. Front faces end up counter-
// clockwise on screen, which in this left-handed world means cross(c - a, b - a) points out.
class Builder {
  public:
    Builder(const PrimitiveShape& s, MeshDetail detail, float yMin, float yMax)
        : shape_(s), positionsOnly_(detail == MeshDetail::Positions), yMin_(yMin), yMax_(yMax) {}

    void polygon(std::vector<Corner> poly, vec3 outward) {
        // Poles and cone tips collapse corners onto each other.
        std::vector<Corner> clean;
        for (const Corner& c : poly)
            if (clean.empty() || glm::distance(clean.back().p, c.p) > 1e-7f) clean.push_back(c);
        // The last corner is also a neighbour of the first, a pair the loop above does not
        // compare.
        while (clean.size() > 1 && glm::distance(clean.front().p, clean.back().p) <= 1e-7f)
            clean.pop_back();
        // Fewer than three distinct corners, or corners all on one line, enclose no area and would
        // give no usable normal.
        if (clean.size() < 3) return;
        vec3 rightHanded = newell(clean);
        if (glm::length(rightHanded) < 1e-12f) return;
        // newell points by the right-hand rule, so its negative is the outside of this left-handed
        // winding. The outward vector only has to lie on the correct side of the face; its exact
        // direction does not matter here.
        if (glm::dot(-rightHanded, outward) < 0) {
            std::reverse(clean.begin(), clean.end());
            rightHanded = -rightHanded;
        }
        // The same polygons kept and the same corners in the same order as a full build.
        if (positionsOnly_) {
            for (const Corner& c : clean) mesh_.positions.push_back(c.p);
            return;
        }
        const vec3 faceNormal = glm::normalize(-rightHanded);
        const auto base = static_cast<uint32_t>(mesh_.positions.size());
        for (const Corner& c : clean) {
            mesh_.positions.push_back(c.p);
            mesh_.normals.push_back(shape_.smooth ? safeNormal(c.n, faceNormal) : faceNormal);
            mesh_.uvs.push_back(c.uv);
            mesh_.colors.push_back(colorAt(c.p.y));
        }
        // A fan from the first corner, which works because the polygons are convex: four corners
        // give (0, 1, 2) and (0, 2, 3), n corners give n - 2 triangles.
        for (uint32_t i = 1; i + 1 < clean.size(); ++i) {
            mesh_.indices.push_back(base);
            mesh_.indices.push_back(base + i);
            mesh_.indices.push_back(base + i + 1);
        }
    }

    MeshData take() {
        mesh_.recomputeBounds();
        return std::move(mesh_);
    }

  private:
    // The sum over all edges is a vector along the polygon's right-handed normal, with twice the
    // polygon's area as its length.
    static vec3 newell(const std::vector<Corner>& poly) {
        vec3 n{0};
        for (size_t i = 0; i < poly.size(); ++i) {
            const vec3& a = poly[i].p;
            const vec3& b = poly[(i + 1) % poly.size()].p;
            n.x += (a.y - b.y) * (a.z + b.z);
            n.y += (a.z - b.z) * (a.x + b.x);
            n.z += (a.x - b.x) * (a.y + b.y);
        }
        return n;
    }
    static vec3 safeNormal(vec3 n, vec3 fallback) {
        const float l = glm::length(n);
        return l > 1e-12f ? n / l : fallback;
    }
    vec4 colorAt(float y) const {
        // A shape of no height, such as a plane, gets t = 0 and so the bottom colour, without a
        // division by zero. A box 2 high runs from -1 to 1, so y = 0 gives t = 0.5.
        const float t = yMax_ > yMin_ ? std::clamp((y - yMin_) / (yMax_ - yMin_), 0.0f, 1.0f) : 0;
        return glm::mix(shape_.color.toVec4(), shape_.topColor.toVec4(), t);
    }

    const PrimitiveShape& shape_;
    bool positionsOnly_;
    float yMin_, yMax_;
    MeshData mesh_;
};

constexpr float kPi = std::numbers::pi_v<float>;

// u and v are half edges, from the centre to the middle of a side; the texture runs from 0 to 1
// along each.
void quadFace(Builder& b, vec3 centre, vec3 u, vec3 v, vec3 outward) {
    b.polygon({{centre - u - v, outward, {0, 0}},
               {centre + u - v, outward, {1, 0}},
               {centre + u + v, outward, {1, 1}},
               {centre - u + v, outward, {0, 1}}},
              outward);
}

MeshData box(const PrimitiveShape& s, MeshDetail d) {
    const vec3 h = s.size * 0.5f;
    Builder b(s, d, -h.y, h.y);
    quadFace(b, {h.x, 0, 0}, {0, 0, h.z}, {0, h.y, 0}, {1, 0, 0});
    quadFace(b, {-h.x, 0, 0}, {0, 0, -h.z}, {0, h.y, 0}, {-1, 0, 0});
    quadFace(b, {0, h.y, 0}, {h.x, 0, 0}, {0, 0, h.z}, {0, 1, 0});
    quadFace(b, {0, -h.y, 0}, {h.x, 0, 0}, {0, 0, -h.z}, {0, -1, 0});
    quadFace(b, {0, 0, h.z}, {-h.x, 0, 0}, {0, h.y, 0}, {0, 0, 1});
    quadFace(b, {0, 0, -h.z}, {h.x, 0, 0}, {0, h.y, 0}, {0, 0, -1});
    return b.take();
}

MeshData wedge(const PrimitiveShape& s, MeshDetail d) {
    const vec3 h = s.size * 0.5f;
    Builder b(s, d, -h.y, h.y);
    const vec3 bbl{-h.x, -h.y, -h.z}, bbr{h.x, -h.y, -h.z}, tbl{-h.x, h.y, -h.z},
        tbr{h.x, h.y, -h.z}, bfl{-h.x, -h.y, h.z}, bfr{h.x, -h.y, h.z};
    const vec3 down{0, -1, 0}, back{0, 0, -1}, left{-1, 0, 0}, right{1, 0, 0};
    // At right angles to the slope, which runs by (0, -2 * h.y, 2 * h.z) from the top back edge to
    // the bottom front one. Size (1, 1, 2) gives (0, 1, 0.5) before normalising.
    const vec3 slope = glm::normalize(vec3(0, h.z, h.y));
    b.polygon({{bbl, down, {0, 0}}, {bbr, down, {1, 0}}, {bfr, down, {1, 1}}, {bfl, down, {0, 1}}},
              down);
    b.polygon({{bbl, back, {0, 0}}, {bbr, back, {1, 0}}, {tbr, back, {1, 1}}, {tbl, back, {0, 1}}},
              back);
    b.polygon(
        {{tbl, slope, {0, 1}}, {tbr, slope, {1, 1}}, {bfr, slope, {1, 0}}, {bfl, slope, {0, 0}}},
        slope);
    b.polygon({{bbl, left, {0, 0}}, {tbl, left, {0, 1}}, {bfl, left, {1, 0}}}, left);
    b.polygon({{bbr, right, {0, 0}}, {tbr, right, {0, 1}}, {bfr, right, {1, 0}}}, right);
    return b.take();
}

MeshData plane(const PrimitiveShape& s, MeshDetail d) {
    Builder b(s, d, 0, 0);
    quadFace(b, {0, 0, 0}, {s.size.x * 0.5f, 0, 0}, {0, 0, s.size.z * 0.5f}, {0, 1, 0});
    return b.take();
}

MeshData quad(const PrimitiveShape& s, MeshDetail d) {
    Builder b(s, d, -s.size.y * 0.5f, s.size.y * 0.5f);
    quadFace(b, {0, 0, 0}, {s.size.x * 0.5f, 0, 0}, {0, s.size.y * 0.5f, 0}, {0, 0, -1});
    return b.take();
}

MeshData cylinder(const PrimitiveShape& s, MeshDetail d, float r0, float r1) {
    const float h = s.height, y0 = -h * 0.5f, y1 = h * 0.5f;
    const int n = s.segments;
    Builder b(s, d, y0, y1);
    auto ring = [](float r, float a, float y) { return vec3(r * std::cos(a), y, r * std::sin(a)); };
    // The side's normal leans up as the radius shrinks towards the top.
    auto sideNormal = [&](float a) {
        // Perpendicular to the side line (r1 - r0, h): radius 0.5 to 0 over height 1 gives (1,
        // 0.5) at angle 0, whose dot product with (-0.5, 1) is 0.
        return glm::normalize(vec3(std::cos(a) * h, r0 - r1, std::sin(a) * h));
    };
    for (int i = 0; i < n; ++i) {
        const float a0 = 2 * kPi * float(i) / float(n), a1 = 2 * kPi * float(i + 1) / float(n);
        const float am = (a0 + a1) * 0.5f;
        const float u0 = float(i) / float(n), u1 = float(i + 1) / float(n);
        // For a cone both top corners are the tip, and polygon merges them into one. The tip has
        // no direction of its own, so it takes the normal at the middle of the segment.
        b.polygon({{ring(r0, a0, y0), sideNormal(a0), {u0, 0}},
                   {ring(r0, a1, y0), sideNormal(a1), {u1, 0}},
                   {ring(r1, a1, y1), sideNormal(r1 > 0 ? a1 : am), {u1, 1}},
                   {ring(r1, a0, y1), sideNormal(r1 > 0 ? a0 : am), {u0, 1}}},
                  sideNormal(am));
    }
    // A cap is one polygon of n corners with a straight normal, so its rim stays sharp under
    // smooth shading. A radius of 0, as at a cone's tip, leaves no cap.
    auto cap = [&](float r, float y, vec3 out) {
        if (r <= 0) return;
        std::vector<Corner> poly;
        for (int i = 0; i < n; ++i) {
            const float a = 2 * kPi * float(i) / float(n);
            poly.push_back(
                {ring(r, a, y), out, {std::cos(a) * 0.5f + 0.5f, std::sin(a) * 0.5f + 0.5f}});
        }
        b.polygon(std::move(poly), out);
    };
    cap(r0, y0, {0, -1, 0});
    cap(r1, y1, {0, 1, 0});
    return b.take();
}

// Rows of latitude from the top pole down: (polar angle, height offset). A sphere has one run
// of rows; a capsule splits it at the equator and moves the halves apart.
MeshData latLong(const PrimitiveShape& s, MeshDetail d, float r, float halfGap) {
    const int n = s.segments;
    const int m = s.rings;
    struct Row {
        float theta, offset;
    };
    std::vector<Row> rows;
    if (halfGap <= 0) {
        for (int j = 0; j <= m; ++j) rows.push_back({kPi * float(j) / float(m), 0});
    } else {
        // Both halves hold a row at the equator, at +halfGap and -halfGap, and the strip between
        // those two is the straight wall. Eight rings give half = 4, so 10 rows and 9 strips.
        const int half = std::max(1, m / 2);
        for (int j = 0; j <= half; ++j)
            rows.push_back({0.5f * kPi * float(j) / float(half), halfGap});
        for (int j = 0; j <= half; ++j)
            rows.push_back({0.5f * kPi + 0.5f * kPi * float(j) / float(half), -halfGap});
    }
    const float top = r + halfGap;
    Builder b(s, d, -top, top);
    auto normalAt = [](float theta, float phi) {
        return vec3(std::sin(theta) * std::cos(phi), std::cos(theta),
                    std::sin(theta) * std::sin(phi));
    };
    for (size_t j = 0; j + 1 < rows.size(); ++j) {
        const Row a = rows[j], c = rows[j + 1];
        for (int i = 0; i < n; ++i) {
            const float p0 = 2 * kPi * float(i) / float(n), p1 = 2 * kPi * float(i + 1) / float(n);
            auto corner = [&](const Row& row, float phi, float u) {
                const vec3 nrm = normalAt(row.theta, phi);
                const vec3 p = nrm * r + vec3(0, row.offset, 0);
                // The second texture coordinate follows the height, not the angle, from 0 at the
                // bottom pole to 1 at the top.
                return Corner{p, nrm, {u, 0.5f + p.y / (2 * top)}};
            };
            const float u0 = float(i) / float(n), u1 = float(i + 1) / float(n);
            const vec3 mid = normalAt((a.theta + c.theta) * 0.5f, (p0 + p1) * 0.5f);
            b.polygon({corner(a, p0, u0), corner(a, p1, u1), corner(c, p1, u1), corner(c, p0, u0)},
                      mid);
        }
    }
    return b.take();
}

}  // namespace

const char* primitiveName(PrimitiveKind k) {
    return kNames[static_cast<int>(k)];
}

bool parsePrimitiveKind(std::string_view name, PrimitiveKind& out) {
    for (int i = 0; i < int(std::size(kNames)); ++i)
        if (name == kNames[i]) {
            out = static_cast<PrimitiveKind>(i);
            return true;
        }
    return false;
}

MeshData buildPrimitive(const PrimitiveShape& in, MeshDetail d) {
    PrimitiveShape s = in;
    // Fewer than 3 segments enclose no area and fewer than 2 rings no volume; the upper limits
    // bound the size of the mesh.
    s.segments = std::clamp(s.segments, 3, 128);
    s.rings = std::clamp(s.rings, 2, 64);
    switch (s.kind) {
        case PrimitiveKind::Box:
            return box(s, d);
        case PrimitiveKind::Wedge:
            return wedge(s, d);
        case PrimitiveKind::Plane:
            return plane(s, d);
        case PrimitiveKind::Quad:
            return quad(s, d);
        case PrimitiveKind::Cylinder:
            return cylinder(s, d, s.radius, s.radiusTop < 0 ? s.radius : s.radiusTop);
        case PrimitiveKind::Cone:
            return cylinder(s, d, s.radius, 0);
        case PrimitiveKind::Sphere:
            return latLong(s, d, s.radius, 0);
        case PrimitiveKind::Capsule:
            // The height includes both round ends: radius 0.5 and height 2 leave a half gap of
            // 0.5. A height of twice the radius or less gives 0 and so a sphere.
            return latLong(s, d, s.radius, std::max(0.0f, s.height * 0.5f - s.radius));
    }
    return {};
}

void transformMesh(MeshData& mesh, const mat4& m) {
    for (vec3& p : mesh.positions) p = vec3(m * vec4(p, 1));
    const glm::mat3 linear(m);
    if (!mesh.normals.empty()) {
        // Normals need the inverse transpose to stay perpendicular under uneven scaling: with x
        // doubled, (1, 1, 0) must become (0.5, 1, 0), not (2, 1, 0), before normalising.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
        for (vec3& n : mesh.normals) {
            const vec3 t = normalMatrix * n;
            const float l = glm::length(t);
            if (l > 1e-12f) n = t / l;
        }
    }
    // A negative determinant mirrors the mesh and flips each triangle's winding; swapping two
    // indices, (0, 1, 2) to (0, 2, 1), turns it back.
    if (!mesh.indices.empty() && glm::determinant(linear) < 0)
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
            std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
    mesh.recomputeBounds();
}

}  // namespace tf

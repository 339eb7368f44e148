// The shapes models are made of, each built in its own frame, centred on the origin:
//   box       size x, y, z
//   wedge     size x, y, z; full height at the back (-z), a slope down to the front (+z): noses,
//             roofs, ramps
//   plane     size x by z, facing up (+y)
//   quad      size x by y, facing the viewer of a camera looking along +z (-z)
//   cylinder  radius, height along y, radiusTop (a tapered cylinder; 0 makes a cone)
//   cone      radius at the base, height along y, tip at the top
//   sphere    radius, segments around, rings from pole to pole
//   capsule   radius, height (total, along y)
// Flat shading gives each face its own normal; smooth shading takes the surface's normal at
// each vertex, except across the sharp rims of caps and boxes. Colours run from `color` at the
// bottom of the shape to `topColor` at its top (the same colour makes a plain part).
#pragma once

#include <string_view>

#include "platform/math/math.h"
#include "platform/render/mesh_data.h"

namespace tf {

enum class PrimitiveKind { Box, Wedge, Plane, Quad, Cylinder, Cone, Sphere, Capsule };

// The shape's name in model files, and back; false for an unknown name.
const char* primitiveName(PrimitiveKind k);
bool parsePrimitiveKind(std::string_view name, PrimitiveKind& out);

struct PrimitiveShape {
    PrimitiveKind kind = PrimitiveKind::Box;
    vec3 size{1};
    float radius = 0.5f;
    float radiusTop = -1;  // cylinders: below 0 means the same as radius
    float height = 1;
    int segments = 12;
    int rings = 8;
    bool smooth = false;
    Color color;
    Color topColor;
};

// What a build makes: the whole mesh, or only the corners' positions and so the bounds, for a
// run that draws nothing and reads a model's box only. Positions are the same either way, point
// for point and in the same order, so the bounds are too.
enum class MeshDetail { Full, Positions };

MeshData buildPrimitive(const PrimitiveShape& shape, MeshDetail detail = MeshDetail::Full);

// Moves a mesh by a matrix: positions, normals (by the inverse transpose) and, for a mirroring
// matrix, the winding, so that front faces stay front faces. A mesh of positions only has no
// normals or winding to turn.
void transformMesh(MeshData& mesh, const mat4& m);

}  // namespace tf

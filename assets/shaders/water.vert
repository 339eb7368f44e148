// The water surface: the lit shader's inputs, plus where the vertex lands on the screen, for
// looking up the reflection and refraction pictures that cameras rendered from the same view.
// A sea is one large quad, so nothing that varies across it except positions may be worked
// out here: the fog is the fragment shader's.
precision highp float;

in vec3 aPosition;
in vec3 aNormal;
in vec4 aColor;
in vec2 aUv;
in mat4 aModel;
in mat3 aNormalMatrix;
in vec4 aTint;

uniform mat4 uViewProj;

out vec4 vClip;
out vec3 vWorldPos;
out vec4 vTint;

void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorldPos = world.xyz;
    vTint = aColor * aTint;
    vClip = uViewProj * world;
    gl_Position = vClip;
}

// The water surface: the lit shader's inputs, plus where the vertex lands on the screen, for
// looking up the reflection and refraction pictures that cameras rendered from the same view.
precision highp float;

in vec3 aPosition;
in vec3 aNormal;
in vec4 aColor;
in vec2 aUv;
in mat4 aModel;
in mat3 aNormalMatrix;
in vec4 aTint;

uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform vec3 uFog;

out vec4 vClip;
out vec3 vWorldPos;
out vec4 vTint;
out float vFog;

void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorldPos = world.xyz;
    vTint = aColor * aTint;
    float dist = distance(world.xyz, uCameraPos);
    vFog = clamp((dist - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0) * uFog.z;
    vClip = uViewProj * world;
    gl_Position = vClip;
}

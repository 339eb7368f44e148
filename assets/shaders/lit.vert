// Meshes with vertex colours, lit by the sun and the sky.
precision highp float;

in vec3 aPosition;
in vec3 aNormal;
in vec4 aColor;
in vec2 aUv;

uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec4 uUvRect;  // where the texture's picture lies: offset, size

out vec3 vWorldPos;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;

void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPos = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vColor = aColor;
    vUv = uUvRect.xy + aUv * uUvRect.zw;
    gl_Position = uViewProj * world;
}

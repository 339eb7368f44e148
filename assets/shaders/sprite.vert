// Camera-facing quads (particles, glows), built on the CPU in world space.
precision highp float;

in vec3 aPosition;
in vec4 aColor;
in vec2 aUv;

uniform mat4 uViewProj;

out vec4 vColor;
out vec2 vUv;

void main() {
    vColor = aColor;
    vUv = aUv;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}

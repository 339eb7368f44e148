// Interface quads in screen pixels, origin at the bottom left.
precision highp float;

in vec3 aPosition;
in vec4 aColor;
in vec2 aUv;

uniform vec2 uScreen;

out vec4 vColor;
out vec2 vUv;

void main() {
    vColor = aColor;
    vUv = aUv;
    gl_Position = vec4(aPosition.xy / uScreen * 2.0 - 1.0, 0.0, 1.0);
}

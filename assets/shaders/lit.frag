// The lit colour from the vertices, the texture when there is one, and the fog.
precision highp float;

in vec4 vColor;
in vec2 vUv;
in float vFog;

uniform sampler2D uTexture;
uniform float uHasTexture;
uniform vec3 uFogColor;

out vec4 fragColor;

void main() {
    vec4 c = vColor;
    if (uHasTexture > 0.5) c *= texture(uTexture, vUv);
    fragColor = vec4(mix(c.rgb, uFogColor, vFog), c.a);
}

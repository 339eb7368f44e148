// A round soft spot: uv runs -1..1 across the quad; `uSoftness` 0 gives a hard disc, 1 a
// glow that fades from the centre.
precision highp float;

in vec4 vColor;
in vec2 vUv;

uniform float uSoftness;

out vec4 fragColor;

void main() {
    float r = length(vUv);
    float hard = 1.0 - smoothstep(0.85, 1.0, r);
    float inner = clamp(1.0 - r, 0.0, 1.0);
    float soft = inner * inner;
    // No discard: a transparent fragment adds nothing to a blend, and keeping the depth
    // test early is cheaper than skipping it.
    fragColor = vec4(vColor.rgb, mix(hard, soft, uSoftness) * vColor.a);
}

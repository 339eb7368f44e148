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
    float soft = pow(clamp(1.0 - r, 0.0, 1.0), 1.6);
    float a = mix(hard, soft, uSoftness) * vColor.a;
    if (a <= 0.003) discard;
    fragColor = vec4(vColor.rgb, a);
}

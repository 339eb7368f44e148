// Pictures from an atlas (uAlphaOnly 0) or glyphs whose red channel is their coverage
// (uAlphaOnly 1), times the element's colour and effective alpha.
precision highp float;

in vec4 vColor;
in vec2 vUv;

uniform sampler2D uTexture;
uniform float uAlphaOnly;

out vec4 fragColor;

void main() {
    vec4 t = texture(uTexture, vUv);
    if (uAlphaOnly > 0.5) t = vec4(1.0, 1.0, 1.0, t.r);
    fragColor = t * vColor;
}

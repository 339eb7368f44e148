// The lit colour from the vertices, the texture when there is one, and the fog. TEXTURED is
// the variant for materials that name a picture or a render target: a software rasteriser
// pays for a texture read on every pixel even behind a branch that is never taken.
//
// A render into a texture may ask for depth in alpha instead (uAlphaRange above 0): how far
// the surface lies behind a plane, as a fraction of the range. The water's refraction does, so
// that the water shader knows how deep the ground it shows lies. Left unset (0), alpha is the
// surface's own.
precision highp float;

in vec4 vColor;
in vec2 vUv;
in float vFog;
in float vBehindPlane;

uniform sampler2D uTexture;
uniform float uHasTexture;
uniform vec3 uFogColor;
uniform float uAlphaRange;

out vec4 fragColor;

void main() {
    vec4 c = vColor;
#ifdef TEXTURED
    if (uHasTexture > 0.5) c *= texture(uTexture, vUv);
#endif
    float a = uAlphaRange > 0.0 ? clamp(vBehindPlane / uAlphaRange, 0.0, 1.0) : c.a;
    fragColor = vec4(mix(c.rgb, uFogColor, vFog), a);
}

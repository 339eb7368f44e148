// The water surface: the picture of what lies below it (refraction) and the picture of what
// stands above it (reflection), both taken from this very view, mixed by how steeply the
// surface is seen (Fresnel: straight down shows the depths, a grazing look the mirror).
//
//   - Ripples are four analytic waves crossing at odd angles (no texture to fetch, no repeat
//     within a screen); their slopes tilt the normal and shift where both pictures are read.
//   - The refraction's alpha is the depth under the surface of what it shows (0 at the
//     surface, 1 at _RefractionDepth.x units): shallow water shows the ground tinted by the
//     water's colour, deep water turns to _DeepColor, and a band of foam lines the shore.
//   - The sun ("_LightDir", the way its light travels) glints on the rippled normal.
// Until the pictures exist (the first frame, a device that cannot render into textures) the
// surface is the material's colour with the ripples' shading and the sky's sheen.
//
// Material vectors (materials.json): _WaveScale (waves per unit, slope, speed, distortion),
// _Fresnel (reflection seen straight down, added towards grazing, power), _DeepColor (rgb,
// a: the depth it is reached at), _Foam (shore band width in units, foam strength, glint
// strength, glint sharpness).
precision highp float;

in vec4 vClip;
in vec3 vWorldPos;
in vec4 vTint;

uniform sampler2D _ReflectionTex;
uniform sampler2D _RefractionTex;
uniform float uHas_ReflectionTex;
uniform float uHas_RefractionTex;
uniform vec4 _LightDir;
uniform vec4 _WaveScale;
uniform vec4 _Fresnel;
uniform vec4 _DeepColor;
uniform vec4 _Foam;
uniform vec4 _RefractionDepth;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec3 uFog;  // start, end, on
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform float uTime;

out vec4 fragColor;

// The slope (d height / dx, d height / dz) of four waves crossing at p, the longest first.
vec2 waveSlope(vec2 p, float t) {
    const vec2 d0 = vec2(0.94, 0.34);
    const vec2 d1 = vec2(-0.57, 0.82);
    const vec2 d2 = vec2(0.22, -0.97);
    const vec2 d3 = vec2(-0.81, -0.59);
    vec2 s = d0 * cos(dot(d0, p) + t * 1.1);
    s += d1 * (0.8 * cos(dot(d1, p) * 1.37 + t * 1.3));
    s += d2 * (0.6 * cos(dot(d2, p) * 2.11 + t * 1.7));
    s += d3 * (0.45 * cos(dot(d3, p) * 3.07 + t * 2.3));
    return s;
}

void main() {
    vec2 p = vWorldPos.xz * _WaveScale.x;
    float t = uTime * _WaveScale.z;
    vec2 slope = waveSlope(p, t) * _WaveScale.y;
    vec3 n = normalize(vec3(-slope.x, 1.0, -slope.y));
    // The sun glints on the small ripples riding the waves: sparkles, not sheets of light.
    vec2 fine = slope + waveSlope(p * 7.3 + vec2(1.7, 0.3), t * 2.6) * (_WaveScale.y * 0.5);
    vec3 glintNormal = normalize(vec3(-fine.x, 1.0, -fine.y));
    vec3 toEye = normalize(uCameraPos - vWorldPos);

    vec2 screen = vClip.xy / vClip.w * 0.5 + 0.5;
    vec2 shift = n.xz * _WaveScale.w;

    // Below the surface. The ripples shift the picture less where the ground is near the
    // surface, or the shore would show the inside of the land that the clipping cut away.
    vec3 below = vTint.rgb;
    float depth = 1e4;
    bool hasDepth = false;
    if (uHas_RefractionTex > 0.5) {
        hasDepth = _RefractionDepth.x > 0.0;
        float nearDepth = texture(_RefractionTex, screen).a * _RefractionDepth.x;
        vec4 seen = texture(_RefractionTex, screen - shift * clamp(nearDepth, 0.0, 1.0));
        depth = hasDepth ? seen.a * _RefractionDepth.x : 1e4;
        float deep = clamp(depth / max(_DeepColor.a, 0.01), 0.0, 1.0);
        below = mix(seen.rgb * vTint.rgb, _DeepColor.rgb, deep * (2.0 - deep));
    }

    // Above the surface.
    vec3 above = mix(vTint.rgb, uAmbientSky, 0.6) * (0.9 + 0.5 * (n.x + n.z));
    if (uHas_ReflectionTex > 0.5) above = texture(_ReflectionTex, screen + shift).rgb;

    float facing = max(dot(n, toEye), 0.0);
    float fresnel = clamp(_Fresnel.x + _Fresnel.y * pow(1.0 - facing, max(_Fresnel.z, 1.0)),
                          0.0, 1.0);
    vec3 color = mix(below, above, fresnel);

    if (hasDepth) {
        float band = 1.0 - smoothstep(0.0, max(_Foam.x, 0.001), depth);
        // Broken up by the waves, so it reads as surf rather than a painted line.
        float surf = 0.6 + 0.4 * sin(dot(vWorldPos.xz, vec2(2.3, 1.7)) + uTime * 1.5 +
                                     slope.x * 6.0);
        color = mix(color, vec3(0.96, 0.98, 1.0), clamp(band * surf * _Foam.y, 0.0, 1.0));
    }

    if (dot(_LightDir.xyz, _LightDir.xyz) > 0.0) {
        vec3 h = normalize(toEye - normalize(_LightDir.xyz));
        float glint = pow(max(dot(glintNormal, h), 0.0), max(_Foam.w, 1.0));
        color += uLightColor * glint * _Foam.z;
    }

    float fog = clamp((distance(vWorldPos, uCameraPos) - uFog.x) / max(uFog.y - uFog.x, 0.001),
                      0.0, 1.0) * uFog.z;
    color = mix(color, uFogColor, fog);
    // With the refraction the surface stands for everything under it; without, it lets the
    // ground show through as its colour's alpha says.
    float alpha = uHas_RefractionTex > 0.5 ? 1.0 : vTint.a;
    fragColor = vec4(clamp(color, 0.0, 1.0), alpha);
}

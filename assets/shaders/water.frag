// Water: the reflection and the refraction, rippled, mixed by the viewing angle (steep views
// see into the water, grazing views see the sky in it), tinted by the material's colour, with
// a glint of the sun. Until the pictures exist (or on a device that cannot render them) the
// surface is its colour with the ripples' shading.
precision highp float;

in vec4 vClip;
in vec3 vWorldPos;
in vec4 vTint;
in float vFog;

uniform sampler2D _ReflectionTex;
uniform sampler2D _RefractionTex;
uniform float uHas_ReflectionTex;
uniform float uHas_RefractionTex;
uniform vec4 _LightDir;    // xyz: the way the light travels
uniform vec4 _WaveScale;   // x, y: ripple size; z, w: ripple speed
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform float uTime;

out vec4 fragColor;

void main() {
    vec2 scale = max(_WaveScale.xy, vec2(0.001));
    vec2 p = vWorldPos.xz * scale * 6.0;
    float t = uTime;
    vec2 speed = _WaveScale.zw * 20.0 + vec2(0.6, 0.45);
    vec2 ripple = vec2(sin(p.x * 3.1 + t * speed.x) + sin(p.y * 2.3 - t * speed.y * 1.3),
                       cos(p.y * 2.7 + t * speed.y) + cos(p.x * 1.9 + t * speed.x * 0.8));
    vec3 n = normalize(vec3(ripple.x * 0.08, 1.0, ripple.y * 0.08));

    vec2 screen = vClip.xy / vClip.w * 0.5 + 0.5;
    vec2 offset = ripple * 0.012;
    vec3 toEye = normalize(uCameraPos - vWorldPos);
    float fresnel = clamp(pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.75 + 0.25, 0.0, 1.0);

    vec3 base = vTint.rgb * (0.95 + 0.6 * n.x);
    vec3 reflection = mix(base, uAmbientSky, 0.55);
    vec3 refraction = base;
    if (uHas_ReflectionTex > 0.5) reflection = texture(_ReflectionTex, screen + offset).rgb;
    if (uHas_RefractionTex > 0.5)
        refraction = mix(texture(_RefractionTex, screen - offset).rgb, vTint.rgb, 0.45);
    vec3 color = mix(refraction, reflection, fresnel);

    vec3 l = normalize(-_LightDir.xyz);
    float glint = pow(max(dot(reflect(-l, n), toEye), 0.0), 90.0);
    color += uLightColor * glint * 0.6;
    color = mix(color, uFogColor, vFog);
    fragColor = vec4(clamp(color, 0.0, 1.0), vTint.a);
}

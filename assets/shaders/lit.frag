// Low-poly shading: a directional sun with a slightly wrapped falloff (faces turned away from
// it are not black), a hemisphere ambient (sky colour from above, ground colour from below),
// a faint rim so silhouettes read against the ground, and distance fog towards the horizon.
precision highp float;

in vec3 vWorldPos;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;

uniform vec4 uColor;         // the material's colour times the renderer's tint
uniform vec3 uLightDir;      // the way the sunlight travels, unit length
uniform vec3 uLightColor;    // colour times intensity
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec3 uFog;           // start, end, on (0 or 1)
uniform sampler2D uTexture;
uniform float uHasTexture;
uniform float uUnlit;

out vec4 fragColor;

void main() {
    vec4 base = vColor * uColor;
    if (uHasTexture > 0.5) base *= texture(uTexture, vUv);

    vec3 color = base.rgb;
    if (uUnlit < 0.5) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        float facing = dot(n, -uLightDir);
        float diffuse = clamp(facing * 0.8 + 0.2, 0.0, 1.0);
        vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
        vec3 toEye = normalize(uCameraPos - vWorldPos);
        float rim = pow(1.0 - clamp(dot(n, toEye), 0.0, 1.0), 3.0) * 0.15;
        color = base.rgb * (ambient * 0.55 + uLightColor * diffuse * 0.75) + rim * uAmbientSky;
    }

    float dist = distance(vWorldPos, uCameraPos);
    float fog = clamp((dist - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0) * uFog.z;
    color = mix(color, uFogColor, fog);
    fragColor = vec4(clamp(color, 0.0, 1.0), base.a);
}

// Meshes with vertex colours, lit by the sun and the sky.
//
// Low-poly models are flat faces or gently smoothed ones, so light computed per vertex looks
// the same as per pixel; doing it here keeps the pixel work of a phone-sized screen (and of
// a software rasteriser) to one multiply. The shading:
//   - a directional sun with a slightly wrapped falloff, so faces turned away are not black;
//   - a hemisphere ambient: the sky's colour from above, the ground's from below;
//   - a faint rim towards the sky colour, so silhouettes read against the ground;
//   - distance fog towards the horizon colour.
precision highp float;

in vec3 aPosition;
in vec3 aNormal;
in vec4 aColor;
in vec2 aUv;
// Per instance: every renderer of one model and material is drawn in one call.
in mat4 aModel;
in mat3 aNormalMatrix;
in vec4 aTint;               // the material's colour times the renderer's tint

uniform mat4 uViewProj;
uniform vec4 uUvRect;        // where the texture's picture lies: offset, size
uniform vec3 uLightDir;      // the way the sunlight travels, unit length
uniform vec3 uLightColor;    // colour times intensity
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPos;
uniform vec3 uFog;           // start, end, on (0 or 1)
uniform float uUnlit;
uniform vec4 uAlphaPlane;    // a world plane (unit normal); see uAlphaRange in lit.frag

out vec4 vColor;   // lit colour, alpha
out vec2 vUv;
out float vFog;
out float vBehindPlane;  // how far the point lies on the negative side of uAlphaPlane

void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vec4 base = aColor * aTint;
    vec3 color = base.rgb;
    if (uUnlit < 0.5) {
        vec3 n = normalize(aNormalMatrix * aNormal);
        float facing = dot(n, -uLightDir);
        float diffuse = clamp(facing * 0.8 + 0.2, 0.0, 1.0);
        vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
        vec3 toEye = normalize(uCameraPos - world.xyz);
        float edge = 1.0 - clamp(abs(dot(n, toEye)), 0.0, 1.0);
        float rim = edge * edge * edge * 0.15;
        color = base.rgb * (ambient * 0.55 + uLightColor * diffuse * 0.75) + rim * uAmbientSky;
    }
    float dist = distance(world.xyz, uCameraPos);
    vFog = clamp((dist - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0) * uFog.z;
    vColor = vec4(clamp(color, 0.0, 1.0), base.a);
    vUv = uUvRect.xy + aUv * uUvRect.zw;
    vBehindPlane = -(dot(uAlphaPlane.xyz, world.xyz) + uAlphaPlane.w);
    gl_Position = uViewProj * world;
}

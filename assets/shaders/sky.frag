// The sky: a gradient from the horizon colour up to the zenith colour, a soft glow around the
// sun, and below the horizon the horizon colour again (the fog hides the seam).
precision highp float;

in vec3 vDirection;

uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uLightDir;
uniform vec3 uLightColor;

out vec4 fragColor;

void main() {
    vec3 d = normalize(vDirection);
    float up = clamp(d.y, 0.0, 1.0);
    vec3 color = mix(uSkyHorizon, uSkyTop, pow(up, 0.6));
    float sun = max(dot(d, -uLightDir), 0.0);
    color += uLightColor * (pow(sun, 64.0) * 0.5 + pow(sun, 8.0) * 0.12);
    fragColor = vec4(clamp(color, 0.0, 1.0), 1.0);
}

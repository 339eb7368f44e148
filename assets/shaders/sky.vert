// One triangle that covers the view, at the far plane: drawn after the opaque meshes with the
// depth test on, it costs only the pixels where nothing stands.
precision highp float;

in vec3 aPosition;

uniform mat4 uInverseViewProj;

out vec3 vDirection;

void main() {
    vec4 far = uInverseViewProj * vec4(aPosition.xy, 1.0, 1.0);
    vec4 near = uInverseViewProj * vec4(aPosition.xy, -1.0, 1.0);
    vDirection = far.xyz / far.w - near.xyz / near.w;
    gl_Position = vec4(aPosition.xy, 1.0, 1.0);
}

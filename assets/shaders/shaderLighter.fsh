// Highlighted image: texture times vertex colour lifted part of the way toward white.
// With premultiplied alpha white is (a, a, a), so colour stays at or below alpha.
#ifdef GL_ES
precision mediump float;
#endif

varying vec4 v_fragmentColor;
varying vec2 v_texCoord;

uniform sampler2D u_texture;

const float kLift = 0.35;

void main() {
    vec4 c = texture2D(u_texture, v_texCoord) * v_fragmentColor;
    gl_FragColor = vec4(c.rgb + (vec3(c.a) - c.rgb) * kLift, c.a);
}

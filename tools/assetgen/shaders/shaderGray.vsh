// Shared vertex shader of the image programs: position through the model-view-projection
// matrix, vertex colour and texture coordinate passed on. Attribute slots: a_position 0,
// a_color 1, a_texCoord 2.
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;

uniform mat4 u_mvpMatrix;
// The picture's share of its texture (padded storage), set per texture.
uniform vec2 u_texCoordScale;

#ifdef GL_ES
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
#else
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
#endif

void main() {
    gl_Position = u_mvpMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord * u_texCoordScale;
}

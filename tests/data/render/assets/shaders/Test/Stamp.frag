in vec2 v_UV;
uniform sampler2D _FootShape;
uniform float _Strength;
void main() {
  fragColor = texture(_FootShape, v_UV) * _Strength;
}

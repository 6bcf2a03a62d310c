// Stamps add up, so where a racer lingers or several cross the trail runs deeper; the
// ground reads the red channel (clamped) as the depth of the trail.
in vec2 v_UV;
uniform sampler2D _FootShape;
uniform float _Strength;
void main() {
  float shape = texture(_FootShape, v_UV).a;
  fragColor = vec4(vec3(shape * _Strength), shape * _Strength);
}

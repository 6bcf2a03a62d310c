// Fresh snow, pressed down and shaded blue-grey where the trail texture says a racer
// went. The stamps are laid with the texture running against the world's x and z, so
// it is read mirrored in both.
in vec3 v_Normal;
in vec2 v_UV;
uniform vec4 _Color;
uniform vec4 _TrailColor;
uniform sampler2D _PathTex;
uniform float _TrailDepth;
void main() {
  float trail = clamp(texture(_PathTex, vec2(1.0) - v_UV).r, 0.0, 1.0) * _TrailDepth;
  vec3 albedo = mix(_Color.rgb, _TrailColor.rgb, trail);
  float diffuse = max(dot(normalize(v_Normal), -u_LightDir), 0.0);
  fragColor = vec4(albedo * (u_Ambient.rgb + (1.0 - u_Ambient.rgb) * u_LightColor.rgb * diffuse), 1.0);
}

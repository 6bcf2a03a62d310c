// Fresh snow, pressed down and shaded blue where the trail texture says a racer went.
// The stamps are laid with the texture running against the world's x and z, so it is
// read mirrored in both (the vertex stage flips the UVs). A faint grain in world space
// (a tiling noise texture, 8 noise units per repeat) keeps the white from looking flat,
// so that moving over it reads.
in vec3 v_Light;
in vec2 v_UV;
in vec2 v_GrainAt;
in vec3 v_World;
uniform vec4 _Color;
uniform vec4 _TrailColor;
uniform sampler2D _PathTex;
uniform float _TrailDepth;
uniform float _NoiseStrength;
uniform sampler2D _GrainTex;

void main() {
  float trail = clamp(texture(_PathTex, v_UV).r, 0.0, 1.0) * _TrailDepth;
  float grain = texture(_GrainTex, fract(v_GrainAt)).r;
  vec3 albedo = _Color.rgb * (1.0 - _NoiseStrength * 0.5 + _NoiseStrength * grain);
  albedo = mix(albedo, _TrailColor.rgb, trail);
  fragColor = vec4(fl_Fog(albedo * v_Light, v_World), 1.0);
}

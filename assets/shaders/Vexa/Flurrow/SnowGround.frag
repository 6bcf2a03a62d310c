// Fresh snow, pressed down and shaded blue where the trail texture says a racer went.
// The stamps are laid with the texture running against the world's x and z, so it is
// read mirrored in both. A faint grain in world space (a tiling noise texture, 8 noise
// units per repeat) keeps the white from looking flat, so that moving over it reads.
in vec3 v_Normal;
in vec2 v_UV;
in vec3 v_World;
uniform vec4 _Color;
uniform vec4 _TrailColor;
uniform sampler2D _PathTex;
uniform float _TrailDepth;
uniform float _NoiseScale;
uniform float _NoiseStrength;
uniform sampler2D _GrainTex;

void main() {
  float trail = clamp(texture(_PathTex, vec2(1.0) - v_UV).r, 0.0, 1.0) * _TrailDepth;
  float grain = texture(_GrainTex, fract(v_World.xz * (_NoiseScale / 8.0))).r;
  vec3 albedo = _Color.rgb * (1.0 - _NoiseStrength * 0.5 + _NoiseStrength * grain);
  albedo = mix(albedo, _TrailColor.rgb, trail);
  vec3 n = normalize(v_Normal);
  float diffuse = max(dot(n, -u_LightDir), 0.0);
  vec3 ambient = fl_Ambient(n);
  vec3 lit = albedo * (ambient + (1.0 - ambient) * u_LightColor.rgb * diffuse);
  fragColor = vec4(fl_Fog(lit, v_World), 1.0);
}

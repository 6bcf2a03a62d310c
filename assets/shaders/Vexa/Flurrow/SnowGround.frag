// Fresh snow, pressed down and shaded blue where the trail texture says a racer went.
// The stamps are laid with the texture running against the world's x and z, so it is
// read mirrored in both. A faint noise in world space (two octaves of value noise)
// keeps the white from looking flat, so that moving over it reads.
in vec3 v_Normal;
in vec2 v_UV;
in vec3 v_World;
uniform vec4 _Color;
uniform vec4 _TrailColor;
uniform sampler2D _PathTex;
uniform float _TrailDepth;
uniform float _NoiseScale;
uniform float _NoiseStrength;

float hash(vec2 p) {
  p = fract(p * vec2(0.1031, 0.1030));
  p += dot(p, p.yx + 33.33);
  return fract((p.x + p.y) * p.x);
}

float valueNoise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), f.x), mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0)), f.x), f.y);
}

void main() {
  float trail = clamp(texture(_PathTex, vec2(1.0) - v_UV).r, 0.0, 1.0) * _TrailDepth;
  vec2 q = v_World.xz * _NoiseScale;
  float grain = valueNoise(q) * 0.65 + valueNoise(q * 3.7 + 17.0) * 0.35;
  vec3 albedo = _Color.rgb * (1.0 - _NoiseStrength * 0.5 + _NoiseStrength * grain);
  albedo = mix(albedo, _TrailColor.rgb, trail);
  vec3 n = normalize(v_Normal);
  float diffuse = max(dot(n, -u_LightDir), 0.0);
  vec3 ambient = fl_Ambient(n);
  vec3 lit = albedo * (ambient + (1.0 - ambient) * u_LightColor.rgb * diffuse);
  fragColor = vec4(fl_Fog(lit, v_World), 1.0);
}

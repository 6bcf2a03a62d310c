// Packed snow walls: bluer and darker towards the snow at their foot (_Ground), pale
// towards the top (_Top), with faint layers of packed snow across the face, a bluish
// lip just under the top and a bright rim of fresh snow along it. The top itself is
// fresh snow. Grain from the tiling noise texture, read across the face in world space,
// keeps a long wall from looking like one flat slab and lets motion past it read.
in vec3 v_Normal;
in vec3 v_World;
uniform vec4 _Color;
uniform vec4 _BaseColor;
uniform vec4 _RimColor;
uniform vec4 _LipColor;
uniform float _Ground;
uniform float _Top;
uniform float _Layers;
uniform float _NoiseScale;
uniform float _NoiseStrength;
uniform sampler2D _GrainTex;

void main() {
  vec3 n = normalize(v_Normal);
  float up = clamp(n.y, 0.0, 1.0);
  // Along the face: x on walls across the track, z on walls along it.
  float along = abs(n.x) > abs(n.z) ? v_World.z : v_World.x;
  float k = _NoiseScale / 8.0;
  // Grain across the face, or across the snow on top.
  vec2 grainAt = up > 0.5 ? v_World.xz : vec2(along, v_World.y * 2.5);
  float grain = texture(_GrainTex, fract(grainAt * k)).r;
  float coarse = texture(_GrainTex, fract(vec2(along * 0.23, v_World.y * 0.4) * k + 0.37)).r;
  float h = clamp((v_World.y - _Ground) / max(_Top - _Ground, 1e-3), 0.0, 1.0);

  // The face: a soft blue foot fading up into white, wavy layers, then lip and rim.
  vec3 face = mix(_BaseColor.rgb, _Color.rgb, smoothstep(0.0, 0.85, h + (coarse - 0.5) * 0.25));
  float wave = (coarse - 0.5) * 0.6;
  float layer = fract(h * _Layers + wave);
  face *= 1.0 - 0.06 * smoothstep(0.75, 1.0, layer);
  float lip = smoothstep(0.72, 0.86, h) * (1.0 - smoothstep(0.88, 0.95, h));
  face = mix(face, _LipColor.rgb, lip * 0.75);
  face = mix(face, _RimColor.rgb, smoothstep(0.93, 0.99, h));
  face *= 1.0 - _NoiseStrength * 0.5 + _NoiseStrength * grain;

  vec3 top = _Color.rgb * (1.0 - _NoiseStrength * 0.25 + _NoiseStrength * 0.5 * grain);
  vec3 albedo = mix(face, top, smoothstep(0.5, 0.9, up));

  float diffuse = max(dot(n, -u_LightDir), 0.0);
  vec3 ambient = fl_Ambient(n);
  vec3 lit = albedo * (ambient + (1.0 - ambient) * u_LightColor.rgb * diffuse);
  fragColor = vec4(fl_Fog(lit, v_World), 1.0);
}

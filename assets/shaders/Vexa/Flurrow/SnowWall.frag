// Packed snow walls: bluer and darker towards the snow at their foot (_Ground), pale
// towards the top (_Top), with faint layers of packed snow across the face, a bluish
// lip just under the top and a bright rim of fresh snow along it. The top itself is
// fresh snow. Grain from the tiling noise texture, read across the face in world space,
// keeps a long wall from looking like one flat slab and lets motion past it read.
in vec3 v_World;
in vec3 v_Light;
in float v_TopMix;
in float v_Height;
in vec2 v_GrainAt;
in vec2 v_CoarseAt;
uniform vec4 _Color;
uniform vec4 _BaseColor;
uniform vec4 _RimColor;
uniform vec4 _LipColor;
uniform float _Layers;
uniform float _NoiseStrength;
uniform sampler2D _GrainTex;

void main() {
  float grain = texture(_GrainTex, fract(v_GrainAt)).r;
  float coarse = texture(_GrainTex, fract(v_CoarseAt)).r;
  float h = clamp(v_Height, 0.0, 1.0);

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
  vec3 albedo = mix(face, top, v_TopMix);
  fragColor = vec4(fl_Fog(albedo * v_Light, v_World), 1.0);
}

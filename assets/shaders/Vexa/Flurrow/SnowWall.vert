// A wall of packed snow around a ground: shaded in world space, so every wall of any
// size shares one material and one look. The walls are flat faces, so what depends on
// the normal alone (the light, which way the face runs, how much of it is top) is the
// same over a whole face and is worked out here, once per vertex; the software
// renderer shades every pixel on the CPU. The height up the face and the grain's
// coordinates are linear over a face, so they interpolate exactly.
out vec3 v_World;
out vec3 v_Light;
out float v_TopMix;
out float v_Height;
out vec2 v_GrainAt;
out vec2 v_CoarseAt;
uniform float _Ground;
uniform float _Top;
uniform float _NoiseScale;
void main() {
  vec3 n = normalize(mat3(u_Model) * a_Normal);
  v_World = (u_Model * vec4(a_Position, 1.0)).xyz;
  float up = clamp(n.y, 0.0, 1.0);
  v_TopMix = smoothstep(0.5, 0.9, up);
  // Along the face: x on walls across the track, z on walls along it.
  float along = abs(n.x) > abs(n.z) ? v_World.z : v_World.x;
  float k = _NoiseScale / 8.0;
  // Grain across the face, or across the snow on top.
  v_GrainAt = (up > 0.5 ? v_World.xz : vec2(along, v_World.y * 2.5)) * k;
  v_CoarseAt = vec2(along * 0.23, v_World.y * 0.4) * k + 0.37;
  v_Height = (v_World.y - _Ground) / max(_Top - _Ground, 1e-3);
  v_Light = fl_Light(n);
  gl_Position = u_MVP * vec4(a_Position, 1.0);
}

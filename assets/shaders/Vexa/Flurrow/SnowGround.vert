// The snow mesh of a ground: the trail texture covers the mesh's own UV square. A
// ground is flat, so its light is the same all over and is worked out per vertex; the
// software renderer shades every pixel on the CPU.
out vec3 v_Light;
out vec2 v_UV;
out vec2 v_GrainAt;
out vec3 v_World;
uniform float _NoiseScale;
void main() {
  vec3 n = normalize(mat3(u_Model) * a_Normal);
  v_UV = vec2(1.0) - a_UV;
  v_World = (u_Model * vec4(a_Position, 1.0)).xyz;
  v_GrainAt = v_World.xz * (_NoiseScale / 8.0);
  v_Light = fl_Light(n);
  gl_Position = u_MVP * vec4(a_Position, 1.0);
}

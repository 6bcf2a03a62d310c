// The snow mesh of a ground: the trail texture covers the mesh's own UV square.
out vec3 v_Normal;
out vec2 v_UV;
out vec3 v_World;
void main() {
  v_Normal = mat3(u_Model) * a_Normal;
  v_UV = a_UV;
  v_World = (u_Model * vec4(a_Position, 1.0)).xyz;
  gl_Position = u_MVP * vec4(a_Position, 1.0);
}

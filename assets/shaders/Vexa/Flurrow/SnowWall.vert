// A wall of packed snow around a ground: shaded in world space, so every wall of any
// size shares one material and one look.
out vec3 v_Normal;
out vec3 v_World;
void main() {
  v_Normal = mat3(u_Model) * a_Normal;
  v_World = (u_Model * vec4(a_Position, 1.0)).xyz;
  gl_Position = u_MVP * vec4(a_Position, 1.0);
}

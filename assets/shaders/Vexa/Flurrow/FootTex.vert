// A stamp quad in the trail texture's unit square.
out vec2 v_UV;
void main() {
  v_UV = a_UV;
  gl_Position = u_MVP * vec4(a_Position, 1.0);
}

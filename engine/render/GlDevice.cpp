/*
 * Turns engine shaders, textures and meshes into GL objects when a draw first needs them and
 * issues the draws. DrawMesh and DrawVertices both get a program from GetProgram, set the
 * fixed-function state with ApplyState, then let Apply fill each uniform by name and bind textures
 * through TextureId and GetTexture. Version numbers stored beside the GL objects tell when a
 * texture or mesh must be uploaded again. SetTarget picks the framebuffer that later clears and
 * draws go to, and BeginFrame must supply the window size before the window is targeted or read.
 */
#include "engine/render/GlDevice.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

namespace engine {

namespace {

// Put before each vertex shader, so the attribute locations here must match the pointers set in
// the constructor and DrawMesh. u_LightDir points the way the light travels, hence the minus sign.
// fl_Light adds light only into the room ambient leaves: ambient 0.2 with a white light head-on
// gives 0.2 + 0.8 = 1.0. The mediump marks match the fragment default, since a uniform used by
// both stages must have the same precision or linking fails. The closing line directive makes
// error messages count from the shader's own first line.
const char* kVertexPrelude = R"(#version 300 es
precision highp float;
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec4 a_Color;
uniform mat4 u_MVP;
uniform mat4 u_Model;
uniform mat4 u_ViewProj;
uniform mediump vec3 u_LightDir;
uniform mediump vec4 u_LightColor;
uniform mediump vec4 u_AmbientSky;
uniform mediump vec4 u_AmbientGround;
uniform highp vec3 u_CameraPos;
vec3 fl_Ambient(vec3 n) { return mix(u_AmbientGround.rgb, u_AmbientSky.rgb, n.y * 0.5 + 0.5); }
vec3 fl_Light(vec3 n) {
  vec3 ambient = fl_Ambient(n);
  return ambient + (1.0 - ambient) * u_LightColor.rgb * max(dot(n, -u_LightDir), 0.0);
}
#line 1
)";

// The fog factor is a clamped linear ramp, smoothed by f * f * (3 - 2f) and scaled by the fog
// colour's alpha: a ramp value of 0.25 becomes 0.15625, and alpha 0 means no fog. u_CameraPos
// stays highp because world distances need more range than mediump promises.
const char* kFragmentPrelude = R"(#version 300 es
precision mediump float;
out vec4 fragColor;
uniform vec3 u_LightDir;
uniform vec4 u_LightColor;
uniform vec4 u_Ambient;
uniform vec4 u_AmbientSky;
uniform vec4 u_AmbientGround;
uniform vec4 u_FogColor;
uniform vec2 u_FogRange;
uniform vec2 u_FogScale;
uniform highp vec3 u_CameraPos;
vec3 fl_Ambient(vec3 n) { return mix(u_AmbientGround.rgb, u_AmbientSky.rgb, n.y * 0.5 + 0.5); }
vec3 fl_FogAtDistance(vec3 c, float d) {
  float f = clamp(d * u_FogScale.x + u_FogScale.y, 0.0, 1.0);
  return mix(c, u_FogColor.rgb, f * f * (3.0 - 2.0 * f) * u_FogColor.a);
}
vec3 fl_Fog(vec3 c, vec3 worldPos) { return fl_FogAtDistance(c, distance(worldPos, u_CameraPos)); }
#line 1
)";

// Returns 0 with the driver's message in `log` on failure, and leaves `log` alone on success. The
// caller owns the returned shader object.
unsigned Compile(GLenum type, const std::string& source, std::string& log) {
  GLuint s = glCreateShader(type);
  const char* src = source.c_str();
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char buf[2048];
    glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
    log = buf;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

// Needs a current GL context. The vertex array remembers the buffer and attribute layout, so
// DrawVertices only has to bind it and refill the buffer. Attribute 1 stays disabled because
// ImmVertex supplies no normal to it.
GlDevice::GlDevice() {
  glGenVertexArrays(1, &streamVao_);
  glGenBuffers(1, &streamVbo_);
  glBindVertexArray(streamVao_);
  glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
  glEnableVertexAttribArray(0);
  // With a buffer bound, the last argument is a byte offset into it, not an address.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ImmVertex), (void*)offsetof(ImmVertex, position));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(ImmVertex), (void*)offsetof(ImmVertex, uv));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(ImmVertex), (void*)offsetof(ImmVertex, color));
  glBindVertexArray(0);
  const uint8_t black[4] = {0, 0, 0, 0};
  glGenTextures(1, &black_);
  glBindTexture(GL_TEXTURE_2D, black_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, black);
  // The default minifying filter expects mipmaps, and this texture has one level, so it would be
  // incomplete without this.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  Log::Info("renderer: {} ({})", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
            reinterpret_cast<const char*>(glGetString(GL_VERSION)));
}

// The GL context must still be current here.
GlDevice::~GlDevice() {
  for (auto& [h, p] : programs_)
    if (p.id) glDeleteProgram(p.id);
  // An entry can hold id 0 when its render texture was looked up before it was created; GL ignores
  // deleting name 0.
  for (auto& [h, t] : textures_) {
    glDeleteTextures(1, &t.id);
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  }
  for (auto& [h, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  glDeleteVertexArrays(1, &streamVao_);
  glDeleteBuffers(1, &streamVbo_);
  glDeleteTextures(1, &black_);
}

// The handle does not say which kind of object it belongs to, so all three maps are searched.
// Erasing a program also drops its failed mark, so using the shader again compiles it again.
void GlDevice::Forget(uint32_t handle) {
  if (auto it = programs_.find(handle); it != programs_.end()) {
    if (it->second.id) glDeleteProgram(it->second.id);
    programs_.erase(it);
  }
  if (auto it = textures_.find(handle); it != textures_.end()) {
    glDeleteTextures(1, &it->second.id);
    if (it->second.fbo) glDeleteFramebuffers(1, &it->second.fbo);
    if (it->second.depth) glDeleteRenderbuffers(1, &it->second.depth);
    textures_.erase(it);
  }
  if (auto it = meshes_.find(handle); it != meshes_.end()) {
    glDeleteVertexArrays(1, &it->second.vao);
    glDeleteBuffers(1, &it->second.vbo);
    glDeleteBuffers(1, &it->second.ibo);
    meshes_.erase(it);
  }
}

// Only stores the size; the viewport changes at the next SetTarget.
void GlDevice::BeginFrame(int width, int height) {
  windowWidth_ = width;
  windowHeight_ = height;
  stats_.Reset();
}

// An entry is new (no id, not failed), ready or failed. Failure is remembered so that a broken
// shader is compiled and logged once and not on every draw; callers get null and skip the draw.
GlDevice::Program* GlDevice::GetProgram(Shader& shader) {
  Program& p = programs_[shader.GpuHandle()];
  if (p.id || p.failed) return p.failed ? nullptr : &p;
  std::string log;
  unsigned vs = Compile(GL_VERTEX_SHADER, kVertexPrelude + shader.VertexSource(), log);
  // Skipped when the vertex shader failed, so the log keeps that first error.
  unsigned fs = vs ? Compile(GL_FRAGMENT_SHADER, kFragmentPrelude + shader.FragmentSource(), log) : 0;
  if (vs && fs) {
    p.id = glCreateProgram();
    glAttachShader(p.id, vs);
    glAttachShader(p.id, fs);
    glLinkProgram(p.id);
    GLint ok = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
      char buf[2048];
      glGetProgramInfoLog(p.id, sizeof buf, nullptr, buf);
      log = buf;
      glDeleteProgram(p.id);
      p.id = 0;
    }
  }
  // A linked program does not need its shader objects afterwards; while attached they are only
  // marked, and they go away with the program.
  if (vs) glDeleteShader(vs);
  if (fs) glDeleteShader(fs);
  if (!p.id) {
    p.failed = true;
    shader.MarkUnsupported();
    Log::Error("shader '{}' does not compile: {}", shader.Name(), log);
    return nullptr;
  }
  GLint count = 0;
  glGetProgramiv(p.id, GL_ACTIVE_UNIFORMS, &count);
  // glUniform1i below writes to the program in use, so it must be bound first.
  glUseProgram(p.id);
  int unit = 0;
  for (GLint i = 0; i < count; ++i) {
    char name[128];
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(p.id, GLuint(i), sizeof name, nullptr, &size, &type, name);
    Uniform u{name, glGetUniformLocation(p.id, name), type, -1};
    // Samplers get texture units in the order they are listed, counting samplers only: sampler,
    // vec4, sampler gives units 0 and 1. The assignment is stored in the program, so Apply only
    // has to bind textures to those units.
    if (type == GL_SAMPLER_2D) {
      u.unit = unit++;
      glUniform1i(u.location, u.unit);
    }
    p.uniforms.push_back(std::move(u));
  }
  return &p;
}

// Returns the GL texture, uploading it when it is new or its version has moved on. An upload
// leaves the texture bound on whichever unit is active. Null means a render texture that is not
// created; TextureId then uses a fallback and SetTarget uses the window.
GlDevice::Tex* GlDevice::GetTexture(const Texture& texture) {
  Tex& t = textures_[texture.GpuHandle()];
  auto* rt = dynamic_cast<const RenderTexture*>(&texture);
  if (rt && !rt->IsCreated()) return nullptr;
  if (t.id && t.version == texture.Version()) return &t;
  bool fresh = !t.id;
  if (fresh) glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  GLint filter = texture.filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
  GLint wrap = texture.wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  if (auto* t2 = dynamic_cast<const Texture2D*>(&texture)) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // An unchanged size reuses the existing storage; a new texture or a new size allocates it.
    if (!fresh && t.width == t2->Width() && t.height == t2->Height())
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t2->Width(), t2->Height(), GL_RGBA, GL_UNSIGNED_BYTE,
                      t2->Pixels().data());
    else
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t2->Width(), t2->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   t2->Pixels().data());
    t.width = t2->Width();
    t.height = t2->Height();
    // The GPU holds them now; a texture read from a file can read them again if asked.
    t2->ReleasePixels();
  } else if (rt && fresh) {
    // Null data reserves storage without filling it; the clear below gives it defined contents.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rt->Width(), rt->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    t.width = rt->Width();
    t.height = rt->Height();
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.id, 0);
    // 0 bits gives no depth buffer, 1 to 16 gives a 16-bit one and more gives 24 bits, so a
    // request for 32 also gets 24.
    if (rt->DepthBits() > 0) {
      glGenRenderbuffers(1, &t.depth);
      glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
      glRenderbufferStorage(GL_RENDERBUFFER, rt->DepthBits() > 16 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16,
                            rt->Width(), rt->Height());
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      Log::Error("render texture '{}' ({}x{}) is not usable as a target", rt->Name(), rt->Width(), rt->Height());
    // Start transparent, not with whatever the memory held.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  t.version = texture.Version();
  return &t;
}

// Tries the texture itself, then the named fallback. Every name other than "black" means white.
// The black texel also has alpha 0.
unsigned GlDevice::TextureId(const Texture* texture, const std::string& fallback) {
  if (texture)
    if (Tex* t = GetTexture(*texture)) return t->id;
  if (fallback == "black") return black_;
  Tex* white = GetTexture(*Texture2D::White());
  return white ? white->id : black_;
}

void GlDevice::SetTarget(RenderTexture* target) {
  ++stats_.targetSwitches;
  if (target)
    if (Tex* t = GetTexture(*target); t && t->fbo) {
      // Bound after GetTexture returns, because creating a render texture on first use leaves the
      // window's framebuffer bound.
      glBindFramebuffer(GL_FRAMEBUFFER, t->fbo);
      glViewport(0, 0, t->width, t->height);
      return;
    }
  // Reached for a null target and also for a render texture that is not created.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, windowWidth_, windowHeight_);
}

void GlDevice::Clear(bool clearDepth, bool clearColor, const Color& c) {
  GLbitfield mask = 0;
  if (clearColor) {
    // glClear obeys the write masks and the scissor. After a draw with zWrite off, for example,
    // the depth mask is still off and the depth buffer would stay uncleared without the matching
    // line below.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(c.r, c.g, c.b, c.a);
    mask |= GL_COLOR_BUFFER_BIT;
  }
  if (clearDepth) {
    glDepthMask(GL_TRUE);
    glClearDepthf(1.0f);
    mask |= GL_DEPTH_BUFFER_BIT;
  }
  glDisable(GL_SCISSOR_TEST);
  if (mask) glClear(mask);
}

// Compiles the shader if this is its first use, so the cost and any error come here and not at the
// draw.
bool GlDevice::PreparePass(const Material& material) {
  Shader* s = material.GetShader();
  return s && GetProgram(*s);
}

// Sets every state it manages on each call, so a draw does not inherit blending, culling or depth
// settings from the one before.
void GlDevice::ApplyState(const RenderState& st, bool invertCulling) {
  if (st.blend == BlendMode::Off) {
    glDisable(GL_BLEND);
  } else {
    glEnable(GL_BLEND);
    // Alpha gets its own source factor so that coverage adds up properly in a transparent target:
    // alpha 0.5 over 0 stores 0.5, where the colour factors would store 0.25. Over an opaque
    // target it stays 0.5 + 0.5 = 1. The other blend mode adds the colour weighted by source
    // alpha.
    if (st.blend == BlendMode::Alpha)
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    else
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  }
  if (st.cull == CullMode::Off) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    glCullFace(st.cull == CullMode::Back ? GL_BACK : GL_FRONT);
  }
  // Mirroring reverses the winding of triangles, so the front side is then the clockwise one.
  glFrontFace(invertCulling ? GL_CW : GL_CCW);
  if (st.zTest) {
    glEnable(GL_DEPTH_TEST);
    // Equal depth passes, so the same surface can be drawn again over itself.
    glDepthFunc(GL_LEQUAL);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  // GL writes no depth while the depth test is disabled, so zWrite has an effect only together
  // with zTest.
  glDepthMask(st.zWrite ? GL_TRUE : GL_FALSE);
}

// Fills the program's active uniforms. Names starting with "u_" belong to the engine and are never
// looked up in the material; the rest are material properties. A null `lighting` selects values
// that make the prelude's lighting and fog neutral.
void GlDevice::Apply(const Material& material, const Program& program, const Texture* mainOverride,
                     const Matrix4x4& mvp, const Matrix4x4& model, const Matrix4x4& viewProjection,
                     const SceneLighting* lighting) {
  glUseProgram(program.id);
  Shader* shader = material.GetShader();
  for (const Uniform& u : program.uniforms) {
    const std::string& n = u.name;
    if (n[0] == 'u' && n[1] == '_') {
      if (n == "u_MVP")
        glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(mvp));
      else if (n == "u_Model")
        glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(model));
      else if (n == "u_ViewProj")
        glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(viewProjection));
      else if (lighting && n == "u_LightDir") {
        Vector3 d = glm::normalize(lighting->direction);
        glUniform3f(u.location, d.x, d.y, d.z);
      } else if (lighting && n == "u_LightColor") {
        glUniform4f(u.location, lighting->color.r, lighting->color.g, lighting->color.b, 1);
      } else if (lighting && n == "u_Ambient") {
        glUniform4f(u.location, lighting->ambient.r, lighting->ambient.g, lighting->ambient.b, 1);
      } else if (lighting && (n == "u_AmbientSky" || n == "u_AmbientGround" || n == "u_FogColor")) {
        const Color& c = n == "u_AmbientSky"      ? lighting->ambientSky
                         : n == "u_AmbientGround" ? lighting->ambientGround
                                                  : lighting->fogColor;
        glUniform4f(u.location, c.r, c.g, c.b, c.a);
      } else if (lighting && n == "u_FogRange") {
        glUniform2f(u.location, lighting->fogStart, lighting->fogEnd);
      } else if (n == "u_FogScale") {
        // The fog's ramp as a scale and an offset of the distance: no division per pixel.
        const float start = lighting ? lighting->fogStart : 0.0f, end = lighting ? lighting->fogEnd : 1.0f;
        // Fog from 10 to 50 gives scale 0.025 and offset -0.25, so distance 30 maps to 0.5. The
        // floor on the length keeps equal or reversed ends from dividing by zero or flipping the
        // ramp; the scale is then 1000, nearly a hard step.
        const float scale = 1.0f / std::max(end - start, 1e-3f);
        glUniform2f(u.location, scale, -start * scale);
      } else if (lighting && n == "u_CameraPos") {
        glUniform3f(u.location, lighting->cameraPosition.x, lighting->cameraPosition.y, lighting->cameraPosition.z);
      } else if (!lighting && (n == "u_AmbientSky" || n == "u_AmbientGround")) {
        // White ambient together with the black light below makes fl_Light return 1, leaving
        // colours unchanged.
        glUniform4f(u.location, 1, 1, 1, 1);
      } else if (!lighting && n == "u_FogColor") {
        // Alpha 0 cancels the fog at any distance, so it does not matter that u_CameraPos is not
        // written in this case.
        glUniform4f(u.location, 1, 1, 1, 0);
      } else if (!lighting && n == "u_LightDir") {
        glUniform3f(u.location, 0, 0, 1);
      } else if (!lighting && (n == "u_LightColor" || n == "u_Ambient")) {
        glUniform4f(u.location, n == "u_Ambient" ? 1.0f : 0.0f, n == "u_Ambient" ? 1.0f : 0.0f,
                    n == "u_Ambient" ? 1.0f : 0.0f, 1);
      }
      continue;
    }
    const Material::Value* v = material.Lookup(n);
    const ShaderProperty* decl = shader ? shader->FindProperty(n) : nullptr;
    if (u.type == GL_SAMPLER_2D) {
      // The override replaces only _MainTex. A material entry whose texture is gone yields null,
      // and the fallback named by the shader's property is used.
      const Texture* tex = (mainOverride && n == "_MainTex") ? mainOverride : v ? v->texture.Get() : nullptr;
      // The unit is chosen before TextureId runs, since an upload inside it binds on the active
      // unit. The bind that follows then settles what this sampler reads.
      glActiveTexture(GL_TEXTURE0 + u.unit);
      glBindTexture(GL_TEXTURE_2D, TextureId(tex, decl ? decl->defaultTexture : "white"));
      continue;
    }
    // The material's value wins, then the shader's declared default, then all ones for _Color and
    // zeros for anything else.
    Vector4 x = v ? v->v : decl ? decl->value : Vector4(n == "_Color" ? 1.0f : 0.0f);
    switch (u.type) {
      case GL_FLOAT:
        glUniform1f(u.location, x.x);
        break;
      case GL_FLOAT_VEC2:
        glUniform2f(u.location, x.x, x.y);
        break;
      case GL_FLOAT_VEC3:
        glUniform3f(u.location, x.x, x.y, x.z);
        break;
      case GL_FLOAT_VEC4:
        glUniform4f(u.location, x.x, x.y, x.z, x.w);
        break;
      case GL_INT:
        // The fraction is cut off: 2.7 is sent as 2.
        glUniform1i(u.location, int(x.x));
        break;
      default:
        break;
    }
  }
  // Other code binds textures on the active unit, so unit 0 is made active again.
  glActiveTexture(GL_TEXTURE0);
}

void GlDevice::DrawMesh(const Mesh& mesh, const Material& material, const Matrix4x4& model,
                        const Matrix4x4& viewProjection, const SceneLighting& lighting) {
  Shader* shader = material.GetShader();
  Program* program = shader ? GetProgram(*shader) : nullptr;
  if (!program || mesh.Indices().empty()) return;
  MeshBuffers& b = meshes_[mesh.GpuHandle()];
  // Buffers are made once and refilled when the mesh's version differs from the uploaded one.
  if (!b.vao || b.version != mesh.Version()) {
    if (!b.vao) {
      glGenVertexArrays(1, &b.vao);
      glGenBuffers(1, &b.vbo);
      glGenBuffers(1, &b.ibo);
    }
    // The vertex array must be bound before the index buffer, because it records that binding; the
    // draw below relies on it for the indices.
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.Vertices().size() * sizeof(MeshVertex)), mesh.Vertices().data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.Indices().size() * sizeof(uint32_t)), mesh.Indices().data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), (void*)offsetof(MeshVertex, position));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), (void*)offsetof(MeshVertex, normal));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), (void*)offsetof(MeshVertex, uv));
    glDisableVertexAttribArray(3);
    b.count = int(mesh.Indices().size());
    b.version = mesh.Version();
  }
  // Meshes always use normal winding here; the inversion flag reaches only DrawVertices.
  ApplyState(shader->State(), false);
  Apply(material, *program, nullptr, viewProjection * model, model, viewProjection, &lighting);
  glBindVertexArray(b.vao);
  // Attribute 3 is disabled in mesh vertex arrays, so each vertex reads this constant white. The
  // constant is context state, not part of the vertex array, so it is set for each draw.
  glVertexAttrib4f(3, 1, 1, 1, 1);
  glDrawElements(GL_TRIANGLES, b.count, GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  ++stats_.meshDraws;
  stats_.triangles += b.count / 3;
}

// Draws a vertex list that is uploaded anew on each call. Without a material the fallback is used,
// and without that nothing is drawn. `texture`, when given, stands in for the material's _MainTex.
void GlDevice::DrawVertices(PrimitiveMode mode, const ImmVertex* vertices, size_t count, const Material* material,
                            const Texture* texture, const Matrix4x4& mvp, bool invertCulling) {
  const Material* m = material ? material : fallback_;
  Shader* shader = m ? m->GetShader() : nullptr;
  Program* program = shader ? GetProgram(*shader) : nullptr;
  if (!program || count == 0) return;
  const ImmVertex* data = vertices;
  size_t n = count;
  GLenum prim = mode == PrimitiveMode::Lines ? GL_LINES : GL_TRIANGLES;
  // OpenGL ES has no quads, so corners 0 1 2 3 become triangles 0 1 2 and 0 2 3, keeping the
  // winding. Eight vertices become twelve; with ten, the last two are dropped.
  if (mode == PrimitiveMode::Quads) {
    scratch_.clear();
    // Written as i + 3 < count because count - 3 would wrap around for counts below 3.
    for (size_t i = 0; i + 3 < count; i += 4)
      for (size_t k : {0, 1, 2, 0, 2, 3}) scratch_.push_back(vertices[i + k]);
    data = scratch_.data();
    n = scratch_.size();
  }
  ApplyState(shader->State(), invertCulling);
  // The model matrix is identity and the full matrix also serves as view-projection, so a shader
  // using u_ViewProj * u_Model lands on the same positions as one using u_MVP.
  Apply(*m, *program, texture, mvp, Matrix4x4(1.0f), mvp, nullptr);
  glBindVertexArray(streamVao_);
  glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
  // Allocating new storage each time lets the driver avoid waiting for earlier draws that still
  // read the old contents.
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(n * sizeof(ImmVertex)), data, GL_STREAM_DRAW);
  glVertexAttrib3f(1, 0, 0, -1);
  glDrawArrays(prim, 0, GLsizei(n));
  glBindVertexArray(0);
  ++stats_.vertexDraws;
  if (prim == GL_TRIANGLES) stats_.triangles += int(n / 3);
}

// Reads the window, not the active target, and leaves the window's framebuffer bound; call
// SetTarget before drawing to a texture again.
bool GlDevice::ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) {
  width = windowWidth_;
  height = windowHeight_;
  rgba.resize(size_t(width) * height * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // GL reads the bottom row first; images start at the top.
  const size_t row = size_t(width) * 4;
  std::vector<uint8_t> flipped(rgba.size());
  // With height 3, output rows 0, 1, 2 come from GL rows 2, 1, 0.
  for (int y = 0; y < height; ++y)
    std::copy_n(rgba.begin() + long((height - 1 - y) * row), row, flipped.begin() + long(y * row));
  rgba.swap(flipped);
  return true;
}

}  // namespace engine

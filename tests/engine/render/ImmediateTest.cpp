/*
 * Checks drawing by reading the calls a recording device has noted instead of comparing pixels. A
 * test typically clears the record, draws through GL, Graphics or the camera loop, then inspects
 * the order, targets, vertices and matrices of the entries. The active target, projection, culling
 * flag and current pass are shared by the static calls, so the order of calls matters and a test
 * puts back or checks what it changed. The last test feeds a device directly to bound how much it
 * holds.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "RenderTestSupport.h"
#include "engine/render/GL.h"
#include "engine/render/Graphics.h"
#include "engine/render/RecordingDevice.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderTexture.h"

using namespace engine;
using namespace render_test;

namespace {

// Both pointers must be set, so this is for use only after the test has built its Harness.
RecordingDevice& Rec() { return *RenderModule::Current()->Recorder(); }

Material* StampMaterial() { return AssetDatabase::Current()->Load<Material>("materials/Stamp"); }

TEST(RenderTextures, CreateReleaseAndTheActiveTarget) {
  Harness h(Assets());
  // New only describes the texture; it counts as created after Create or after being made active.
  RenderTexture* rt = RenderTexture::New(256, 256, 16);
  EXPECT_FALSE(rt->IsCreated());
  EXPECT_TRUE(rt->Create());
  EXPECT_TRUE(rt->IsCreated());
  EXPECT_EQ(rt->Width(), 256);
  EXPECT_EQ(rt->DepthBits(), 16);

  RenderTexture::SetActive(rt);
  EXPECT_EQ(RenderTexture::Active(), rt);
  rt->Release();  // releasing the active target falls back to the window
  EXPECT_FALSE(rt->IsCreated());
  EXPECT_EQ(RenderTexture::Active(), nullptr);
  RenderTexture::SetActive(rt);  // making it active creates it again
  EXPECT_TRUE(rt->IsCreated());

  RenderTexture* bad = RenderTexture::New(0, 64, 0);
  EXPECT_FALSE(bad->Create());
  EXPECT_TRUE(Log::Contains("cannot create a 0x64 texture", LogLevel::Error));
  // The other texture was active until now, so the null below shows that a failed creation falls
  // back to the window and does not keep the old target.
  RenderTexture::SetActive(bad);
  EXPECT_EQ(RenderTexture::Active(), nullptr);
}

TEST(RenderTextures, TheCameraLoopRestoresTheActiveTarget) {
  Harness h(Assets());
  MakeCamera();
  RenderTexture* rt = RenderTexture::New(64, 64, 16);
  RenderTexture::SetActive(rt);
  // Cleared after SetActive, so the record holds only what the frame itself does.
  Rec().ClearCalls();
  h.Step();
  EXPECT_EQ(RenderTexture::Active(), rt);
  // The camera drew into the window in between, and the target came back last.
  const auto& calls = Rec().Calls();
  ASSERT_FALSE(calls.empty());
  bool windowUsed = false;
  // A SetTarget entry without a target stands for the window.
  for (const auto& c : calls) windowUsed = windowUsed || (c.kind == RecordedCall::Kind::SetTarget && !c.target);
  EXPECT_TRUE(windowUsed);
  // Active() alone could be right while the device still points at the window; the last recorded
  // call shows that the device was switched back too.
  EXPECT_EQ(calls.back().kind, RecordedCall::Kind::SetTarget);
  EXPECT_EQ(RenderTexture::Active(), rt);
}

TEST(RenderTextures, RunTimeTexturesGoWithTheSceneThatMadeThem) {
  Harness h(Assets());
  ASSERT_TRUE(h.LoadScene("Window"));
  // Made after "Window" was loaded, so both objects belong to that scene. A Ref turns false once
  // its object is destroyed, which makes the clean-up visible after the next load.
  Ref<RenderTexture> rt = RenderTexture::New(32, 32, 0);
  Ref<Material> m = Material::Create(Shader::Find("Unlit"));
  EXPECT_TRUE(rt);
  EXPECT_TRUE(m);
  ASSERT_TRUE(h.LoadScene("Empty"));
  EXPECT_FALSE(rt);
  EXPECT_FALSE(m);
}

TEST(Immediate, QuadsIntoATextureAreRecordedWithTheirPassAndMatrices) {
  Harness h(Assets());
  RenderTexture* rt = RenderTexture::New(256, 256, 16);
  Material* stamp = StampMaterial();
  ASSERT_NE(stamp, nullptr);
  // Kept to show at the end that PopMatrix brings back exactly the projection LoadOrtho replaced.
  const Matrix4x4 before = GL::Projection();

  RenderTexture::SetActive(rt);
  GL::PushMatrix();
  GL::LoadOrtho();
  GL::SetInvertCulling(true);
  GL::Clear(true, true, Color::Clear());
  // The pass is set before Begin, and the recorded quad carries the material of that pass.
  ASSERT_TRUE(stamp->SetPass(0));
  GL::Begin(GL::QUADS);
  const Vector3 corners[4] = {{0.6f, 0.6f, 0}, {0.4f, 0.6f, 0}, {0.4f, 0.4f, 0}, {0.6f, 0.4f, 0}};
  const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 4; ++i) {
    // The coordinate comes before its vertex, because a vertex takes the one set last; the other
    // way round, the corners would get their neighbours' values.
    GL::TexCoord2(uvs[i].x, uvs[i].y);
    GL::Vertex(corners[i]);
  }
  GL::End();
  // The culling flag is put back by its own call. The quad was recorded at End, so it still
  // carries the inverted state.
  GL::SetInvertCulling(false);
  GL::PopMatrix();

  auto into = Rec().CallsInto(rt);
  ASSERT_EQ(into.size(), 4u);  // target, clear, pass, quads
  EXPECT_EQ(into[1]->kind, RecordedCall::Kind::Clear);
  EXPECT_TRUE(into[1]->clearColor && into[1]->clearDepth);
  EXPECT_EQ(into[1]->color, Color::Clear());
  EXPECT_EQ(into[2]->kind, RecordedCall::Kind::SetPass);
  const RecordedCall& draw = *into[3];
  EXPECT_EQ(draw.mode, PrimitiveMode::Quads);
  EXPECT_EQ(draw.material, stamp);
  EXPECT_TRUE(draw.invertCulling);
  ASSERT_EQ(draw.vertices.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(draw.vertices[i].position, corners[i]);
    EXPECT_EQ(draw.vertices[i].uv, uvs[i]);
  }
  // The orthographic projection maps the unit square onto the whole target.
  Vector4 clip = draw.mvp * Vector4(1, 1, 0, 1);
  // Clip space runs from -1 to 1, so the corner (1, 1) of the unit square has to land on (1, 1).
  EXPECT_NEAR(clip.x, 1.0f, 1e-5f);
  EXPECT_NEAR(clip.y, 1.0f, 1e-5f);
  EXPECT_EQ(GL::Projection(), before);
}

TEST(Immediate, SetPassReportsFailure) {
  Harness h(Assets());
  Material noShader(nullptr);
  EXPECT_FALSE(noShader.SetPass(0));
  EXPECT_EQ(GL::CurrentPass(), nullptr);
  Material* stamp = StampMaterial();
  // Passes count from 0, so index 1 is already past the end.
  EXPECT_FALSE(stamp->SetPass(1));  // one pass only
  EXPECT_TRUE(stamp->SetPass(0));
  EXPECT_EQ(GL::CurrentPass(), stamp);
  Shader* lit = Shader::Find("Lit");
  lit->MarkUnsupported();  // what a failed compile leaves behind
  Material litMat(lit);
  EXPECT_FALSE(litMat.SetPass(0));
  // The stamp's pass was current until the failure. It must not stay, or later vertices would be
  // drawn with the wrong material.
  EXPECT_EQ(GL::CurrentPass(), nullptr);
}

TEST(Immediate, UnbalancedCallsAreReportedNotFatal) {
  Harness h(Assets());
  GL::PopMatrix();
  EXPECT_TRUE(Log::Contains("PopMatrix without PushMatrix", LogLevel::Error));
  GL::End();
  EXPECT_TRUE(Log::Contains("GL.End without GL.Begin", LogLevel::Error));
  GL::Vertex3(0, 0, 0);  // outside Begin: ignored
  Rec().ClearCalls();
  GL::Begin(GL::QUADS);
  GL::End();  // nothing to draw
  // An empty record shows two things: the stray vertex did not slip into the batch, and a batch
  // without vertices makes no draw call.
  EXPECT_TRUE(Rec().Calls().empty());
}

TEST(Billboards, QueuedQuadsAreDrawnByEachCameraForOneFrame) {
  Harness h(Assets());
  MakeCamera();
  Rec().ClearCalls();
  Graphics::DrawBillboard({.position = {0, 0, 10}, .size = {2, 1}, .color = Color::Red()});
  Graphics::DrawBillboard({.position = {0, 0, -10}});  // behind the camera: skipped
  h.Step();
  int draws = 0;
  for (const auto& c : Rec().Calls())
    if (c.kind == RecordedCall::Kind::Draw && c.mode == PrimitiveMode::Quads) {
      ++draws;
      ASSERT_EQ(c.vertices.size(), 4u);
      EXPECT_EQ(c.vertices[0].color, Color::Red());
      // Camera-facing: the quad spans 2 x 1 in the camera's right and up axes.
      EXPECT_NEAR(c.vertices[1].position.x - c.vertices[0].position.x, 2.0f, 1e-5f);
      // Corner 0 to corner 1 runs along the width and corner 1 to corner 2 along the height,
      // matching the size {2, 1}.
      EXPECT_NEAR(c.vertices[2].position.y - c.vertices[1].position.y, 1.0f, 1e-5f);
    }
  // One camera and one quad in front of it make one draw; the quad behind adds none.
  EXPECT_EQ(draws, 1);
  Rec().ClearCalls();
  // Nothing was queued since the last step, so a quad drawn now would be left over from the frame
  // before.
  h.Step();
  for (const auto& c : Rec().Calls())
    EXPECT_FALSE(c.kind == RecordedCall::Kind::Draw && c.mode == PrimitiveMode::Quads);
}

// Headless runs record what they draw; a long run with thousands of particles a frame
// keeps only the newest calls, not every vertex it ever drew.
TEST(Recording, HeldVerticesStayBoundedAndTheNewestCallsStay) {
  RecordingDevice rec;
  std::vector<ImmVertex> batch(20000);
  size_t most = 0;
  for (int frame = 0; frame < 200; ++frame) {
    // The frame number in the first vertex tells the batches apart, so the newest one can be
    // recognised at the end.
    batch[0].position.x = float(frame);
    rec.DrawVertices(PrimitiveMode::Quads, batch.data(), batch.size(), nullptr, nullptr, Matrix4x4(1.0f), false);
    size_t held = 0;
    for (const RecordedCall& c : rec.Calls()) held += c.vertices.size();
    most = std::max(most, held);
  }
  // 2^18 is 262144, and one batch of slack makes 282144. Keeping everything would hold 200 * 20000
  // = 4000000 vertices.
  EXPECT_LE(most, (size_t(1) << 18) + batch.size());
  ASSERT_FALSE(rec.Calls().empty());
  EXPECT_EQ(rec.Calls().back().vertices[0].position.x, 199.0f);
  // The statistics count all 200 draws, although at most 14 whole batches fit within the bound
  // above.
  EXPECT_EQ(rec.Stats().vertexDraws, 200);
}

}  // namespace

// A texture the GPU draws into: RGBA8 colour with an optional depth buffer. Create()
// makes it usable as a target; the active target is global, as immediate-mode drawing
// expects, and the camera loop saves and restores it around each frame.
#pragma once

#include "engine/render/Texture.h"

namespace engine {

enum class RenderTextureFormat { ARGB32 };

class RenderTexture final : public Texture {
 public:
  RenderTexture(int width, int height, int depthBits, RenderTextureFormat format = RenderTextureFormat::ARGB32);
  ~RenderTexture() override;
  // A render texture owned by the render module until the active scene unloads.
  static RenderTexture* New(int width, int height, int depthBits,
                            RenderTextureFormat format = RenderTextureFormat::ARGB32);

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  int DepthBits() const { return depthBits_; }
  RenderTextureFormat Format() const { return format_; }

  // Makes the texture usable as a target (idempotent). False when the size is invalid.
  bool Create();
  bool IsCreated() const { return created_; }
  // Drops the GPU side; Create() makes it again.
  void Release();

  // The active target; null is the window.
  static RenderTexture* Active();
  // Sets the active target (a texture that was not created yet is created first).
  static void SetActive(RenderTexture* target);

 private:
  int width_, height_, depthBits_;
  RenderTextureFormat format_;
  bool created_ = false;
};

}  // namespace engine

/*
 * Keeps one global active render target and tells the running device whenever it is set. SetActive
 * runs Create first, so a texture is checked and marked created before it is bound, and a texture
 * that is active steps down to the window when it is released or destroyed.
 */
#include "engine/render/RenderTexture.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderModule.h"

namespace engine {

static Ref<RenderTexture> gActive;

RenderTexture::RenderTexture(int width, int height, int depthBits, RenderTextureFormat format)
    : width_(width), height_(height), depthBits_(depthBits), format_(format) {}

RenderTexture::~RenderTexture() {
  if (gActive.Get() == this) SetActive(nullptr);
}

RenderTexture* RenderTexture::New(int width, int height, int depthBits, RenderTextureFormat format) {
  return RenderModule::Adopt(std::make_unique<RenderTexture>(width, height, depthBits, format));
}

bool RenderTexture::Create() {
  if (created_) return true;
  if (width_ <= 0 || height_ <= 0 || width_ > 8192 || height_ > 8192) {
    Log::Error("RenderTexture '{}': cannot create a {}x{} texture", Name(), width_, height_);
    return false;
  }
  created_ = true;
  Touch();
  return true;
}

void RenderTexture::Release() {
  if (!created_) return;
  // Unbound before Forget, so the device is not left with a target whose handle it was told to
  // drop.
  if (gActive.Get() == this) SetActive(nullptr);
  created_ = false;
  if (RenderDevice* d = RenderDevice::Current()) d->Forget(GpuHandle());
}

RenderTexture* RenderTexture::Active() { return gActive.Get(); }

void RenderTexture::SetActive(RenderTexture* target) {
  // A size that Create refuses, such as 0x256 or 9000x512, falls back to null, the window.
  if (target && !target->Create()) target = nullptr;
  gActive = target;
  if (RenderDevice* d = RenderDevice::Current()) d->SetTarget(target);
}

}  // namespace engine

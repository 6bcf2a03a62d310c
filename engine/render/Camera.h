// Camera: a perspective (or orthographic) view from its object, looking along the
// object's +Z with +Y up. It draws into the window or into its target texture, and its
// frustum decides which renderers are visible. Camera::Main() is the first enabled
// camera tagged "MainCamera".
//
// Points: viewport coordinates run 0..1 from the bottom-left corner, screen
// coordinates are pixels from the bottom-left corner; the z of a projected point is
// its distance in front of the camera (negative behind it).
#pragma once

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/LayerMask.h"
#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/render/RenderTexture.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// Six planes (ax + by + cz + d >= 0 inside): left, right, bottom, top, near, far.
struct Frustum {
  std::array<Vector4, 6> planes;
  static Frustum FromMatrix(const Matrix4x4& viewProjection);
  bool Intersects(const Bounds& b) const;
};

class Camera final : public Behaviour {
  FL_OBJECT(Camera)
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view height in world units
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  float depth = 0.0f;  // cameras draw in increasing depth
  LayerMask cullingMask = LayerMask::Everything();

  static Camera* Main();

  RenderTexture* GetTargetTexture() const { return target_.Get(); }
  void SetTargetTexture(RenderTexture* rt) { target_ = rt; }

  int PixelWidth() const;
  int PixelHeight() const;
  float Aspect() const;

  Matrix4x4 WorldToCameraMatrix() const;
  Matrix4x4 ProjectionMatrix() const;
  Matrix4x4 ViewProjectionMatrix() const { return ProjectionMatrix() * WorldToCameraMatrix(); }
  Frustum GetFrustum() const { return Frustum::FromMatrix(ViewProjectionMatrix()); }

  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  // z is the distance in front of the camera.
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Ray ViewportPointToRay(const Vector2& viewport) const;
  Ray ScreenPointToRay(const Vector2& screen) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Ref<RenderTexture> target_;
};

}  // namespace engine

FL_ENUM_NAMES(engine::CameraClearFlags, "Skybox", "SolidColor", "Depth", "Nothing");

/*
 * Turns a camera's transform and lens fields into view and projection matrices, culling planes,
 * and conversions between world, viewport and screen points. The matrices are worked out anew on
 * each call, so changed fields take effect at once. All of it rests on one convention: left-handed
 * space with +Z ahead and clip depth from -w to w. While enabled, the camera is registered with
 * the current render module, which also supplies the screen size when no target texture is set.
 */
#include "engine/render/Camera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/RenderModule.h"

namespace engine {

FL_REGISTER(Camera, Behaviour);
void Camera::Reflect(FieldBuilder<Camera>& f) {
  f.Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("clearFlags", &Camera::clearFlags)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("depth", &Camera::depth)
      .Field("cullingMask", &Camera::cullingMask);
}

// Each plane is a clip-space limit written as a sum of matrix rows: x >= -w becomes row 3 + row 0.
// The near plane holds only for clip depth starting at -w, as the projections here give. The
// planes are not normalized, which is enough for a sign test.
Frustum Frustum::FromMatrix(const Matrix4x4& m) {
  auto row = [&](int i) { return Vector4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  Frustum f;
  f.planes = {row(3) + row(0), row(3) - row(0), row(3) + row(1), row(3) - row(1), row(3) + row(2), row(3) - row(2)};
  return f;
}

bool Frustum::Intersects(const Bounds& b) const {
  for (const Vector4& p : planes) {
    Vector3 n(p);
    // How far the box extends towards the inside of the plane. For plane (1, 0, 0, 5) and an x
    // extent of 2, a centre at x = -6 gives -6 + 5 + 2 = 1 and stays; at -8 it gives -1 and is
    // culled. A box outside near a frustum corner can still pass.
    float reach = std::fabs(n.x) * b.extents.x + std::fabs(n.y) * b.extents.y + std::fabs(n.z) * b.extents.z;
    if (glm::dot(n, b.center) + p.w + reach < 0.0f) return false;
  }
  return true;
}

Camera* Camera::Main() {
  RenderModule* m = RenderModule::Current();
  return m ? m->MainCamera() : nullptr;
}

void Camera::OnEnable() {
  if (RenderModule* m = RenderModule::Current()) m->AddCamera(this);
}

void Camera::OnDisable() {
  if (RenderModule* m = RenderModule::Current()) m->RemoveCamera(this);
}

int Camera::PixelWidth() const {
  if (RenderTexture* t = target_.Get()) return t->Width();
  RenderModule* m = RenderModule::Current();
  // Without a module the size is 1, so divisions by it stay defined.
  return m ? m->ScreenWidth() : 1;
}

int Camera::PixelHeight() const {
  if (RenderTexture* t = target_.Get()) return t->Height();
  RenderModule* m = RenderModule::Current();
  return m ? m->ScreenHeight() : 1;
}

float Camera::Aspect() const { return float(PixelWidth()) / float(std::max(1, PixelHeight())); }

Matrix4x4 Camera::WorldToCameraMatrix() const {
  const Transform* t = GetTransform();
  // Scale is left out, so a scaled parent does not stretch the view.
  Matrix4x4 world = glm::translate(Matrix4x4(1.0f), t->Position()) * glm::mat4_cast(t->Rotation());
  return glm::inverse(world);
}

Matrix4x4 Camera::ProjectionMatrix() const {
  // Keeps the range from collapsing: near and far both 0 become 0.0001 and 0.0011.
  float nearZ = std::max(nearClipPlane, 1e-4f), farZ = std::max(farClipPlane, nearZ + 1e-3f);
  if (orthographic) {
    float h = orthographicSize, w = h * Aspect();
    return glm::orthoLH_NO(-w, w, -h, h, nearZ, farZ);
  }
  return glm::perspectiveLH_NO(fieldOfView * Mathf::Deg2Rad, Aspect(), nearZ, farZ);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  Vector4 cam = WorldToCameraMatrix() * Vector4(world, 1.0f);
  Vector4 clip = ProjectionMatrix() * cam;
  // A point in the camera's plane has no projection; push it to infinity on its side.
  float w = std::fabs(clip.w) < 1e-7f ? (clip.w < 0 ? -1e-7f : 1e-7f) : clip.w;
  // A point behind the camera in perspective has negative w and comes out mirrored, so callers
  // should check z before using x and y.
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, cam.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  Vector3 v = WorldToViewportPoint(world);
  return {v.x * PixelWidth(), v.y * PixelHeight(), v.z};
}

// Undoes WorldToViewportPoint. With a 60 degree view, y = 1 at distance 10 lies 10 * tan(30°),
// about 5.77, above the axis.
Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
  Vector3 cam;
  if (orthographic) {
    cam = {(2 * v.x - 1) * orthographicSize * Aspect(), (2 * v.y - 1) * orthographicSize, v.z};
  } else {
    float t = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    cam = {(2 * v.x - 1) * t * Aspect() * v.z, (2 * v.y - 1) * t * v.z, v.z};
  }
  return GetTransform()->Position() + GetTransform()->Rotation() * cam;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const {
  return ViewportToWorldPoint({s.x / PixelWidth(), s.y / PixelHeight(), s.z});
}

Ray Camera::ViewportPointToRay(const Vector2& v) const {
  Vector3 nearPoint = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
  // Orthographic rays run parallel from the near plane; perspective rays all start at the camera
  // itself.
  if (orthographic) return Ray(nearPoint, GetTransform()->Forward());
  Vector3 origin = GetTransform()->Position();
  return Ray(origin, nearPoint - origin);
}

Ray Camera::ScreenPointToRay(const Vector2& s) const {
  return ViewportPointToRay({s.x / PixelWidth(), s.y / PixelHeight()});
}

}  // namespace engine

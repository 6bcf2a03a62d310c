/*
 * Turns the registered canvases into placed elements and uses the same layout walk for drawing and
 * for hit testing, so what is drawn last is hit first. Pointer events come in through BeginFrame
 * and are matched by finger id to the press and the drag target remembered since the Down event.
 * Drawing is driven by the two render hooks, which split the root canvases between a camera pass
 * and an overlay pass. Layout is computed afresh at each call, so a change made by a handler
 * already counts in the next hit test.
 */
#include "engine/ui/UiModule.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Runtime.h"
#include "engine/render/Input.h"
#include "engine/render/RenderModule.h"

namespace engine {

namespace {
// Pixels a pointer moves before a press turns into a drag.
constexpr float kDragThreshold = 10.0f;

bool IsRoot(const Canvas* c) {
  // Starts at the parent, so the canvas's own component does not count. A nested canvas is not
  // drawn or hit by itself; its elements come out of the root's layout walk.
  for (Transform* t = c->GetTransform()->Parent(); t; t = t->Parent())
    if (t->GetGameObject()->GetComponent<Canvas>()) return false;
  return true;
}
}  // namespace

UiModule* UiModule::Current() { return Runtime::CurrentModule<UiModule>(); }

UiModule::UiModule(RenderModule* render) : render_(render) {
  if (render_) {
    cameraHook_ = render_->AddCameraHook([this](const RenderView& v) { DrawForCamera(v); });
    overlayHook_ = render_->AddOverlayHook([this](const RenderView& v) { DrawOverlay(v); });
  }
}

UiModule::~UiModule() {
  // The hooks capture this, so they must be gone before the module is.
  if (render_) {
    render_->RemoveHook(cameraHook_);
    render_->RemoveHook(overlayHook_);
  }
}

void UiModule::AddCanvas(Canvas* c) {
  // Adding a canvas twice changes nothing. The order of adding matters: it settles which of two
  // canvases with equal sortingOrder lies on top.
  if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}

void UiModule::RemoveCanvas(Canvas* c) {
  std::erase(canvases_, c);
  // The map is keyed by address, so a later canvas at the same address would otherwise inherit
  // this geometry.
  geometry_.erase(c);
}

std::vector<UiModule::Element> UiModule::LayoutCanvas(const Canvas& canvas) const {
  std::vector<Element> out;
  struct Item {
    GameObject* go;
    Placement p;
  };
  GameObject* root = canvas.GetGameObject();
  std::vector<Item> stack{{root, canvas.RootPlacement()}};
  while (!stack.empty()) {
    Item it = stack.back();
    stack.pop_back();
    out.push_back({it.go, it.go->GetComponent<Graphic>(), it.p});
    const auto& children = it.go->GetTransform()->Children();
    // Pushed in reverse so that the first child is popped first. A root with children A and B,
    // where A holds A1, comes out as root, A, A1, B: parents before children, later siblings on
    // top.
    for (auto c = children.rbegin(); c != children.rend(); ++c) {
      GameObject* child = (*c)->GetGameObject();
      // Skipping the child here drops its whole subtree, since its children are never pushed.
      if (!child->ActiveInHierarchy()) continue;
      const RectTransform* rt = child->GetComponent<RectTransform>();
      if (!rt) continue;  // not a UI element: its subtree is not laid out
      stack.push_back({child, RectTransform::Child(it.p, *rt)});
    }
  }
  return out;
}

std::vector<Canvas*> UiModule::HitOrder() const {
  std::vector<Canvas*> overlay, camera;
  for (Canvas* c : canvases_) {
    if (!IsRoot(c) || !c->IsScreenSpace()) continue;
    (c->EffectiveCamera() ? camera : overlay).push_back(c);
  }
  // Later canvases of equal order draw on top, so they are hit first.
  auto byOrder = [](const Canvas* a, const Canvas* b) { return a->sortingOrder > b->sortingOrder; };
  // Reversing before a stable sort puts the later of two equals first: X then Y, both of order 0,
  // become Y, X.
  std::reverse(overlay.begin(), overlay.end());
  std::stable_sort(overlay.begin(), overlay.end(), byOrder);
  std::reverse(camera.begin(), camera.end());
  std::stable_sort(camera.begin(), camera.end(), [&](const Canvas* a, const Canvas* b) {
    float da = a->EffectiveCamera()->depth, db = b->EffectiveCamera()->depth;
    // Camera depth decides first; sortingOrder matters only between canvases whose cameras have
    // equal depth.
    return da != db ? da > db : byOrder(a, b);
  });
  overlay.insert(overlay.end(), camera.begin(), camera.end());
  return overlay;
}

GameObject* UiModule::Raycast(Vector2 screen) const {
  for (Canvas* c : HitOrder()) {
    std::vector<Element> elements = LayoutCanvas(*c);
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
      Graphic* g = it->graphic;
      if (!g || !g->raycastTarget || !g->IsActiveAndEnabled()) continue;
      if (it->placement.Contains(screen)) return it->object;
    }
  }
  return nullptr;
}

void UiModule::SetSelected(GameObject* go) {
  GameObject* old = selected_.Get();
  if (old == go) return;
  // Stored before the callbacks run, so a handler that asks for Selected() already sees the new
  // object.
  selected_ = go;
  if (old)
    if (auto* h = FindHandler<ISelectHandler>(old)) h->OnDeselect();
  if (go)
    if (auto* h = FindHandler<ISelectHandler>(go)) h->OnSelect();
}

void UiModule::BeginFrame() {
  // Input was applied by the render module's frame start, which runs first.
  for (const PointerEvent& e : Input::PointerEvents()) HandlePointer(e);
}

void UiModule::HandlePointer(const PointerEvent& e) {
  switch (e.type) {
    case PointerEvent::Type::Down: {
      PointerEventData d;
      d.pointerId = e.fingerId;
      d.position = d.pressPosition = e.position;
      GameObject* hit = Raycast(e.position);
      d.hit = hit;
      GameObject* owner = nullptr;
      if (auto* h = FindHandler<IPointerDownHandler>(hit, &owner)) {
        d.pointerPress = owner;
        h->OnPointerDown(d);
      } else if (FindHandler<IPointerClickHandler>(hit, &owner)) {
        d.pointerPress = owner;
      }
      hit = d.hit.Get();  // the press may have destroyed what it hit
      GameObject* dragOwner = nullptr;
      FindHandler<IDragHandler>(hit, &dragOwner);
      dragTargets_[e.fingerId] = dragOwner;
      // Pressing anything but the focused field takes the focus away.
      GameObject* sel = nullptr;
      FindHandler<ISelectHandler>(hit, &sel);
      // When nothing selectable was hit, sel is null and the focus is cleared.
      SetSelected(sel);
      pointers_[e.fingerId] = d;
      break;
    }
    case PointerEvent::Type::Move: {
      auto it = pointers_.find(e.fingerId);
      // Moves of a pointer that is not pressed have no entry and are ignored.
      if (it == pointers_.end()) break;
      PointerEventData& d = it->second;
      // Taken before position is overwritten, so it covers this move alone and not the way from
      // the press.
      d.delta = e.position - d.position;
      d.position = e.position;
      GameObject* drag = dragTargets_[e.fingerId].Get();
      if (!drag) break;
      auto* h = FindHandler<IDragHandler>(drag);
      if (!h) break;
      // Measured from the press position, so small moves add up: steps of 4 pixels in one
      // direction begin the drag on the third, at 12.
      if (!d.dragging && glm::length(e.position - d.pressPosition) >= kDragThreshold) {
        d.dragging = true;
        h->OnBeginDrag(d);
        // A drag taken by another element cancels the press.
        if (d.pointerPress.Get() && d.pointerPress.Get() != drag) {
          if (auto* up = FindHandler<IPointerUpHandler>(d.pointerPress.Get())) up->OnPointerUp(d);
          // With the press cleared, the Up event sends neither a second OnPointerUp nor a click.
          d.pointerPress.Reset();
        }
      }
      // The move that begins the drag also delivers its first OnDrag.
      if (d.dragging) h->OnDrag(d);
      break;
    }
    case PointerEvent::Type::Up: {
      auto it = pointers_.find(e.fingerId);
      if (it == pointers_.end()) break;
      // Copied because erasing the entry invalidates it.
      PointerEventData d = it->second;
      pointers_.erase(it);
      d.delta = e.position - d.position;
      d.position = e.position;
      GameObject* hit = Raycast(e.position);
      d.hit = hit;
      GameObject* press = d.pointerPress.Get();
      // The pressed object hears of the release wherever the pointer is by then; the click below
      // also needs the release to land on the same owner.
      if (press)
        if (auto* up = FindHandler<IPointerUpHandler>(press)) up->OnPointerUp(d);
      // Both are read again because OnPointerUp may have destroyed either object.
      hit = d.hit.Get();
      press = d.pointerPress.Get();
      GameObject* clickOwner = nullptr;
      auto* click = FindHandler<IPointerClickHandler>(hit, &clickOwner);
      if (press && click && clickOwner == press) click->OnPointerClick(d);
      if (d.dragging)
        if (GameObject* drag = dragTargets_[e.fingerId].Get())
          if (auto* h = FindHandler<IDragHandler>(drag)) h->OnEndDrag(d);
      dragTargets_.erase(e.fingerId);
      break;
    }
  }
}

const UIGeometry* UiModule::LastGeometry(const Canvas* c) const {
  // Uses find so that asking about a canvas never drawn adds no entry. The pointer stays valid
  // until RemoveCanvas, but each draw rewrites what it points to.
  auto it = geometry_.find(c);
  return it == geometry_.end() ? nullptr : &it->second;
}

void UiModule::DrawCanvas(const Canvas& canvas, const RenderView& view, const Matrix4x4& mvp) {
  UIGeometry& geo = geometry_[&canvas];
  geo.Clear();
  for (const Element& e : LayoutCanvas(canvas))
    if (e.graphic && e.graphic->IsActiveAndEnabled()) e.graphic->Populate(geo, e.placement);
  // World-space labels are hidden by the scene in front of them.
  const Material* worldMat =
      canvas.IsScreenSpace() || !render_ ? nullptr : render_->DefaultMaterialFor("Sprites/Default");
  for (const UIBatch& b : geo.batches)
    view.device.DrawVertices(PrimitiveMode::Triangles, geo.vertices.data() + b.first, b.count,
                             b.material ? b.material : worldMat, b.texture, mvp, false);
}

static std::vector<Canvas*> BySortingOrder(std::vector<Canvas*> v) {
  // Lowest order first, so higher canvases paint over lower ones; equal ones keep the order of
  // adding, the mirror image of HitOrder.
  std::stable_sort(v.begin(), v.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return v;
}

// A world-space canvas reads left to right seen from the side its forward axis points
// away from. Seen from the other side (a label frozen on a racer that turned round), it
// is drawn mirrored about its own vertical axis, so its words never read backwards.
static Matrix4x4 ReadableFrom(const Canvas& canvas, const RenderView& view) {
  if (!view.camera) return Matrix4x4(1.0f);
  const Transform* t = canvas.GetTransform();
  const Vector3 toCanvas = t->Position() - view.camera->GetTransform()->Position();
  // With the canvas at the origin facing +z, a camera at z = -10 gives a positive dot product and
  // no mirroring; one at z = +10 gives a negative one and is mirrored.
  if (glm::dot(t->Forward(), toCanvas) >= 0.0f) return Matrix4x4(1.0f);
  // The reflection across the plane through the canvas's pivot that holds its up and
  // forward axes: x' = x - 2 n (n . (x - p)), n its right axis.
  const Vector3 n = glm::normalize(t->Rotation() * vec3::right);
  const Vector3 p = t->Position();
  Matrix4x4 m(1.0f);
  for (int col = 0; col < 3; ++col)
    for (int row = 0; row < 3; ++row) m[col][row] -= 2.0f * n[row] * n[col];
  // This shift keeps the pivot in place. With n = (1, 0, 0) and p = (3, 0, 0), x becomes 6 - x: 3
  // stays at 3 and 5 goes to 1.
  const Vector3 shift = 2.0f * glm::dot(n, p) * n;
  m[3] = Vector4(shift, 1.0f);
  return m;
}

void UiModule::DrawForCamera(const RenderView& view) {
  std::vector<Canvas*> screen, world;
  for (Canvas* c : canvases_) {
    if (!IsRoot(c)) continue;
    if (c->renderMode == RenderMode::WorldSpace) {
      if (view.camera->cullingMask.Contains(c->GetGameObject()->Layer())) world.push_back(c);
    } else if (c->EffectiveCamera() == view.camera) {
      screen.push_back(c);
    }
  }
  // The mirror stands on the right of the product, so vertices are reflected first and projected
  // after.
  for (Canvas* c : BySortingOrder(world)) DrawCanvas(*c, view, view.viewProjection * ReadableFrom(*c, view));
  // One unit is one pixel with the origin at the bottom left: in a view 1080 by 1920, (1080, 1920)
  // is the top right corner.
  const Matrix4x4 ortho = glm::ortho(0.0f, float(view.width), 0.0f, float(view.height), -1000.0f, 1000.0f);
  for (Canvas* c : BySortingOrder(screen)) DrawCanvas(*c, view, ortho);
}

void UiModule::DrawOverlay(const RenderView& view) {
  std::vector<Canvas*> overlay;
  for (Canvas* c : canvases_)
    if (IsRoot(c) && c->IsScreenSpace() && !c->EffectiveCamera()) overlay.push_back(c);
  const Matrix4x4 ortho = glm::ortho(0.0f, float(view.width), 0.0f, float(view.height), -1000.0f, 1000.0f);
  for (Canvas* c : BySortingOrder(overlay)) DrawCanvas(*c, view, ortho);
}

}  // namespace engine

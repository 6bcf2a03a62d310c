#include "engine/sdk/UiAdPresenter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Placement of an element in its parent, in the canvas's reference units (540 x 960).
struct Box {
  Vector2 anchorMin{0.5f};
  Vector2 anchorMax{0.5f};
  Vector2 pivot{0.5f};
  Vector2 size{100.0f, 100.0f};
  Vector2 position{0.0f};
};
const Box kFill{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}};
// Corners of the parent, inset by `inset`.
Box TopRight(Vector2 size, Vector2 inset) {
  return {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .size = size, .position = {-inset.x, -inset.y}};
}
Box TopLeft(Vector2 size, Vector2 inset) {
  return {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1}, .size = size, .position = inset * Vector2(1, -1)};
}

const Color kBackdrop{0.05f, 0.09f, 0.17f, 1.0f};
const Color kDim{0.0f, 0.0f, 0.0f, 0.6f};
const Color kPanel{0.89f, 0.95f, 1.0f, 1.0f};
const Color kInk{0.10f, 0.13f, 0.22f, 1.0f};
const Color kAccent{1.0f, 0.50f, 0.07f, 1.0f};
const Color kBannerColor{0.11f, 0.23f, 0.36f, 1.0f};
const Color kCloseColor{0.0f, 0.0f, 0.0f, 0.55f};
const Color kDeclineColor{0.55f, 0.58f, 0.64f, 1.0f};
const Color kAcceptColor{0.16f, 0.45f, 0.85f, 1.0f};
const Color kLight{0.85f, 0.89f, 0.95f, 1.0f};
// An expanded collapsible banner covers this much of the screen's height.
constexpr float kExpandedHeight = 420.0f;

GameObject* Element(const std::string& name, Transform* parent, const Box& b) {
  GameObject* go = GameObject::Create(name, parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->anchorMin = b.anchorMin;
  rt->anchorMax = b.anchorMax;
  rt->pivot = b.pivot;
  rt->sizeDelta = b.size;
  rt->SetAnchoredPosition(b.position);
  return go;
}

Image* Fill(GameObject* go, const Color& color) {
  auto* image = go->AddComponent<Image>();
  image->color = color;
  return image;
}

Text* Label(const std::string& name, GameObject* parent, const Box& b, const std::string& text, int size,
            const Color& color, TextAnchor alignment) {
  auto* t = Element(name, parent->GetTransform(), b)->AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  t->alignment = alignment;
  t->richText = false;  // the words come from the settings, not from us
  t->raycastTarget = false;
  return t;
}

GameObject* MakeButton(const std::string& name, GameObject* parent, const Box& b, const Color& color,
                       const std::string& label, int labelSize, std::function<void()> onClick) {
  GameObject* go = Element(name, parent->GetTransform(), b);
  Fill(go, color);
  go->AddComponent<Button>()->onClick.AddListener(std::move(onClick));
  Label("Label", go, kFill, label, labelSize, Color::White(), TextAnchor::MiddleCenter);
  return go;
}

// Hidden at once (no more touches or drawing), gone at the end of the frame: it may be
// the button whose handler is running. Renamed, so that a view built in its place
// this frame is the one its path finds.
void Discard(const Ref<GameObject>& view) {
  if (GameObject* go = view.Get()) {
    go->SetActive(false);
    go->SetName(go->Name() + " (closed)");
    Object::Destroy(go);
  }
}

bool SameLook(const BannerStrip& a, const BannerStrip& b) {
  return a.position == b.position && a.size.width == b.size.width && a.size.height == b.size.height &&
         a.expanded == b.expanded && a.creative.headline == b.creative.headline && a.creative.body == b.creative.body &&
         a.creative.callToAction == b.creative.callToAction && a.creative.advertiser == b.creative.advertiser;
}

std::string CountdownText(double remaining) {
  return "Reward in " + std::to_string(static_cast<int>(std::ceil(std::max(0.0, remaining) - 1e-9)));
}

}  // namespace

UiAdPresenter::UiAdPresenter() = default;

UiAdPresenter::~UiAdPresenter() {
  // The buttons call back into this presenter; they go with it.
  if (Runtime::Current())
    if (GameObject* root = root_.Get()) Object::DestroyImmediate(root);
}

Transform* UiAdPresenter::Layer(const char* name) {
  if (!root_) {
    GameObject* root = GameObject::Create("HouseAds");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    root->AddComponent<CanvasScaler>();
    Object::DontDestroyOnLoad(root);
    root_ = root;
  }
  Transform* rootT = root_->GetTransform();
  if (Transform* t = rootT->Find(name)) return t;
  // Made in this order, so dialogs lie over screens and screens over banners.
  for (const char* layer : {"Banners", "Screens", "Dialogs"})
    if (!rootT->Find(layer)) Element(layer, rootT, kFill);
  return rootT->Find(name);
}

// --- full-screen screens ---------------------------------------------------------------

void UiAdPresenter::ShowScreen(const AdScreen& screen, AdScreenEvents events) {
  if (screen_) {
    if (events.failed) events.failed("Another full-screen ad is showing.");
    return;
  }
  screen_ = ShownScreen{screen, std::move(events)};
  BuildScreen(*screen_);
}

void UiAdPresenter::BuildScreen(ShownScreen& s) {
  const int id = s.screen.id;
  const HouseCreative& c = s.screen.creative;
  GameObject* view = Element("Screen", Layer("Screens"), kFill);
  Fill(view, kBackdrop);  // takes every touch meant for the game below
  Label("Advertiser", view, TopLeft({360, 40}, {24, 30}), "Ad \xc2\xb7 " + c.advertiser, 24, kLight,
        TextAnchor::UpperLeft);

  GameObject* panel = Element("Panel", view->GetTransform(), {.size = {440, 560}});
  Fill(panel, kPanel);
  Label("Headline", panel,
        {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .size = {-40, 70}, .position = {0, -50}},
        c.headline, 52, kInk, TextAnchor::UpperCenter);
  Label("Body", panel, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-60, -290}, .position = {0, 5}}, c.body, 30,
        kInk, TextAnchor::MiddleCenter);
  MakeButton(
      "Action", panel,
      {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0}, .size = {280, 96}, .position = {0, 48}},
      kAccent, c.callToAction, 40, [this, id] { ClickScreen(id); });

  GameObject* close =
      MakeButton("Close", view, TopRight({80, 80}, {20, 20}), kCloseColor, "X", 40, [this, id] { CloseScreen(id); });
  if (s.screen.format == AdFormat::Rewarded) {
    // The way out appears with the reward.
    close->SetActive(false);
    s.countdown = Label("Countdown", view, TopRight({300, 50}, {24, 34}), CountdownText(s.screen.rewardSeconds), 32,
                        Color::White(), TextAnchor::UpperRight);
  }
  s.view = view;
  s.close = close;
}

void UiAdPresenter::DismissScreen(int id) {
  if (!screen_ || screen_->screen.id != id) return;
  Discard(screen_->view);
  screen_.reset();
}

void UiAdPresenter::ClickScreen(int id) {
  if (screen_ && screen_->screen.id == id && screen_->open && screen_->events.clicked) screen_->events.clicked();
}

void UiAdPresenter::CloseScreen(int id) {
  if (!screen_ || screen_->screen.id != id || !screen_->open) return;
  AdScreenEvents events = std::move(screen_->events);
  Discard(screen_->view);
  screen_.reset();
  if (events.closed) events.closed();
}

// --- banners ------------------------------------------------------------------------------

void UiAdPresenter::ShowBanner(const BannerStrip& strip, BannerEvents events) {
  ShownBanner& b = banners_[strip.id];
  b.events = std::move(events);
  b.visible = true;
  // Shown again as it was (after a hide): the same view comes back.
  if (GameObject* view = b.view.Get(); view && SameLook(b.strip, strip)) {
    view->SetActive(true);
    return;
  }
  Discard(b.view);
  b.strip = strip;
  BuildBanner(b);
}

void UiAdPresenter::BuildBanner(ShownBanner& b) {
  const BannerStrip& st = b.strip;
  const int id = st.id;
  const float edge = st.position == AdPosition::Top ? 1.0f : 0.0f;
  const float height = st.expanded ? std::max(float(st.size.height), kExpandedHeight) : float(st.size.height);
  GameObject* view = Element("Banner_" + std::to_string(id), Layer("Banners"),
                             {.anchorMin = {0.5f, edge},
                              .anchorMax = {0.5f, edge},
                              .pivot = {0.5f, edge},
                              .size = {float(st.size.width), height}});
  Fill(view, kBannerColor);
  view->AddComponent<Button>()->onClick.AddListener([this, id] { ClickBanner(id); });
  Label("Badge", view, TopLeft({60, 24}, {8, 4}), "Ad", 18, kAccent, TextAnchor::UpperLeft);
  const float line = std::min(float(st.size.height), 90.0f);
  // The strip's own line, at its edge of the screen: the words, then the action.
  const Box lineBox{.anchorMin = {0, edge},
                    .anchorMax = {1, edge},
                    .pivot = {0.5f, edge},
                    .size = {-146, line},
                    .position = {-61, 0}};
  Label("Headline", view, lineBox, st.creative.headline + " - " + st.creative.body, 24, Color::White(),
        TextAnchor::MiddleLeft);
  GameObject* action = Element("Action", view->GetTransform(),
                               {.anchorMin = {1, edge},
                                .anchorMax = {1, edge},
                                .pivot = {1, edge},
                                .size = {110, line * 0.6f},
                                .position = {-12, (0.5f - edge) * line * 0.4f}});
  Fill(action, kAccent)->raycastTarget = false;
  Label("Label", action, kFill, st.creative.callToAction, 26, Color::White(), TextAnchor::MiddleCenter);
  if (st.expanded) {
    Label("Body", view, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-60, -2 * line}},
          st.creative.advertiser + " \xc2\xb7 " + st.creative.body, 34, Color::White(), TextAnchor::MiddleCenter);
    MakeButton("Collapse", view,
               {.anchorMin = {0.5f, 1 - edge},
                .anchorMax = {0.5f, 1 - edge},
                .pivot = {0.5f, 1 - edge},
                .size = {120, 48},
                .position = {0, (edge - 0.5f) * 16.0f}},
               kCloseColor, "Collapse", 22, [this, id] { CollapseBanner(id); });
  }
  view->SetActive(b.visible);
  b.view = view;
}

void UiAdPresenter::HideBanner(int id) {
  auto it = banners_.find(id);
  if (it == banners_.end()) return;
  it->second.visible = false;
  if (GameObject* view = it->second.view.Get()) view->SetActive(false);
}

void UiAdPresenter::RemoveBanner(int id) {
  auto it = banners_.find(id);
  if (it == banners_.end()) return;
  Discard(it->second.view);
  banners_.erase(it);
}

void UiAdPresenter::ClickBanner(int id) {
  auto it = banners_.find(id);
  if (it != banners_.end() && it->second.visible && it->second.events.clicked) it->second.events.clicked();
}

void UiAdPresenter::CollapseBanner(int id) {
  auto it = banners_.find(id);
  if (it == banners_.end() || !it->second.strip.expanded) return;
  ShownBanner& b = it->second;
  b.strip.expanded = false;
  Discard(b.view);
  BuildBanner(b);
  if (b.events.collapsed) b.events.collapsed();
}

// --- consent ------------------------------------------------------------------------------

void UiAdPresenter::ShowConsentDialog(const ConsentDialog& dialog, std::function<void(bool)> answer) {
  if (dialog_) Discard(dialog_->view);
  dialog_ = OpenDialog{dialog, std::move(answer)};
  BuildDialog(*dialog_);
}

void UiAdPresenter::BuildDialog(OpenDialog& d) {
  GameObject* view = Element("Consent", Layer("Dialogs"), kFill);
  Fill(view, kDim);  // the game waits for the answer
  GameObject* panel = Element("Panel", view->GetTransform(), {.size = {460, 560}});
  Fill(panel, Color::White());
  Label("Title", panel,
        {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .size = {-40, 60}, .position = {0, -36}},
        d.dialog.title, 40, kInk, TextAnchor::UpperCenter);
  Label("Message", panel, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-60, -260}, .position = {0, 10}},
        d.dialog.message, 26, kInk, TextAnchor::MiddleCenter);
  const Box bottom{.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0}, .size = {190, 84}};
  Box decline = bottom, accept = bottom;
  decline.position = {-105, 36};
  accept.position = {105, 36};
  MakeButton("Decline", panel, decline, kDeclineColor, d.dialog.decline, 32, [this] { Answer(false); });
  MakeButton("Accept", panel, accept, kAcceptColor, d.dialog.accept, 32, [this] { Answer(true); });
  d.view = view;
}

void UiAdPresenter::Answer(bool accept) {
  if (!dialog_) return;
  auto answer = std::move(dialog_->answer);
  Discard(dialog_->view);
  dialog_.reset();
  if (answer) answer(accept);
}

// --- the frame ------------------------------------------------------------------------------

void UiAdPresenter::Tick(double now) {
  // Views that something else destroyed (a test, a scene tool) come back, except a
  // screen: it ends, so that the ad's flow is never left waiting.
  for (auto& [id, b] : banners_)
    if (!b.view) BuildBanner(b);
  if (dialog_ && !dialog_->view) BuildDialog(*dialog_);
  if (!screen_) return;
  ShownScreen& s = *screen_;
  if (!s.view) {
    AdScreenEvents events = std::move(s.events);
    const bool wasOpen = s.open;
    screen_.reset();
    if (wasOpen && events.closed) events.closed();
    if (!wasOpen && events.failed) events.failed("The ad screen was taken away.");
    return;
  }
  if (!s.open) {
    s.open = true;
    s.openedAt = now;
    if (s.events.opened) s.events.opened();
    return;
  }
  if (s.screen.format != AdFormat::Rewarded || s.earned) return;
  const double remaining = s.screen.rewardSeconds - (now - s.openedAt);
  if (remaining > 1e-9) {
    if (Text* t = s.countdown.Get()) t->text = CountdownText(remaining);
    return;
  }
  s.earned = true;
  if (Text* t = s.countdown.Get()) t->text = "Reward earned";
  if (GameObject* close = s.close.Get()) close->SetActive(true);
  if (s.events.earned) s.events.earned();
}

}  // namespace engine

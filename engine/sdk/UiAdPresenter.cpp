#include "engine/sdk/UiAdPresenter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Runtime.h"
#include "engine/render/Sprite.h"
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

const Color kBackdrop{0.50f, 0.77f, 0.96f, 1.0f};
const Color kDim{0.0f, 0.0f, 0.0f, 0.6f};
const Color kPanel{0.89f, 0.95f, 1.0f, 1.0f};
// Body text on a white panel, and the dark outline that keeps white words readable.
const Color kBody{0.20f, 0.30f, 0.45f, 1.0f};
const Color kOutline{0.08f, 0.13f, 0.27f, 1.0f};
const Color kPrivacyBlue{0.22f, 0.52f, 0.92f, 1.0f};
const Color kAccent{1.0f, 0.50f, 0.07f, 1.0f};
const Color kBannerColor{0.11f, 0.23f, 0.36f, 1.0f};
const Color kCloseColor{0.0f, 0.0f, 0.0f, 0.55f};
const Color kDeclineColor{0.55f, 0.58f, 0.64f, 1.0f};
const Color kAcceptColor{0.16f, 0.45f, 0.85f, 1.0f};
// An expanded collapsible banner covers this much of the screen's height.
constexpr float kExpandedHeight = 420.0f;

// The game's UI kit: rounded panels, ribbons and buttons drawn as sliced sprites, and a
// bold font. A sprite the content folder lacks leaves the plain colour.
const char* const kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

Sprite* KitSprite(const std::string& name) {
  AssetDatabase* db = AssetDatabase::Current();
  return db ? db->Load<Sprite>("sprites/UI/" + name + ".png") : nullptr;
}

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

// An image of a kit sprite (sliced when it has a border), or `fallback` without it.
Image* Skin(GameObject* go, const std::string& sprite, const Color& fallback, const Color& tint = Color::White()) {
  Image* image = Fill(go, fallback);
  if (Sprite* s = KitSprite(sprite)) {
    image->SetSprite(s);
    image->color = tint;
    const Vector4 border = s->Border();
    if (border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0) image->type = ImageType::Sliced;
  }
  return image;
}

GameObject* Picture(const std::string& name, GameObject* parent, const Box& b, const std::string& sprite,
                    const Color& fallback, const Color& tint = Color::White()) {
  GameObject* go = Element(name, parent->GetTransform(), b);
  Skin(go, sprite, fallback, tint)->raycastTarget = false;
  return go;
}

Text* Label(const std::string& name, GameObject* parent, const Box& b, const std::string& text, int size,
            const Color& color, TextAnchor alignment) {
  auto* t = Element(name, parent->GetTransform(), b)->AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  t->alignment = alignment;
  t->font = kBold;
  t->richText = false;  // the words come from the settings, not from us
  t->raycastTarget = false;
  return t;
}

// White bold words ringed in dark blue, for ribbons, buttons and words over the sky.
Text* Outlined(Text* t, float width = 3.0f) {
  t->effectColor = kOutline;
  t->effectDistance = {0.0f, -3.0f};
  t->outlineWidth = width;
  return t;
}

// A big rounded kit button: an optional icon at its left, then its bold label.
GameObject* MakeButton(const std::string& name, GameObject* parent, const Box& b, const std::string& sprite,
                       const Color& fallback, const std::string& label, int labelSize, std::function<void()> onClick,
                       const std::string& icon = "") {
  GameObject* go = Element(name, parent->GetTransform(), b);
  Skin(go, sprite, fallback);
  go->AddComponent<Button>()->onClick.AddListener(std::move(onClick));
  Box words = kFill;
  if (!icon.empty() && KitSprite(icon)) {
    const float side = std::min(b.size.y * 0.55f, 60.0f);
    Picture("Icon", go,
            {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .size = {side, side}, .position = {22 + side / 2, 3}},
            icon, Color::White());
    words.size = {-(side + 20), 0};
    words.position = {(side + 20) / 2, 3};
  } else {
    words.position = {0, 3};
  }
  Outlined(Label("Label", go, words, label, labelSize, Color::White(), TextAnchor::MiddleCenter));
  return go;
}

// The title ribbon across the top edge of a panel; the title itself is the panel's own
// child, laid over the ribbon.
void Ribbon(GameObject* panel, float width) {
  Picture("Ribbon", panel, {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .size = {width, 110}, .position = {0, 10}},
          "HeaderRibbon", kAcceptColor);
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
    // The whole layout stays on screen whichever way the window is held.
    root->AddComponent<CanvasScaler>()->screenMatchMode = ScreenMatchMode::Expand;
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
  Picture("Background", view, kFill, "SplashBackground", kBackdrop);
  Picture("AdBadge", view, TopLeft({200, 52}, {20, 30}), "NamePlate", kCloseColor);
  Outlined(Label("Advertiser", view, TopLeft({200, 52}, {20, 30}), "Ad \xc2\xb7 " + c.advertiser, 24, Color::White(),
                 TextAnchor::MiddleCenter),
           2.0f);

  GameObject* panel = Element("Panel", view->GetTransform(), {.size = {460, 600}, .position = {0, -30}});
  Skin(panel, "Panel", kPanel);
  Ribbon(panel, 420);
  Outlined(Label("Headline", panel,
                 {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .size = {-60, 90}, .position = {0, 50}},
                 c.headline, 44, Color::White(), TextAnchor::MiddleCenter));
  Picture("Logo", panel, {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .size = {340, 190}, .position = {0, -170}},
          "Logo", Color{1, 1, 1, 0});
  Label("Body", panel,
        {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .size = {-70, 130}, .position = {0, 170}},
        c.body, 28, kBody, TextAnchor::MiddleCenter);
  MakeButton(
      "Action", panel,
      {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0}, .size = {300, 104}, .position = {0, 44}},
      "Button_Green", kAccent, c.callToAction, 38, [this, id] { ClickScreen(id); }, "Icon_Play");

  GameObject* close = Element("Close", view->GetTransform(), TopRight({84, 84}, {20, 24}));
  if (KitSprite("ButtonClose")) {
    Skin(close, "ButtonClose", kCloseColor);
  } else {
    Fill(close, kCloseColor);
    Label("Label", close, kFill, "X", 40, Color::White(), TextAnchor::MiddleCenter);
  }
  close->AddComponent<Button>()->onClick.AddListener([this, id] { CloseScreen(id); });
  if (s.screen.format == AdFormat::Rewarded) {
    // The way out appears with the reward.
    close->SetActive(false);
    // Between the advertiser badge (x 20..220 of 540) and where the close button comes
    // (its left edge at 436), so it overlaps neither.
    const Box plate = TopRight({190, 56}, {116, 38});
    Picture("CountdownPlate", view, plate, "NamePlate", kCloseColor);
    s.countdown = Outlined(Label("Countdown", view, plate, CountdownText(s.screen.rewardSeconds), 28, Color::White(),
                                 TextAnchor::MiddleCenter),
                           2.0f);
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
  Skin(action, "Button_Orange", kAccent)->raycastTarget = false;
  Outlined(Label("Label", action, kFill, st.creative.callToAction, 24, Color::White(), TextAnchor::MiddleCenter), 2.0f);
  if (st.expanded) {
    Label("Body", view, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-60, -2 * line}},
          st.creative.advertiser + " \xc2\xb7 " + st.creative.body, 34, Color::White(), TextAnchor::MiddleCenter);
    MakeButton("Collapse", view,
               {.anchorMin = {0.5f, 1 - edge},
                .anchorMax = {0.5f, 1 - edge},
                .pivot = {0.5f, 1 - edge},
                .size = {120, 48},
                .position = {0, (edge - 0.5f) * 16.0f}},
               "Button_Blue", kCloseColor, "Collapse", 22, [this, id] { CollapseBanner(id); });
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
  GameObject* panel = Element("Panel", view->GetTransform(), {.size = {484, 600}});
  Skin(panel, "Panel", Color::White());
  Ribbon(panel, 420);
  Outlined(Label("Title", panel,
                 {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .size = {-60, 90}, .position = {0, 50}},
                 d.dialog.title, 40, Color::White(), TextAnchor::MiddleCenter));
  Picture("Icon", panel, {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .size = {120, 120}, .position = {0, -130}},
          "Icon_Privacy", Color{1, 1, 1, 0}, kPrivacyBlue);
  Label("Message", panel,
        {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .size = {-70, 220}, .position = {0, 150}},
        d.dialog.message, 25, kBody, TextAnchor::MiddleCenter);
  const Box bottom{.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0}, .size = {206, 96}};
  Box decline = bottom, accept = bottom;
  decline.position = {-112, 40};
  accept.position = {112, 40};
  MakeButton("Decline", panel, decline, "Button_Grey", kDeclineColor, d.dialog.decline, 28, [this] { Answer(false); });
  MakeButton(
      "Accept", panel, accept, "Button_Green", kAcceptColor, d.dialog.accept, 28, [this] { Answer(true); },
      "Icon_Check");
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

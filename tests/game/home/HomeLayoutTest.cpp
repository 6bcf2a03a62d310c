// The home screen laid out on windows of several shapes: a tall phone, its landscape turn,
// a near-square window and a small phone. Every element of the home canvas and the native
// card under it lies inside the screen, no two of them overlap, and the racer standing
// in the middle stays clear of all of them.
#include <algorithm>
#include <string>
#include <vector>

#include "_InGame/Scripts/DBModel/KesmarsType.h"
#include "_InGame/Scripts/NativeAdsObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/home/HomeFixture.h"

using namespace engine;
using namespace home_test;

namespace {

// A rectangle on the screen, in pixels from the bottom-left corner.
struct Box {
  std::string name;
  Vector2 low{0.0f}, high{0.0f};
  bool Overlaps(const Box& o, float slack) const {
    return std::min(high.x, o.high.x) - std::max(low.x, o.low.x) > slack &&
           std::min(high.y, o.high.y) - std::max(low.y, o.low.y) > slack;
  }
};
std::string Describe(const Box& b) {
  return b.name + " [" + std::to_string(int(b.low.x)) + "," + std::to_string(int(b.low.y)) + " .. " +
         std::to_string(int(b.high.x)) + "," + std::to_string(int(b.high.y)) + "]";
}

Box ScreenBox(const std::string& name, GameObject* go) {
  Box b{name};
  const auto c = go->GetComponent<RectTransform>()->GetWorldCorners();
  b.low = Vector2(std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y));
  b.high = Vector2(std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y));
  return b;
}

// The racer's drawn shape on the screen: its renderers' bounds seen by the home camera.
Box RacerBox(GameObject* racer) {
  Box b{"the racer", Vector2(1e9f), Vector2(-1e9f)};
  Camera* cam = Camera::Main();
  for (Renderer* r : racer->GetComponentsInChildren<Renderer>()) {
    const Bounds bounds = r->GetBounds();
    for (int k = 0; k < 8; ++k) {
      const Vector3 corner(k & 1 ? bounds.Max().x : bounds.Min().x, k & 2 ? bounds.Max().y : bounds.Min().y,
                           k & 4 ? bounds.Max().z : bounds.Min().z);
      const Vector3 p = cam->WorldToScreenPoint(corner);
      b.low = glm::min(b.low, Vector2(p));
      b.high = glm::max(b.high, Vector2(p));
    }
  }
  return b;
}

TEST_F(HomeTest, TheHomeScreenFitsWindowsOfEveryShape) {
  PlayerPrefs::SetString(KesmarsType::NameUser, "Frosty Crit Cat");
  WaitForHome();
  h.StepSeconds(kSlide + 0.2);
  GameObject* card = AdsController::GetInstance()->NativeAdsObject()->adNativePanel.Get();
  ASSERT_NE(card, nullptr);
  // The ads do not start in this run; the card is laid out all the same, and shown here
  // where a filled one stands.
  card->SetActive(true);
  const std::string canvas = kCanvas;
  // The elements a player reads or presses; the coin hangs over its bar's edge.
  const std::vector<std::pair<const char*, std::string>> elements = {
      {"name plate", canvas + "/Top/NamePlate"},
      {"gold bar", canvas + "/Top/Gold"},
      {"coin", canvas + "/Top/Gold/Coin"},
      {"level badge", canvas + "/Top/Level"},
      {"name tag", canvas + "/Center/NameTag"},
      {"tap to start", canvas + "/Bottom/ButtonTapToStart"},
      {"settings", canvas + "/Bottom/ButtonSetting"},
      {"shop", canvas + "/Bottom/ButtonShop"},
      {"spin", canvas + "/Bottom/ButtonSpin"}};
  GameObject* racer = h.Find("SkinPlayerHome/SkinCharacter");
  ASSERT_NE(racer, nullptr);

  const struct { int width, height; } windows[] = {{540, 960}, {960, 540}, {800, 700}, {360, 640}};
  for (const auto& window : windows) {
    const std::string size = std::to_string(window.width) + "x" + std::to_string(window.height);
    SCOPED_TRACE(size);
    RenderModule::Current()->SetScreenSize(window.width, window.height);
    h.Step();
    std::vector<Box> boxes;
    for (const auto& [name, path] : elements) {
      GameObject* go = h.Find(path);
      ASSERT_NE(go, nullptr) << path;
      boxes.push_back(ScreenBox(name, go));
    }
    boxes.push_back(ScreenBox("native card", card));
    boxes.push_back(RacerBox(racer));
    const float w = float(window.width), hgt = float(window.height);
    for (const Box& b : boxes)
      EXPECT_TRUE(b.low.x >= -0.5f && b.low.y >= -0.5f && b.high.x <= w + 0.5f && b.high.y <= hgt + 0.5f)
          << Describe(b) << " is cut by the " << size << " screen";
    // The gold bar holds its coin; every other pair stands apart.
    for (size_t i = 0; i < boxes.size(); ++i)
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        if (boxes[i].name == "gold bar" && boxes[j].name == "coin") continue;
        EXPECT_FALSE(boxes[i].Overlaps(boxes[j], 0.5f)) << Describe(boxes[i]) << " overlaps " << Describe(boxes[j]);
      }
  }
}

}  // namespace

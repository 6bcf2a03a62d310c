// Camera-facing labels on an empty scene: the turn to the object named "Main Camera"
// with the offset applied in the label's own axes, and the label that has no camera;
// and the racers' name labels on the first track, clear of every skin's hat.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "_InGame/Scripts/Character/Character.h"
#include "_InGame/Scripts/DataAssets/SkinAssetData.h"
#include "_InGame/Scripts/Manager/AssetDataManager.h"
#include "_InGame/Scripts/Manager/GamePlayManager.h"
#include "_InGame/Scripts/UI/UIRotator.h"
#include "engine/harness/Harness.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

TEST(Label, TurnsToTheMainCameraThenByItsOffsetInItsOwnAxes) {
  struct Case {
    Vector3 offset;
    bool camera;
  };
  const Case cases[] = {
      {{0, 180, 0}, true},   // the default: its readable side toward the camera
      {{0, 180, 30}, true},  // then rolled about its own forward axis
      {{0, 180, 0}, false},  // no camera: it never turns
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offset.z << (c.camera ? " with" : " without") << " a camera");
    HarnessOptions o;
    o.assetDir = std::string(FROSTLANE_TEST_DATA) + "/track/assets";
    Harness h(o);
    ASSERT_TRUE(h.LoadScene("Empty"));
    const Vector3 eye(3, 10, -10), at(0, 2, 20);
    if (c.camera) GameObject::Create("Main Camera")->GetTransform()->SetPosition(eye);
    UIRotator* label = GameObject::Create("Label")->AddComponent<UIRotator>();
    label->offset = c.offset;
    label->GetTransform()->SetPosition(at);
    h.Step(3);
    const Quaternion expected = c.camera ? quat::LookRotation(eye - at) * quat::Euler(c.offset) : quat::identity;
    EXPECT_LT(quat::Angle(label->GetTransform()->Rotation(), expected), 0.5f);
    EXPECT_EQ(Log::Count("no scene object named \"Main Camera\"", LogLevel::Warning), c.camera ? 0u : 1u);
  }
}

// Whatever skin the player wears, its tallest part (a top hat, a chef's hat) stays below
// the name label: in the world, and in the race camera's picture, where the view from
// above shortens the gap between them.
TEST(Label, EverySkinsTopStaysBelowTheRacersNameLabel) {
  Harness h;
  ASSERT_TRUE(h.LoadScene("SplashScene"));
  h.Step();
  ASSERT_TRUE(h.LoadScene("Level_1"));
  h.Step();
  GamePlayManager* race = GamePlayManager::GetInstance();
  h.StepSeconds(race->GetTimeReviewMap() + 6.2);
  ASSERT_TRUE(race->IsState(GameState::Play));
  Camera* camera = Camera::Main();
  auto* player = h.Find<Character>("Player");
  Transform* label = h.Find("Player/NameLabel")->GetTransform();
  const Vector2 size = h.Find<RectTransform>("Player/NameLabel/Text")->sizeDelta;
  SkinAssetData* skins = AssetDataManager::GetInstance()->SkinAssetData();
  ASSERT_GT(int(skins->GetListSkinData().size()), 0);

  for (int id = 0; id < int(skins->GetListSkinData().size()); ++id) {
    SCOPED_TRACE(testing::Message() << "skin " << id);
    player->SetSkinCharacter(skins->GetObjectSkinCharacterByIDSkin(id));
    h.Step(3);
    // The label's lower edge, as the label stands turned to the camera.
    float labelBottom = 1e9f, labelBottomOnScreen = 1e9f;
    for (float x : {-0.5f, 0.5f}) {
      const Vector3 corner = label->TransformPoint(Vector3(x * size.x, -0.5f * size.y, 0));
      labelBottom = std::min(labelBottom, corner.y);
      labelBottomOnScreen = std::min(labelBottomOnScreen, camera->WorldToViewportPoint(corner).y);
    }
    // The top of every part of the skin, and its highest point in the picture.
    float top = -1e9f, topOnScreen = -1e9f;
    const auto parts = h.Find("Player/Skin")->GetComponentsInChildren<MeshRenderer>();
    ASSERT_FALSE(parts.empty());
    for (MeshRenderer* part : parts) {
      ASSERT_NE(part->GetMesh(), nullptr);
      for (const MeshVertex& v : part->GetMesh()->Vertices()) {
        const Vector3 p = part->GetTransform()->TransformPoint(v.position);
        top = std::max(top, p.y);
        topOnScreen = std::max(topOnScreen, camera->WorldToViewportPoint(p).y);
      }
    }
    EXPECT_LT(top, labelBottom);
    EXPECT_LT(topOnScreen, labelBottomOnScreen);
  }
}

}  // namespace

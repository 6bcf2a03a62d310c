// The reward popups on the game's own managers: the first scene's persistent managers,
// then the home scene. No ad network is set up, so a rewarded ad's reward runs at once.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "_InGame/Scripts/Controller/PopupController.h"
#include "_InGame/Scripts/DBModel/KesmarsType.h"
#include "_InGame/Scripts/DataAssets/SkinAssetData.h"
#include "_InGame/Scripts/Manager/AssetDataManager.h"
#include "engine/core/SceneManager.h"
#include "engine/harness/Harness.h"
#include "engine/harness/UiDriver.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"

class RewardsTest : public ::testing::Test {
 public:
  // Popup panels and buttons scale in and out within 0.3 s.
  static constexpr double kTween = 0.35;

  void SetUp() override {
    ASSERT_TRUE(h.LoadScene("SplashScene"));
    h.Step();
    ASSERT_TRUE(h.LoadScene("HomeScene"));
    h.Step();
    ASSERT_NE(Popups(), nullptr);
    ASSERT_NE(Skins(), nullptr);
  }

  static PopupController* Popups() { return PopupController::GetInstance(); }
  static SkinAssetData* Skins() { return AssetDataManager::GetInstance()->SkinAssetData(); }
  static int Gold() { return engine::PlayerPrefs::GetInt(KesmarsType::Gold); }
  static int SpinCount() { return engine::PlayerPrefs::GetInt(KesmarsType::CountNumberWatchAdsToSpin); }
  static std::string ActiveScene() {
    engine::Scene* s = engine::SceneManager::GetActiveScene();
    return s ? s->Name() : "";
  }
  // The player owns exactly `ids`, in this order.
  static void Own(const std::vector<int>& ids) {
    std::string joined;
    for (int id : ids) joined += (joined.empty() ? "" : "_") + std::to_string(id);
    engine::PlayerPrefs::SetString(KesmarsType::IDSkinCharacterOfPlayer, joined);
    Skins()->InitListSkinPlayerFromKesmar();
  }
  // Every skin but the `left` last ones owned.
  static void OwnAllBut(int left) {
    std::vector<int> ids;
    for (int i = 0; i < int(Skins()->GetListSkinData().size()) - left; ++i) ids.push_back(i);
    Own(ids);
  }
  // The first label tagged "TextGold": the home screen's gold counter.
  engine::Text* TaggedGoldLabel() {
    if (engine::GameObject* counter = engine::GameObject::FindWithTag("TextGold"))
      if (engine::Text* t = counter->GetComponent<engine::Text>()) return t;
    engine::GameObject* go = engine::GameObject::Create("GoldCounter");
    go->SetTag("TextGold");
    return go->AddComponent<engine::Text>();
  }
  static std::string PathOf(const engine::Component* c, const std::string& rest) {
    return c->GetTransform()->Path() + "/Panel/" + rest;
  }
  static bool Shown(const engine::Component* c) {
    return c->GetGameObject()->ActiveInHierarchy() && c->GetTransform()->LocalScale().x > 0.99f;
  }

  engine::Harness h;
  engine::UiDriver ui{h};
};

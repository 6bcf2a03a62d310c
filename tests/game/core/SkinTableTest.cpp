/*
 * Follows skins from the stored text to the model on screen. SkinTable tests the table's logic on
 * a small made-up table: parsing the owned ids, appending to them, lookups, and the draws for bots
 * and for unowned skins. HomeSkin loads the game's own content and checks that the home racer
 * wears the stored skin. The GameContent tests go through the real table and its models, piece by
 * piece and in motion. The player's store links these parts, and the table's owned list is a
 * parsed copy of it that has to be read in again after the store is changed directly.
 */
#include <gtest/gtest.h>

#include <set>

#include "_InGame/Scripts/Character/SkinPlayerHome.h"
#include "_InGame/Scripts/DBModel/KesmarsType.h"
#include "_InGame/Scripts/Manager/AssetDataManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/harness/Harness.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/MeshRenderer.h"

using namespace engine;

namespace {

// The first object of that name below `t`, at any depth.
Transform* FindBelow(Transform* t, const std::string& name) {
  // Depth first, without testing `t` itself: a match deep inside an earlier child wins over a
  // later direct child. Null when there is none.
  for (Transform* c : t->Children()) {
    if (c->GetGameObject()->Name() == name) return c;
    if (Transform* deeper = FindBelow(c, name)) return deeper;
  }
  return nullptr;
}

// A skin table of `count` skins whose models are plain objects "Skin0", "Skin1", ...
struct SkinTable : ::testing::Test {
  // Declared before the table so that the runtime exists first and is torn down last.
  Harness h;
  SkinAssetData skins;

  // Ids equal positions, 0 to count - 1. Only the rows are replaced: the owned list and the record
  // of skins handed to bots stay as they were.
  void Make(int count) {
    skins.skinDataModels.listSkinData.clear();
    for (int i = 0; i < count; ++i) {
      SkinData s;
      s.idSkin = i;
      s.skinModel = GameObject::Create("Skin" + std::to_string(i));
      skins.skinDataModels.listSkinData.push_back(s);
    }
  }
  // Storing alone would not do, as Owned() shows the list from the last parse.
  void Own(const std::string& stored) {
    PlayerPrefs::SetString(KesmarsType::IDSkinCharacterOfPlayer, stored);
    skins.InitListSkinPlayerFromKesmar();
  }
  std::vector<int> Owned() const { return skins.ListIDSkinPlayer(); }
};

TEST_F(SkinTable, OwnedListIsParsedFromTheStoreSkippingWhatIsNotASkin) {
  Make(4);
  struct Case {
    std::string stored;
    std::vector<int> owned;
    bool warns;
  };
  // With four skins the valid ids are 0 to 3, so "0_1_4" loses its 4. A part must be plain digits:
  // signs, blanks, fractions, hex and trailing letters drop that part alone. Repeats are kept
  // without a warning, while an empty text or an empty part does warn.
  const Case cases[] = {
      {"0_1", {0, 1}, false},
      {"0_1_1", {0, 1, 1}, false},
      {"3_0", {3, 0}, false},
      {"", {}, true},
      {"0__1", {0, 1}, true},
      {"0_1_", {0, 1}, true},
      {"0_x_2", {0, 2}, true},
      {"0_1_4", {0, 1}, true},
      {"-1_2", {2}, true},
      {"+1_ 2_3 _1.5_0x1_2a", {}, true},
      {"99999999999999999999_1", {1}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("stored \"" + c.stored + "\"");
    // Otherwise a warning from an earlier case would still be found and pass for this one's.
    Log::ClearCaptured();
    Own(c.stored);
    EXPECT_EQ(Owned(), c.owned);
    EXPECT_EQ(Log::Contains("are not skin ids of the table", LogLevel::Warning), c.warns);
    EXPECT_EQ(PlayerPrefs::GetString(KesmarsType::IDSkinCharacterOfPlayer), c.stored);  // not repaired in place
  }
  PlayerPrefs::DeleteKey(KesmarsType::IDSkinCharacterOfPlayer);
  skins.InitListSkinPlayerFromKesmar();
  EXPECT_TRUE(Owned().empty());
}

TEST_F(SkinTable, NewSkinsAreAppendedToTheStoredText) {
  Make(4);
  Own("0_1");
  EXPECT_EQ(skins.GetListIDSkinNotOwned(), (std::vector<int>{2, 3}));
  // Id 5 lies outside this table of four, yet it goes into both the store and the list: appending
  // checks neither range nor ownership. Parsing the text again would drop it.
  skins.AddNewSkinIdIntoKesmar(5);
  EXPECT_EQ(PlayerPrefs::GetString(KesmarsType::IDSkinCharacterOfPlayer), "0_1_5");
  EXPECT_EQ(Owned(), (std::vector<int>{0, 1, 5}));
  skins.AddNewSkinIdIntoKesmar(1);  // no duplicate test
  EXPECT_EQ(PlayerPrefs::GetString(KesmarsType::IDSkinCharacterOfPlayer), "0_1_5_1");

  PlayerPrefs::DeleteKey(KesmarsType::IDSkinCharacterOfPlayer);
  skins.InitListSkinPlayerFromKesmar();
  skins.AddNewSkinIdIntoKesmar(5);
  // The first id goes in without a leading separator, which a later parse would take for an empty
  // part.
  EXPECT_EQ(PlayerPrefs::GetString(KesmarsType::IDSkinCharacterOfPlayer), "5");
  EXPECT_EQ(Owned(), (std::vector<int>{5}));

  // Parts the table does not know stay owned in the store.
  Own("0_x_2");
  // The new id is added to the stored text itself. Rebuilding the text from the parsed list {0, 2}
  // would lose the "x".
  skins.AddNewSkinIdIntoKesmar(3);
  EXPECT_EQ(PlayerPrefs::GetString(KesmarsType::IDSkinCharacterOfPlayer), "0_x_2_3");
  EXPECT_EQ(Owned(), (std::vector<int>{0, 2, 3}));
}

TEST_F(SkinTable, LookupsByIdAndPosition) {
  Make(4);
  // Compares addresses: the lookup returns the table's own row, not a copy, so the pointer is good
  // only while the rows stay in place.
  EXPECT_EQ(skins.GetSkinDataWithID(2), &skins.GetListSkinData()[2]);
  EXPECT_EQ(skins.GetSkinDataWithID(7), nullptr);
  EXPECT_EQ(skins.GetObjectSkinCharacterByIDSkin(3)->Name(), "Skin3");
  // Unlike the row lookup, which gives null for an unknown id, the model lookup falls back to skin
  // 0 with a warning.
  EXPECT_EQ(skins.GetObjectSkinCharacterByIDSkin(4)->Name(), "Skin0");
  EXPECT_TRUE(Log::Contains("skin 4 is not in the skin table", LogLevel::Warning));

  Own("0_1_2_3");
  // With everything owned there is nothing to draw, and -1 is no valid id; callers have to test
  // for it.
  EXPECT_EQ(skins.GetRandomIDSkinNotOwned(), -1);
  Own("0_2");
  // Checks only that each draw is one of the two unowned ids, not that both turn up, so chance
  // cannot fail it.
  for (int i = 0; i < 10; ++i) {
    int id = skins.GetRandomIDSkinNotOwned();
    EXPECT_TRUE(id == 1 || id == 3) << id;
  }
}

TEST_F(SkinTable, BotsGetUnownedSkinsUntilNoneIsLeft) {
  Make(3);
  Own("0_1");
  // Skins 0 and 1 are owned, which leaves 2 as the only candidate and makes the draw certain.
  EXPECT_EQ(skins.GetRandomSkinCharacterForBotInGamePlay()->Name(), "Skin2");
  // Skin 2 is handed out now: every later bot gets an unchecked draw, owned skins too.
  std::set<std::string> later;
  // Thirty draws make it very unlikely that one of three skins is missed: with even draws, about 3
  // * (2/3)^30, or 2 in 100000.
  for (int i = 0; i < 30; ++i) later.insert(skins.GetRandomSkinCharacterForBotInGamePlay()->Name());
  EXPECT_EQ(later, (std::set<std::string>{"Skin0", "Skin1", "Skin2"}));

  // Forgets what was handed out but not what is owned, so skin 2 is again the only choice.
  skins.ResetListSkinUsedInGamePlay();
  EXPECT_EQ(skins.GetRandomSkinCharacterForBotInGamePlay()->Name(), "Skin2");

  Make(0);
  EXPECT_EQ(skins.GetRandomSkinCharacterForBotInGamePlay(), nullptr);
  EXPECT_EQ(skins.GetObjectSkinCharacterByIDSkin(0), nullptr);
  EXPECT_TRUE(Log::Contains("is empty", LogLevel::Error));
}

TEST_F(SkinTable, SkinInUseOutsideTheTableFallsBackToSkinZero) {
  Make(4);
  struct Case {
    const char* name;
    void (*store)();
    int id;
    bool warns;
  };
  // A missing key is the normal fresh state and gives 0 silently. An id outside 0 to 3, or a value
  // stored as text, gives 0 with a warning, even though the text "2" would name a valid skin.
  const Case cases[] = {
      {"missing", [] {}, 0, false},
      {"3", [] { PlayerPrefs::SetInt(KesmarsType::IDSkinPlayerInUse, 3); }, 3, false},
      {"4", [] { PlayerPrefs::SetInt(KesmarsType::IDSkinPlayerInUse, 4); }, 0, true},
      {"-2", [] { PlayerPrefs::SetInt(KesmarsType::IDSkinPlayerInUse, -2); }, 0, true},
      {"text", [] { PlayerPrefs::SetString(KesmarsType::IDSkinPlayerInUse, "2"); }, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the previous case's value, so that each case starts from a missing key.
    PlayerPrefs::DeleteKey(KesmarsType::IDSkinPlayerInUse);
    Log::ClearCaptured();
    c.store();
    EXPECT_EQ(skins.ReadIDSkinPlayerInUse(), c.id);
    EXPECT_EQ(Log::Contains("IDSkinPlayerInUse", LogLevel::Warning), c.warns);
  }
  // Reads what the last case stored, so the text case has to stay at the end of the table.
  EXPECT_EQ(PlayerPrefs::GetString(KesmarsType::IDSkinPlayerInUse), "2");  // left as it was
}

// The home screen's racer, on the game's own content.
struct HomeSkin : ::testing::Test {
  Harness h;
  // Runs the first-run check and brings up the persistent asset manager. Tests set their own keys
  // after this, or the wipe of a fresh store would take them away.
  void SetUp() override { ASSERT_TRUE(h.Host().LoadFirstScene("")); }
  GameObject* Holder() const { return h.Find("SkinPlayerHome/SkinCharacter"); }
  std::string Shown() const {
    // Needs the home scene loaded, as the holder is used without a test. With any number of
    // children but one it returns the count, such as "(2)", so a failure shows whether a model is
    // missing or doubled.
    Transform* t = Holder()->GetTransform();
    return t->ChildCount() == 1 ? t->GetChild(0)->GetGameObject()->Name() : "(" + std::to_string(t->ChildCount()) + ")";
  }
};

TEST_F(HomeSkin, ShowsTheSkinInUseAndChangesItForTheShop) {
  // Stored before the scene loads, because the racer picks its model as it starts.
  PlayerPrefs::SetInt(KesmarsType::IDSkinPlayerInUse, 3);
  ASSERT_TRUE(h.LoadScene("HomeScene"));
  h.Step();
  EXPECT_TRUE(Log::Contains("DestroySkinCharacter: Skin_00_Snowy"));
  EXPECT_EQ(Shown(), "Skin_03_Sporty(Clone)");
  // Skin 3 is shown although only 0 and 1 are owned: the home racer does not check ownership.
  EXPECT_EQ(AssetDataManager::GetInstance()->SkinAssetData()->ListIDSkinPlayer(), (std::vector<int>{0, 1}));

  SkinPlayerHome::GetInstance()->SetSkinCharacterWithIdSkin(7);
  EXPECT_EQ(PlayerPrefs::GetInt(KesmarsType::IDSkinPlayerInUse), 7);
  // The choice is stored at once, but the model is looked at only after a frame, when the old one
  // has left the holder.
  h.Step();
  EXPECT_EQ(Shown(), "Skin_07_Imp(Clone)");
  // The controller asset of the home racer is bound to the model it now wears.
  SkinPlayerHome* home = SkinPlayerHome::GetInstance();
  ASSERT_TRUE(home->animatorController);
  // Shows that the animator belongs to the new model under the holder, not to the one just
  // replaced.
  EXPECT_TRUE(home->animatorController->GetTransform()->IsChildOf(Holder()->GetTransform()));
  EXPECT_EQ(home->animatorController->controller.Get(), home->runtimeAnimatorController.Get());
}

TEST_F(HomeSkin, StoredSkinOutsideTheTableShowsSkinZero) {
  PlayerPrefs::SetInt(KesmarsType::IDSkinPlayerInUse, 42);
  PlayerPrefs::SetString(KesmarsType::IDSkinCharacterOfPlayer, "0_1_junk");
  ASSERT_TRUE(h.LoadScene("HomeScene"));
  h.Step();
  EXPECT_EQ(Shown(), "Skin_00_Snowy(Clone)");
  EXPECT_TRUE(Log::Contains("IDSkinPlayerInUse", LogLevel::Warning));
  // The fallback affects only what is shown; the stored 42 is not corrected.
  EXPECT_EQ(PlayerPrefs::GetInt(KesmarsType::IDSkinPlayerInUse), 42);
  EXPECT_EQ(AssetDataManager::GetInstance()->SkinAssetData()->ListIDSkinPlayer(), (std::vector<int>{0, 1}));
}

TEST_F(HomeSkin, EachVisitOfTheHomeSceneRegistersItsOwn) {
  ASSERT_TRUE(h.LoadScene("HomeScene"));
  Ref<SkinPlayerHome> first = SkinPlayerHome::GetInstance();
  ASSERT_TRUE(first);
  h.Step();
  ASSERT_TRUE(h.LoadScene("HomeScene"));
  // Already empty right after the load: this object goes with its scene, whereas the asset manager
  // persists.
  EXPECT_FALSE(first);
  Ref<SkinPlayerHome> second = SkinPlayerHome::GetInstance();
  ASSERT_TRUE(second);
  h.Step();
  EXPECT_EQ(Shown(), "Skin_00_Snowy(Clone)");

  // A copy in the same scene goes at once and leaves the registered one in place.
  Ref<GameObject> copy = Instantiate(second->GetGameObject());
  EXPECT_FALSE(copy);
  EXPECT_EQ(SkinPlayerHome::GetInstance(), second.Get());
  h.Step();
  EXPECT_EQ(Shown(), "Skin_00_Snowy(Clone)");
}

TEST(GameContent, SkinTableHoldsTwelveDistinctSkinsWithIdsAtTheirPositions) {
  Harness h;
  ASSERT_TRUE(h.Host().LoadFirstScene(""));
  const auto& table = AssetDataManager::GetInstance()->SkinAssetData()->GetListSkinData();
  // A lower bound only; the checks below compare with the table's real size, so more skins may be
  // added.
  ASSERT_GE(table.size(), 12u);
  std::set<std::string> names, looks, portraits;
  for (size_t i = 0; i < table.size(); ++i) {
    SCOPED_TRACE(i);
    // Keeps an id usable as an index into the table.
    EXPECT_EQ(table[i].idSkin, static_cast<int>(i));
    ASSERT_TRUE(table[i].skinModel);
    names.insert(table[i].skinModel->Name());
    for (const char* part : {"Body", "Head", "Hat", "Scarf", "ArmL", "ArmR", "LegL", "LegR"})
      EXPECT_NE(FindBelow(table[i].skinModel->GetTransform(), part), nullptr) << part;
    // Skins 0 and 1 are exempt because the default store, "0_1", already grants them. Any other
    // must have a price or be unlocked by an ad, or the player could not get it.
    if (i >= 2) EXPECT_TRUE(table[i].price > 0 || table[i].isWatchAdsToUnlockSkin);

    // Seen: every mesh has a material, and no two skins are made of the same pieces.
    std::string look;
    // The flag takes in inactive objects too, so a hidden piece must also have its mesh and
    // material.
    auto renderers = table[i].skinModel->GetComponentsInChildren<MeshRenderer>(true);
    EXPECT_GE(renderers.size(), 15u);
    for (MeshRenderer* r : renderers) {
      ASSERT_TRUE(r->GetMesh() && r->GetSharedMaterial()) << r->GetGameObject()->Name();
      // Joins each piece's name and material in traversal order. Two skins count as alike only if
      // the whole text matches, so a single different material is enough to tell them apart.
      look += r->GetGameObject()->Name() + ":" + r->GetSharedMaterial()->Name() + " ";
    }
    looks.insert(look);
    ASSERT_TRUE(table[i].spriteSkin);
    EXPECT_EQ(table[i].spriteSkin->TextureRect().width, 128.0f);
    portraits.insert(table[i].spriteSkin->Name());
  }
  // A set drops repeats: if two of twelve rows shared a name, it would hold 11 and fail here.
  EXPECT_EQ(names.size(), table.size());
  EXPECT_EQ(looks.size(), table.size());
  EXPECT_EQ(portraits.size(), table.size());
}

// A skin in the scene moves: its animator finds the six parts the clips pose, and a
// trigger's clip turns them about their joints, the feet staying below the head.
TEST(GameContent, SkinModelsAreAnimatedByTheRacerController) {
  Harness h;
  ASSERT_TRUE(h.Host().LoadFirstScene(""));
  // The racers are made in the home scene, which the splash hands over to by itself.
  ASSERT_TRUE(h.StepUntil([] { return SceneManager::GetActiveScene()->Name() == "HomeScene"; }, 11.0));
  const auto& table = AssetDataManager::GetInstance()->SkinAssetData()->GetListSkinData();
  for (size_t i = 0; i < table.size(); ++i) {
    SCOPED_TRACE(i);
    GameObject* racer = Instantiate(table[i].skinModel.Get());
    auto* animator = racer->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(animator->GetController(), nullptr);
    // One frame lets the animator bind its parts and enter its first state before either is read.
    h.Step();
    EXPECT_EQ(animator->BoundPartCount(), 6);  // no tail on a racer
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    Transform* legL = FindBelow(racer->GetTransform(), "LegL");
    // Copied before the trigger, as the idle pose from which the swing is measured.
    Quaternion rest = legL->LocalRotation();
    animator->SetTrigger("Run");
    float swing = 0;  // the widest swing of a stride
    for (int f = 0; f < 40; ++f) {
      h.Step();
      // The widest angle is kept because a swinging leg passes through its rest pose again and
      // again; the last frame alone could read close to 0.
      swing = std::max(swing, quat::Angle(rest, legL->LocalRotation()));
    }
    EXPECT_EQ(animator->CurrentStateName(), "Run");
    EXPECT_GT(swing, 30.0f);
    float head = FindBelow(racer->GetTransform(), "Head")->Position().y;
    // Searched below the left leg, since both legs may hold a part of this name and a search from
    // the racer would return whichever comes first.
    float boot = FindBelow(legL, "Boot")->Position().y;
    EXPECT_GT(head, 1.2f);
    EXPECT_LT(boot, 0.3f);
    // Removes this racer before the next skin is tried, so that they do not pile up in the scene.
    Object::Destroy(racer);
  }
}

}  // namespace

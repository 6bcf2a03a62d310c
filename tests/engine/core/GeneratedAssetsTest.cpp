// Content the build generates (the sounds) sits in a second folder that the asset
// database looks in when the content folder does not hold a file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioClip.h"
#include "engine/harness/Harness.h"

using namespace engine;

namespace {

// The content is no valid sound or JSON. That is enough here, because Resolve only works out paths
// and nothing is decoded.
void Touch(const std::filesystem::path& file) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << "x";
}

TEST(GeneratedAssets, AFileTheContentFolderLacksIsTakenFromTheGeneratedOne) {
  const auto base = std::filesystem::temp_directory_path() / ("frostlane-generated-" + std::to_string(::getpid()));
  const auto content = base / "assets", generated = base / "generated";
  Touch(content / "sounds/Both.wav");
  Touch(generated / "sounds/Both.wav");
  Touch(generated / "sounds/Built.wav");
  Touch(generated / "data/Table.json");
  Touch(content / "data/Own.json");
  // A null extension marks a media name, which resolves as given: "sounds/Built" is found through
  // Built.wav, yet the result gains no extension. With ".json" given, "data/Table" becomes
  // "data/Table.json".
  struct Case {
    const char* path;
    const char* extension;
    std::filesystem::path expected;
  } cases[] = {
      {"sounds/Built", nullptr, generated / "sounds/Built"},  // media names carry no extension
      {"sounds/Built.wav", nullptr, generated / "sounds/Built.wav"},
      {"sounds/Both", nullptr, content / "sounds/Both"},  // the content folder comes first
      {"data/Table", ".json", generated / "data/Table.json"},
      {"data/Own", ".json", content / "data/Own.json"},
      {"sounds/Nowhere", nullptr, content / "sounds/Nowhere"},  // a miss names the content folder
      {"nofolder/Thing", ".json", content / "nofolder/Thing.json"},
  };
  AssetDatabase db(content, generated);
  AssetDatabase alone(content);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(db.Resolve(c.path, c.extension), c.expected);
    std::filesystem::path own = content / c.path;
    // Mirrors what a database with a single folder must answer: the content path, whether or not
    // the file exists. "data/Table" gives content/data/Table.json although only the generated
    // folder has it.
    if (c.extension && !own.has_extension()) own += c.extension;
    EXPECT_EQ(alone.Resolve(c.path, c.extension), own);
  }
  std::filesystem::remove_all(base);
}

TEST(GeneratedAssets, TheGamesSoundsAreBuiltAndFoundWhileTestContentStandsAlone) {
  {
    // The inner block ends this runtime before the second harness is built.
    Harness h;
    std::string error;
    // The cast gives null both for a failed load and for an asset of another type.
    auto* clip = dynamic_cast<AudioClip*>(AssetDatabase::Current()->LoadAsset(typeid(AudioClip), "sounds/Coin", error));
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_GT(clip->Length(), 0.0f);
  }
  HarnessOptions o;
  // Naming an asset folder leaves the generated sounds out of the search, so the name that just
  // loaded must now fail.
  o.assetDir = std::string(FROSTLANE_TEST_DATA) + "/audio/assets";
  Harness h(o);
  std::string error;
  EXPECT_EQ(AssetDatabase::Current()->LoadAsset(typeid(AudioClip), "sounds/Coin", error), nullptr);
  EXPECT_NE(error.find("sounds/Coin"), std::string::npos) << error;
}

}  // namespace

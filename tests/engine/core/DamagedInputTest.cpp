// Damaged content files: each ends in an error naming the file and the key, never in a
// crash, both when a run loads it and when the asset check does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "TestComponents.h"
#include "engine/assets/AssetDatabase.h"

using namespace engine;
using namespace testing_support;

namespace {

// Builds depth objects, each the only child of the one before: Nested(2) is {"name": "d",
// "children": [{"name": "d", "children": []}]}. A loop is used, so 20000 levels put no strain on
// the test's own stack.
std::string Nested(int depth) {
  std::string open, close;
  for (int i = 0; i < depth; ++i) {
    open += R"({"name": "d", "children": [)";
    close += "]}";
  }
  return open + close;
}

TEST(DamagedContent, EveryReaderRefusesWithFileAndKey) {
  // The process id keeps test processes running at the same time out of each other's folder.
  // Anything left under the same id is removed first.
  const auto root = std::filesystem::temp_directory_path() / ("frostlane-damaged-" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  for (const char* d : {"scenes", "templates", "data"}) std::filesystem::create_directories(root / d);
  std::ofstream(root / "project.json") << R"({"scenes": ["Case"], "layers": ["Default", "Ground"]})";
  std::ofstream(root / "scenes/Case.json") << R"({"objects": []})";
  HarnessOptions o;
  o.assetDir = root;
  Harness h(o);

  struct Case {
    const char* file;  // relative to the asset folder
    std::string text;
    const char* expected;
  };
  // Leaves the component, object and root open. Each row that uses it adds one field and closes
  // them with "}]}]}".
  const std::string linker = R"({"objects": [{"name": "X", "components": [{"type": "Linker", )";
  // The numbers fail at different depths. 1e400 exceeds a double, so parsing itself fails; 1e308
  // fits a double but not a float, so the field reader refuses it and can name the field.
  // 3000000000 is above the 32-bit limit of 2147483647, and 4294967296 is 2^32, which would become
  // layer 0 if cut to 32 bits.
  const Case cases[] = {
      {"scenes/Case.json", R"({"objects": [{"name": "X", "position": [1e400, 0, 0]}]})", "number overflow"},
      {"scenes/Case.json", R"({"objects": [{"name": 5}]})", "scenes/Case.json: \"name\" must be a string"},
      {"scenes/Case.json", R"({"objects": [{"name": "X", "modify": "oops"}]})",
       "object 'X': \"modify\" must be an array"},
      {"scenes/Case.json", R"({"objects": [{"name": "X", "modify": [{"type": 3}]}]})",
       "object 'X': modify: each entry needs"},
      {"scenes/Case.json", linker + R"("values": [3000000000]}]}]})",
       "component Linker, field 'values[0]': number 3000000000 is out of range"},
      {"scenes/Case.json", linker + R"("values": [-1e10]}]}]})", "field 'values[0]': number -10000000000.0 is out"},
      {"scenes/Case.json", linker + R"("values": [1.5]}]}]})", "field 'values[0]': expected a whole number"},
      {"scenes/Case.json", linker + R"("tint": [1e300, 0, 0]}]}]})", "field 'tint': number 1e+300 is too large"},
      {"scenes/Case.json", R"({"objects": [{"name": "X", "position": [1e308, 0, 0]}]})",
       "object 'X', field 'position': number 1e+308 is too large"},
      {"scenes/Case.json", R"({"objects": [{"name": "X", "scale": -1e308}]})", "field 'scale': number -1e+308 is"},
      {"scenes/Case.json", R"({"objects": [{"name": "X", "layer": 4294967296}]})", "unknown layer 4294967296"},
      {"scenes/Case.json", R"({"objects": [)" + Nested(20000) + "]}", "nested more than 256 levels"},
      {"templates/Tpl.json", R"({"name": "T", "rotation": [0, 1e400, 0]})", "templates/Tpl.json: malformed JSON"},
      {"templates/Tpl.json", R"({"name": ["T"]})", "templates/Tpl.json: \"name\" must be a string"},
      {"templates/Tpl.json", Nested(300), "templates/Tpl.json: object 'd/d/d"},
      {"data/Table.json", R"({"type": "TableAsset", "rows": [{"level": 1e400}]})", "data/Table.json: malformed"},
      {"data/Table.json", R"({"type": "TableAsset", "rows": [{"level": 3000000000}]})",
       "data/Table, field 'rows[0].level': number 3000000000 is out of range"},
      {"data/Table.json", R"({"type": 1, "rows": []})", "data/Table: \"type\" must name a data asset type"},
      {"data/Table.json", R"({"type": "TableAsset", "rows": [{"nameSceneGamePlay": 7}]})",
       "field 'rows[0].nameSceneGamePlay': expected a string"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + ": " + c.text.substr(0, 80));
    // Without this, a message logged for an earlier row could satisfy the log check below.
    Log::ClearCaptured();
    // The temporary stream is closed at the end of this statement, so the whole text is on disk
    // before the check reads it.
    std::ofstream(root / c.file) << c.text;
    std::vector<std::string> errors = AssetDatabase::Current()->CheckAll();
    // Everything else in the folder is valid, so the damaged file must give exactly one error. The
    // ASSERT also guards the errors[0] access.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
    // Scenes are loaded by a run as well, and that path must refuse the file with the same text as
    // the asset check.
    if (std::string(c.file) == "scenes/Case.json") {
      EXPECT_FALSE(h.LoadScene("Case"));
      EXPECT_TRUE(Log::Contains(c.expected, LogLevel::Error));
    }
    std::filesystem::remove(root / c.file);
    // project.json lists this scene, so a valid one is put back before the next row. Otherwise its
    // absence could add a second error.
    if (std::string(c.file) == "scenes/Case.json") std::ofstream(root / c.file) << R"({"objects": []})";
  }
  // With the damaged files gone the check is clean again, so no error from an earlier row is
  // remembered.
  EXPECT_TRUE(AssetDatabase::Current()->CheckAll().empty());
  h.Step();  // the game goes on
  std::filesystem::remove_all(root);
}

}  // namespace

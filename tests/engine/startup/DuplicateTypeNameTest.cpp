// A type name declared by two types stops the engine at start-up. This executable
// declares its own "Rigidbody" beside the engine's, so every host in it refuses to run.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/harness/Harness.h"
#include "engine/host/EngineHost.h"
#include "engine/physics/Rigidbody.h"

namespace clash {

class Rigidbody : public engine::Behaviour {
  FL_OBJECT(Rigidbody)
};
void Rigidbody::Reflect(engine::FieldBuilder<Rigidbody>&) {}
FL_REGISTER(Rigidbody, engine::Behaviour);

}  // namespace clash

namespace {

using namespace engine;

TEST(StartUp, ATypeNameDeclaredTwiceStopsTheHostAndNamesTheType) {
  Log::SetConsole(false);
  Log::ClearCaptured();
  HostOptions o;
  o.runtime.headless = true;
  o.runtime.dataDir = std::filesystem::temp_directory_path() / "frostlane-startup-test";
  EngineHost host(o);
  EXPECT_FALSE(host.Started());
  ASSERT_EQ(host.StartupErrors().size(), 1u);
  EXPECT_NE(host.StartupErrors()[0].find("'Rigidbody'"), std::string::npos);
  EXPECT_TRUE(Log::Contains("type name 'Rigidbody' is declared by two types", LogLevel::Error));
  // The first declaration keeps the name: the engine's body is what scenes build.
  EXPECT_EQ(TypeRegistry::Find("Rigidbody"), TypeOf<engine::Rigidbody>());
  EXPECT_EQ(TypeOf<clash::Rigidbody>(), nullptr);
  std::filesystem::remove_all(o.runtime.dataDir);
}

TEST(StartUp, TheTestHarnessRefusesToRunOnAClash) {
  try {
    Harness h;
    FAIL() << "the harness started";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("'Rigidbody'"), std::string::npos) << e.what();
  }
}

}  // namespace

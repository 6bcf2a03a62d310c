// Camera-facing labels on an empty scene: the turn to the object named "Main Camera"
// with the offset applied in the label's own axes, and the label that has no camera.
#include <gtest/gtest.h>

#include "_InGame/Scripts/UI/UIRotator.h"
#include "engine/harness/Harness.h"
#include "engine/math/Quaternion.h"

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

}  // namespace

/*
 * Checks the geometry of the UI: where rectangles land, how the canvas scale follows the screen,
 * and which vertices an image produces. Rectangles are compared by their world corners, in pixels
 * with the origin at the bottom left for overlay canvases. Image tests call Populate directly with
 * a computed placement and inspect the vertices, so they need no frame to be drawn. One test works
 * on files instead, reading sprite borders from a temporary directory.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <set>

#include "UiTestSupport.h"
#include "engine/render/RenderModule.h"

using namespace engine;
using namespace ui_test;

namespace {

TEST(Layout, AnchorsPivotSizeAndPositionPlaceTheRectangle) {
  UiScene s;
  // The size is added to the span between the anchors, and the pivot says which point of the
  // rectangle the position moves. In the last case the anchors span 135 to 405, so the width is
  // 270 + 10 = 280; with the pivot at the left edge it runs from 135 to 415.
  struct Case {
    Box box;
    Vector2 min, max;
  } cases[] = {
      {{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 20}}, {230, 475}, {330, 525}},
      {{{0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -20}, {0, 0}}, {20, 10}, {520, 950}},             // stretched, padded
      {{{1, 1}, {1, 1}, {1, 1}, {80, 80}, {-10, -10}}, {450, 870}, {530, 950}},               // top-right corner
      {{{0, 0}, {1, 0}, {0.5f, 0}, {0, 120}, {0, 100}}, {0, 100}, {540, 220}},                // bottom band
      {{{0.25f, 0.5f}, {0.75f, 0.5f}, {0, 0.5f}, {10, 40}, {0, 0}}, {135, 460}, {415, 500}},  // partial stretch
  };
  int i = 0;
  for (const Case& c : cases) {
    GameObject* e = MakeElement("E" + std::to_string(i++), s.canvas, c.box);
    ExpectRect(e->GetComponent<RectTransform>(), c.min, c.max);
  }
}

TEST(Layout, ChildrenFollowTheirParentsScaleAndRotation) {
  UiScene s;
  GameObject* parent = MakeElement("Parent", s.canvas, {.size = {200, 200}});
  GameObject* child = MakeElement("Child", parent, {{0, 0}, {0, 0}, {0, 0}, {50, 50}, {0, 0}});
  auto* rt = child->GetComponent<RectTransform>();
  // The parent covers (170, 380) to (370, 580), and the child sits in its bottom-left corner.
  ExpectRect(rt, {170, 380}, {220, 430});
  parent->GetTransform()->SetLocalScale({2, 2, 1});  // about the parent's pivot (the screen centre)
  // At scale 2 the parent's corner moves to (270 - 200, 480 - 200) = (70, 280), and the child's 50
  // units cover 100 pixels.
  ExpectRect(rt, {70, 280}, {170, 380});
  parent->GetTransform()->SetLocalScale({1, 1, 1});
  parent->GetTransform()->SetLocalEulerAngles({0, 0, 90});  // a quarter turn counter-clockwise
  // The child's pivot was at (-100, -100) from the centre; the turn takes it to (100, -100), hence
  // (370, 380).
  Vector3 p = rt->WorldPosition();
  EXPECT_NEAR(p.x, 370, 1e-3f);
  EXPECT_NEAR(p.y, 380, 1e-3f);
}

TEST(Layout, OffsetsAreTheEdgesRelativeToTheAnchors) {
  UiScene s;
  auto* rt = MakeElement("E", s.canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}})->GetComponent<RectTransform>();
  rt->SetOffsetMin({12, 30});
  rt->SetOffsetMax({-8, -20});
  // Setting one edge must leave the other alone, so both are read back after both were set.
  EXPECT_EQ(rt->OffsetMin(), Vector2(12, 30));
  EXPECT_EQ(rt->OffsetMax(), Vector2(-8, -20));
  // The maximum offsets count from the top-right anchor: 540 - 8 = 532 and 960 - 20 = 940.
  ExpectRect(rt, {12, 30}, {532, 940});
}

TEST(Layout, TheScalerMatchesTheReferenceResolution) {
  UiScene s;
  auto* scaler = s.canvas->GetComponent<CanvasScaler>();
  auto* canvas = s.canvas->GetComponent<Canvas>();
  // The reference is 540 x 960. A screen of 1080 x 960 gives ratios of 2 for width and 1 for
  // height: match 0 takes the width, match 1 the height, and 0.5 their geometric mean, the square
  // root of 2. Expand ignores the match and takes the smaller ratio, as in 720 x 1600, where
  // 1.3333 wins over 1.6667.
  struct Case {
    int w, h;
    float match, scale;
    ScreenMatchMode mode = ScreenMatchMode::MatchWidthOrHeight;
  } cases[] = {{540, 960, 0.5f, 1.0f},
               {1080, 1920, 0.5f, 2.0f},
               {1080, 960, 0.0f, 2.0f},
               {1080, 960, 1.0f, 1.0f},
               {1080, 960, 0.5f, std::sqrt(2.0f)},
               // Expand keeps the whole reference on screen: the tighter side decides.
               {960, 540, 0.5f, 0.5625f, ScreenMatchMode::Expand},
               {720, 1600, 0.5f, 1.3333f, ScreenMatchMode::Expand},
               {1080, 1920, 0.0f, 2.0f, ScreenMatchMode::Expand}};
  for (const Case& c : cases) {
    RenderModule::Current()->SetScreenSize(c.w, c.h);
    scaler->matchWidthOrHeight = c.match;
    scaler->screenMatchMode = c.mode;
    EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f) << c.w << "x" << c.h << " match " << c.match;
  }
  // The last case left the scaler in Expand mode.
  scaler->screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  // A 100-unit element at scale 2 covers 200 pixels, centred on the screen.
  RenderModule::Current()->SetScreenSize(1080, 1920);
  scaler->matchWidthOrHeight = 0.5f;
  ExpectRect(MakeElement("E", s.canvas)->GetComponent<RectTransform>(), {440, 860}, {640, 1060});
  scaler->uiScaleMode = ScaleMode::ConstantPixelSize;
  // With a constant pixel size the screen no longer matters, although it is still twice the
  // reference.
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.0f);
}

TEST(Layout, WorldCanvasesMapThroughTheirTransform) {
  UiScene s;
  GameObject* label = MakeCanvas("Label");
  label->GetComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
  label->GetComponent<RectTransform>()->sizeDelta = {200, 100};
  label->GetTransform()->SetPosition({5, 2, 10});
  label->GetTransform()->SetLocalScale({0.01f, 0.01f, 0.01f});
  GameObject* e = MakeElement("Name", label, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  // 200 x 100 canvas units at 0.01 make a 2 x 1 rectangle about (5, 2, 10). Corner 0 is the bottom
  // left and corner 2 the top right.
  auto c = e->GetComponent<RectTransform>()->GetWorldCorners();
  EXPECT_NEAR(c[0].x, 4.0f, 1e-4f);
  EXPECT_NEAR(c[0].y, 1.5f, 1e-4f);
  EXPECT_NEAR(c[2].x, 6.0f, 1e-4f);
  EXPECT_NEAR(c[2].z, 10.0f, 1e-4f);
  // World labels are not clicked.
  EXPECT_EQ(UiModule::Current()->Raycast({270, 480}), nullptr);
}

TEST(Layout, ImageFillCutsTheQuad) {
  UiScene s;
  GameObject* e = MakeElement("Bar", s.canvas, {.size = {200, 20}});
  auto* img = e->AddComponent<Image>();
  img->type = ImageType::Filled;
  img->fillAmount = 0.25f;
  UIGeometry geo;
  img->Populate(geo, e->GetComponent<RectTransform>()->ComputePlacement());
  // A partly filled bar is still a single quad of two triangles. The bar starts at x = 170, and a
  // quarter of its 200 units ends it at 220.
  ASSERT_EQ(geo.vertices.size(), 6u);
  float maxX = 0;
  for (auto& v : geo.vertices) maxX = std::max(maxX, v.position.x);
  EXPECT_NEAR(maxX, 170 + 50, 1e-3f);
  // Radial fill: half a turn from the bottom, clockwise, covers the left half.
  img->fillMethod = FillMethod::Radial360;
  img->fillAmount = 0.5f;
  geo.Clear();
  img->Populate(geo, e->GetComponent<RectTransform>()->ComputePlacement());
  for (auto& v : geo.vertices) EXPECT_LE(v.position.x, 270.0f + 1e-3f);
  img->fillAmount = 0;
  // The geometry is reused, so it is emptied first; otherwise the check below could see vertices
  // from the previous fill.
  geo.Clear();
  img->Populate(geo, e->GetComponent<RectTransform>()->ComputePlacement());
  EXPECT_TRUE(geo.vertices.empty());
}

// The distinct x positions and u coordinates of a geometry, sorted.
std::pair<std::vector<float>, std::vector<float>> Cuts(const UIGeometry& geo) {
  // Sets sort the values and merge the duplicates that neighbouring quads share.
  std::set<float> xs, us;
  for (auto& v : geo.vertices) {
    // Rounding to a thousandth merges values that differ only by float error and lets callers
    // compare the lists exactly.
    xs.insert(std::round(v.position.x * 1000) / 1000);
    us.insert(std::round(v.uv.x * 1000) / 1000);
  }
  return {{xs.begin(), xs.end()}, {us.begin(), us.end()}};
}

TEST(Layout, SlicedImageKeepsItsCornersAndStretchesTheMiddle) {
  UiScene s;
  Texture2D tex(100, 60);
  Sprite sprite(&tex, {0, 0, 100, 60});
  sprite.SetBorder({20, 10, 30, 10});
  GameObject* e = MakeElement("Panel", s.canvas, {.size = {200, 40}});
  auto* img = e->AddComponent<Image>();
  img->SetSprite(&sprite);
  img->type = ImageType::Sliced;
  auto populate = [&] {
    UIGeometry geo;
    img->Populate(geo, e->GetComponent<RectTransform>()->ComputePlacement());
    return geo;
  };
  UIGeometry geo = populate();
  // Three columns by three rows, at six vertices a quad.
  EXPECT_EQ(geo.vertices.size(), 9u * 6u);
  auto [xs, us] = Cuts(geo);
  // The left border of 20 and the right border of 30 keep their size, leaving 150 units for the
  // middle. In the texture the same cuts lie at 20/100 and 70/100.
  EXPECT_EQ(xs, (std::vector<float>{170, 190, 340, 370}));
  EXPECT_EQ(us, (std::vector<float>{0, 0.2f, 0.7f, 1}));

  // Twice the texels per unit: borders at half size.
  img->pixelsPerUnitMultiplier = 2;
  std::tie(xs, us) = Cuts(populate());
  EXPECT_EQ(xs, (std::vector<float>{170, 180, 355, 370}));
  img->pixelsPerUnitMultiplier = 1;

  // Narrower than its borders: they shrink in proportion and the middle column goes.
  e->GetComponent<RectTransform>()->sizeDelta = {25, 40};
  geo = populate();
  // The borders need 20 + 30 = 50 units but have 25, so they halve to 10 and 15. Two columns by
  // three rows remain.
  EXPECT_EQ(geo.vertices.size(), 6u * 6u);
  std::tie(xs, us) = Cuts(geo);
  EXPECT_EQ(xs, (std::vector<float>{257.5f, 267.5f, 282.5f}));

  // No border: one quad, as a simple image.
  sprite.SetBorder({0, 0, 0, 0});
  EXPECT_EQ(populate().vertices.size(), 6u);
}

TEST(Layout, SpriteBorderFilesAreReadAndCheckedBesideTheImage) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's files.
  fs::path dir = fs::temp_directory_path() / ("frostlane-border-" + std::to_string(getpid()));
  fs::create_directories(dir);
  // The stream is a temporary, so the file is closed before write returns and can be read at once.
  auto write = [&](const std::string& text) { std::ofstream(dir / "Panel.sprite.json") << text; };
  // The image itself is never created: its size is passed in, and its path only locates the border
  // file.
  const fs::path image = dir / "Panel.png";
  Vector4 border{1, 2, 3, 4};
  std::string error;
  // No file beside the image: not sliced, and no error.
  EXPECT_TRUE(Sprite::ReadBorderFile(image, 64, 32, border, error));
  EXPECT_EQ(border, Vector4(1, 2, 3, 4));

  write(R"({"border": [8, 6, 10, 12]})");
  EXPECT_TRUE(Sprite::ReadBorderFile(image, 64, 32, border, error)) << error;
  EXPECT_EQ(border, Vector4(8, 6, 10, 12));

  // In turn: too few numbers, a negative one, left and right adding up to 70 on a width of 64, a
  // value that is not a number, and text that is not JSON.
  for (const char* bad : {"{\"border\": [8, 6, 10]}", "{\"border\": [8, -1, 10, 2]}", "{\"border\": [40, 6, 30, 2]}",
                          "{\"border\": [8, 6, \"x\", 2]}", "not json"}) {
    write(bad);
    error.clear();
    EXPECT_FALSE(Sprite::ReadBorderFile(image, 64, 32, border, error)) << bad;
    EXPECT_NE(error.find("Panel.sprite.json"), std::string::npos) << error;
    // A failed read leaves the border as the last good read set it.
    EXPECT_EQ(border, Vector4(8, 6, 10, 12));
  }
  fs::remove_all(dir);
}

}  // namespace

/*
 * Checks how shaders, materials, sprites and textures come out of their files, and what happens
 * when a file is missing or broken. Shaders are shared by name, a renderer copies its material
 * when first asked for its own, and an image gives its size at once but its pixels only on demand.
 * Failures surface in two ways: shader lookups and late pixel reads go to the log, while LoadAsset
 * and FromFile fill an error string.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "RenderTestSupport.h"
#include "engine/render/Sprite.h"

using namespace engine;
using namespace render_test;

namespace {

TEST(Shaders, BuiltInAndShippedShadersAreFoundByName) {
  Harness h(Assets());
  for (const char* name :
       {"Lit", "Standard", "Lit/Transparent", "Unlit", "Unlit/Transparent", "UI/Default", "Sprites/Default"})
    EXPECT_NE(Shader::Find(name), nullptr) << name;
  Shader* stamp = Shader::Find("Test/Stamp");
  ASSERT_NE(stamp, nullptr);
  EXPECT_EQ(stamp->State().blend, BlendMode::Alpha);
  EXPECT_EQ(stamp->State().cull, CullMode::Off);
  EXPECT_EQ(stamp->RenderQueue(), Shader::kTransparentQueue);
  ASSERT_NE(stamp->FindProperty("_Strength"), nullptr);
  // This is the shader's own default; the Stamp material replaces it with 0.25 in a later test.
  EXPECT_FLOAT_EQ(stamp->FindProperty("_Strength")->value.x, 0.5f);
  // A second lookup returns the same object, so shaders can be compared by address.
  EXPECT_EQ(Shader::Find("Test/Stamp"), stamp);
}

TEST(Shaders, BrokenOrEscapingShaderFilesAreRefusedOnce) {
  Harness h(Assets());
  EXPECT_EQ(Shader::Find("Test/Broken"), nullptr);
  EXPECT_TRUE(Log::Contains("Missing.frag", LogLevel::Error));
  EXPECT_EQ(Shader::Find("Test/Escape"), nullptr);
  EXPECT_TRUE(Log::Contains("leaves the shader folder", LogLevel::Error));
  // The path would lead back to a shader that loads under its plain name, so it is the climbing
  // name itself that is refused.
  EXPECT_EQ(Shader::Find("../render/assets/shaders/Test/Stamp"), nullptr);
  EXPECT_EQ(Shader::Find("Nope"), nullptr);
  // Asked twice on purpose: the second miss returns null again but adds no second line to the log.
  EXPECT_EQ(Shader::Find("Nope"), nullptr);
  EXPECT_EQ(Log::Count("Shader.Find(\"Nope\")", LogLevel::Error), 1u);
}

TEST(Materials, FilesSetTypedPropertiesAndTextures) {
  Harness h(Assets());
  Material* m = AssetDatabase::Current()->Load<Material>("materials/Stamp");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->GetShader(), Shader::Find("Test/Stamp"));
  EXPECT_FLOAT_EQ(m->GetFloat("_Strength"), 0.25f);
  Texture* shape = m->GetTexture("_FootShape");
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->Width(), 128);
  EXPECT_TRUE(m->HasProperty("_FootShape"));
  EXPECT_FALSE(m->HasProperty("_PathTex"));
  Material* red = AssetDatabase::Current()->Load<Material>("materials/Red");
  EXPECT_EQ(red->GetColor(), Color::Red());

  // LoadAsset is used here because it hands back the reason, which must name the shader that was
  // not found.
  std::string error;
  EXPECT_EQ(AssetDatabase::Current()->LoadAsset(typeid(Material), "materials/Bad", error), nullptr);
  EXPECT_NE(error.find("No/Such/Shader"), std::string::npos);
}

TEST(Materials, RenderersCopyTheirSharedMaterialOnFirstUse) {
  Harness h(Assets());
  Material* red = AssetDatabase::Current()->Load<Material>("materials/Red");
  MeshRenderer* a = MakePrimitive("Box", {0, 0, 5}, "A");
  MeshRenderer* b = MakePrimitive("Box", {1, 0, 5}, "B");
  a->SetSharedMaterial(red);
  b->SetSharedMaterial(red);
  // The first call makes the copy. Later calls return the same one, and it takes the place of the
  // shared material on this renderer only.
  Material* own = a->GetMaterial();
  ASSERT_NE(own, red);
  EXPECT_EQ(a->GetMaterial(), own);
  EXPECT_EQ(a->GetSharedMaterial(), own);
  // Changing the copy must reach neither the loaded asset nor the other renderer that still uses
  // it.
  own->SetColor(Color::Blue());
  own->SetTexture("_PathTex", nullptr);
  EXPECT_EQ(red->GetColor(), Color::Red());
  EXPECT_EQ(b->GetSharedMaterial(), red);
  EXPECT_EQ(own->GetShader(), red->GetShader());
  Ref<Material> ownRef = own;
  Object::DestroyImmediate(a->GetGameObject());
  // The copy is checked after one more frame, so it need not vanish in the same moment as the
  // object.
  h.Step();
  EXPECT_FALSE(ownRef);  // the copy went with its renderer
}

TEST(Materials, SpritesAndTexturesLoadFromImageFiles) {
  Harness h(Assets());
  Sprite* s = AssetDatabase::Current()->Load<Sprite>("sprites/Dot.png");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->TextureRect(), (Rect{0, 0, 128, 128}));
  auto* tex = dynamic_cast<Texture2D*>(s->GetTexture());
  ASSERT_NE(tex, nullptr);
  // The image is a dot: opaque in the middle and transparent in the corner, so the two alphas show
  // that real pixels were read.
  EXPECT_EQ(tex->GetPixel(64, 64).a, 1.0f);
  EXPECT_EQ(tex->GetPixel(0, 0).a, 0.0f);
  std::string error;
  EXPECT_EQ(AssetDatabase::Current()->LoadAsset(typeid(Sprite), "sprites/Missing.png", error), nullptr);
  EXPECT_NE(error.find("Missing.png"), std::string::npos);
}

// A run that draws no pixels keeps none of an image file's: they are read again for
// whoever asks, and pixels changed in code are the texture's own from then on.
TEST(Materials, ImageFilePixelsAreReadOnlyWhenAskedAndChangedOnesStay) {
  Harness h(Assets());
  auto* tex = AssetDatabase::Current()->Load<Texture2D>("sprites/Dot.png");
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(tex->Width(), 128);
  EXPECT_FALSE(tex->PixelsInMemory());
  // Loading the same file as another type gives a separate object, with pixels of its own to read
  // or release.
  auto* asTexture = dynamic_cast<Texture2D*>(AssetDatabase::Current()->Load<Texture>("sprites/Dot.png"));
  ASSERT_NE(asTexture, nullptr);
  EXPECT_NE(asTexture, tex);
  EXPECT_FALSE(asTexture->PixelsInMemory());
  EXPECT_EQ(asTexture->GetPixel(64, 64).a, 1.0f);

  EXPECT_EQ(tex->GetPixel(64, 64).a, 1.0f);
  // Four bytes for each pixel: 128 * 128 * 4 = 65536.
  EXPECT_EQ(tex->Pixels().size(), 128u * 128u * 4u);
  // Unchanged pixels can be dropped, because the next GetPixel reads them from the file again.
  tex->ReleasePixels();
  EXPECT_FALSE(tex->PixelsInMemory());
  EXPECT_EQ(tex->GetPixel(0, 0).a, 0.0f);

  tex->SetPixel(0, 0, Color::Red());
  tex->ReleasePixels();  // changed: the file no longer has them
  EXPECT_TRUE(tex->PixelsInMemory());
  EXPECT_EQ(tex->GetPixel(0, 0), Color::Red());
  // Changing one pixel must keep the rest of the image, not leave a blank texture with a single
  // red dot.
  EXPECT_EQ(tex->GetPixel(64, 64).a, 1.0f);
  auto copy = tex->Copy();
  EXPECT_EQ(copy->GetPixel(0, 0), Color::Red());

  Texture2D made(4, 4, Color::Blue());
  // This texture has no file to read from again, so the release must leave its pixels in place.
  made.ReleasePixels();
  EXPECT_EQ(made.GetPixel(1, 1), Color::Blue());
  EXPECT_FALSE(Log::Contains("texture \"", LogLevel::Error));
}

// Headless, an image file's size comes from its header alone; a file broken past the
// header is found when its pixels are first read, and at once when the whole file is
// asked for (as a check of the assets does).
TEST(Materials, AnImageBrokenPastItsHeaderIsFoundWhenItsPixelsAreRead) {
  Harness h(Assets());
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "frostlane-broken-image";
  std::filesystem::create_directories(dir);
  const std::string good = std::string(FROSTLANE_TEST_DATA) + "/render/assets/sprites/Dot.png";
  const std::string broken = (dir / "Dot.png").string();
  {
    std::ifstream in(good, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Makes sure that cutting the file to 60 bytes below really shortens it.
    ASSERT_GT(bytes.size(), 100u);
    // A PNG signature and header chunk take 33 bytes, so the first 60 still give the size while
    // the image data is cut off.
    std::ofstream(broken, std::ios::binary | std::ios::trunc).write(bytes.data(), 60);
  }
  struct Case {
    const char* name;
    std::string file;
    bool wholeFile, loads;
    int width;
  } cases[] = {
      {"intact, size only", good, false, true, 128},
      {"intact, whole file", good, true, true, 128},
      {"broken, size only", broken, false, true, 128},
      {"broken, whole file", broken, true, false, 0},
      {"missing", (dir / "Missing.png").string(), false, false, 0},
  };
  for (const Case& c : cases) {
    std::string error;
    auto t = Texture2D::FromFile(c.file, error, c.wholeFile);
    // The test stops on a mismatch, because the lines below use the texture whenever loading was
    // expected to succeed.
    ASSERT_EQ(t != nullptr, c.loads) << c.name << ": " << error;
    if (!t) {
      EXPECT_NE(error.find("cannot read image"), std::string::npos) << c.name;
      continue;
    }
    EXPECT_EQ(t->Width(), c.width) << c.name;
    // Even after the whole file was checked, its pixels are not kept in memory.
    EXPECT_FALSE(t->PixelsInMemory()) << c.name;
  }
  std::string error;
  // Without the third argument only the size is read, so the broken file loads here.
  auto t = Texture2D::FromFile(broken, error);
  ASSERT_NE(t, nullptr);
  EXPECT_FALSE(Log::Contains("texture \"", LogLevel::Error));
  // The same pixel is opaque in the intact image, so an alpha of 0 can only come from the failed
  // read.
  EXPECT_EQ(t->GetPixel(64, 64).a, 0.0f);
  EXPECT_TRUE(Log::Contains("shows transparent", LogLevel::Error));
  std::filesystem::remove_all(dir);
}

}  // namespace

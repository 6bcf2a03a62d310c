/*
 * Draws racers' stamps into a texture that is bound to the ground's material. Start builds the
 * feet from the roster, measures them against the mesh and binds the texture; after that
 * listAgentOnGround decides which feet are stepped and drawn. Update steps them and then calls
 * UpdatePathRT, which redraws from the stamp lists alone. DistanceDisable and the visibility
 * callbacks both write the enabled state that gates Update. EffectSnowGroundHome uses the static
 * helpers too, so they work from their arguments and touch no member state.
 */
#include "_InGame/Scripts/SnowTrail/SnowGround.h"

#include <algorithm>

#include "_InGame/Scripts/Character/Character.h"
#include "_InGame/Scripts/Controller/CharacterGamePlayController.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/GL.h"
#include "engine/render/Shader.h"

using namespace engine;

FL_REGISTER(SnowGround, Behaviour);
void SnowGround::Reflect(FieldBuilder<SnowGround>& f) { f.Field("snowShape", &SnowGround::snowShape); }

void SnowGround::AddCharacterOnGround(AgentType agentType) {
  // A second entry would step and draw the same foot twice per update.
  if (std::find(listAgentOnGround.begin(), listAgentOnGround.end(), agentType) == listAgentOnGround.end())
    listAgentOnGround.push_back(agentType);
}

// The racer's foot keeps its stamps, which neither melt nor get drawn until it is listed again;
// when the list becomes empty, the texture keeps its last picture.
void SnowGround::RemoveCharacterOnGround(AgentType agentType) { std::erase(listAgentOnGround, agentType); }

void SnowGround::Start() {
  Renderer* renderer = GetComponent<Renderer>();
  if (!renderer) {
    Log::Error("SnowGround '{}' has no renderer on its object: it shows no trail", GetTransform()->Path());
    return;
  }
  renderer->forceRenderingOff = false;
  // Entries made before Start are dropped here, so racers have to be added afterwards.
  listAgentOnGround.clear();
  snowGroundAdvance.clear();

  if (CharacterGamePlayController* roster = CharacterGamePlayController::GetInstance()) {
    for (const Ref<Character>& racer : roster->listCharacter) {
      if (!racer) continue;
      FootInfo foot;
      foot.targetObject = racer->GetGameObject();
      foot.attachOffsetY = 1.2f;
      foot.snowShape = snowShape;
      if (!snowGroundAdvance.emplace(racer->agentType, std::move(foot)).second)
        Log::Error("SnowGround '{}': two racers of the roster are {}; the second leaves no trail here",
                   GetTransform()->Path(), EnumNames<AgentType>::names[size_t(racer->agentType)]);
    }
  } else {
    Log::Error("SnowGround '{}': no race roster in the scene, so no racer leaves a trail", GetTransform()->Path());
  }

  if (Shader* shader = Shader::Find(kFootShaderName))
    footMat = std::make_unique<Material>(shader);
  else
    Log::Error("SnowGround '{}': no stamp shader \"{}\"; trails are not drawn", GetTransform()->Path(),
               kFootShaderName);

  uvsize = MeasureSurface(*renderer, GetTransform()->Path());
  // Needs both the filled map and uvsize, hence its place after them.
  for (auto& [type, foot] : snowGroundAdvance) foot.MeasureAgainst(uvsize);
  prevPosition = GetTransform()->Position();

  // Each ground draws its own trail, so it gets its own material.
  Material* own = renderer->GetMaterial();
  // Without a material there is no texture and no distance routine, though listed feet are still
  // stepped.
  if (!own) return;
  if (!own->HasProperty(kPathTexName))
    Log::Warning("SnowGround '{}': the ground's material has no \"{}\"; its trail cannot be seen",
                 GetTransform()->Path(), kPathTexName);
  pathRT = CreatePathTexture(*own, GetGameObject()->Name() + " trail");
  StartCoroutine(DistanceDisable());
}

Vector2 SnowGround::MeasureSurface(const Renderer& renderer, const std::string& path) {
  const Vector3 s = renderer.GetBounds().Size();
  Vector2 size(s.x, s.z);
  for (int i = 0; i < 2; ++i)
    if (!(size[i] > 0.0f)) {
      Log::Error("SnowGround '{}': the mesh has no extent along {}; stamps are mapped as if it were 1", path,
                 i == 0 ? "x" : "z");
      // MeasureAgainst divides by this size, so a zero here would give unusable stamp scales.
      size[i] = 1.0f;
    }
  return size;
}

std::unique_ptr<RenderTexture> SnowGround::CreatePathTexture(Material& material, const std::string& name) {
  auto rt = std::make_unique<RenderTexture>(kTextureSize, kTextureSize, 16, RenderTextureFormat::ARGB32);
  rt->SetName(name);
  // An empty result leaves the material without a trail texture, and UpdatePathRT then draws
  // nothing.
  if (!rt->Create()) return nullptr;
  // A new texture holds whatever the GPU left there: start from an empty trail.
  RenderTexture* previous = RenderTexture::Active();
  RenderTexture::SetActive(rt.get());
  GL::Clear(true, true, Color::Clear());
  RenderTexture::SetActive(previous);
  material.SetTexture(kPathTexName, rt.get());
  return rt;
}

// verts[0] is the high-x, high-y corner yet takes (0, 0), so the image runs against the texture's
// axes. As the stamp centres run against world x and z too, the image ends up along the world
// axes.
void SnowGround::DrawStamps(const FootInfo& foot) {
  GL::Begin(GL::QUADS);
  for (const PosInfo& stamp : foot.posList) {
    GL::TexCoord2(0, 0);
    GL::Vertex(stamp.verts[0]);
    GL::TexCoord2(1, 0);
    GL::Vertex(stamp.verts[1]);
    GL::TexCoord2(1, 1);
    GL::Vertex(stamp.verts[2]);
    GL::TexCoord2(0, 1);
    GL::Vertex(stamp.verts[3]);
  }
  GL::End();
}

void SnowGround::Update() {
  if (listAgentOnGround.empty()) return;
  const float dt = Time::DeltaTime();
  const float now = Time::Elapsed();
  if (now - lastUpdateTime < updateInterval) return;
  lastUpdateTime = now;

  Transform* tf = GetTransform();
  const Vector3 position = tf->Position();
  const Vector3 euler = tf->EulerAngles();
  for (AgentType type : listAgentOnGround) {
    auto it = snowGroundAdvance.find(type);
    if (it != snowGroundAdvance.end()) it->second.updateStep(dt, position, euler);
  }
  UpdatePathRT();
}

void SnowGround::UpdatePathRT() {
  if (!pathRT || !footMat || listAgentOnGround.empty()) return;
  RenderTexture* previous = RenderTexture::Active();
  RenderTexture::SetActive(pathRT.get());
  GL::PushMatrix();
  GL::LoadOrtho();
  GL::SetInvertCulling(true);
  GL::Clear(true, true, Color::Clear());
  // One SetPass covers all racers; if it fails, the texture stays cleared.
  if (footMat->SetPass(0)) {
    for (AgentType type : listAgentOnGround) {
      auto it = snowGroundAdvance.find(type);
      if (it == snowGroundAdvance.end() || !it->second.snowShape) continue;
      const FootInfo& foot = it->second;
      footMat->SetTexture(kFootShapeName, foot.snowShape.Get());
      DrawStamps(foot);
    }
  }
  GL::SetInvertCulling(false);
  GL::PopMatrix();
  // Later immediate drawing of others must not land in this ground's trail.
  RenderTexture::SetActive(previous);
}

Routine SnowGround::DistanceDisable() {
  CharacterGamePlayController* roster = CharacterGamePlayController::GetInstance();
  Character* playerRacer = roster ? roster->GetCharaterPlayer() : nullptr;
  if (!playerRacer) {
    Log::Warning("SnowGround '{}': no player racer, so the surface is not switched by distance",
                 GetTransform()->Path());
    co_return;
  }
  // Once this reference is empty the loop ends and the last switch stays in place.
  Ref<Transform> player = playerRacer->TF();
  while (player) {
    const float d = GetTransform()->Position().z - player->Position().z;
    // Both ends count: a ground at z 120 is on with the player at 70 (d = 50) and off at 60 (d =
    // 60). The routine must be resumed while the component is off, or distance could not switch it
    // on again.
    SetEnabled(d >= -kActiveDistance && d <= kActiveDistance);
    co_await WaitForSeconds{kDistanceCheckInterval};
  }
}

void SnowGround::OnDestroy() {
  // The ground's material copy goes with its renderer; the texture and the stamp
  // material are this surface's own.
  if (pathRT) pathRT->Release();
  pathRT.reset();
  footMat.reset();
}

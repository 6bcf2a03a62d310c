/*
 * Moves the camera through the intro and then through the race. Start launches a chain in which
 * tween callbacks start the next leg: a pan over the end ground, a fade to black, a flight over
 * the start ground, a drop behind the player and a tilt. The last callback switches the race to
 * Play, and from then on LateUpdate moves the camera. The callbacks hold a handle to the camera
 * and test it, since it may be gone when they fire.
 */
#include "_InGame/Scripts/CameraFollow.h"

#include <algorithm>

#include "_InGame/Scripts/Character/Character.h"
#include "_InGame/Scripts/Controller/CharacterGamePlayController.h"
#include "_InGame/Scripts/Controller/SnowGroundController.h"
#include "_InGame/Scripts/Ground/SnowGroundElement.h"
#include "_InGame/Scripts/Manager/GamePlayManager.h"
#include "_InGame/Scripts/UI/UICanvasGamePlay.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"

using namespace engine;

FL_REGISTER(CameraFollow, Behaviour);
void CameraFollow::Reflect(FieldBuilder<CameraFollow>& f) {
  f.Field("offsetFollowPlayer", &CameraFollow::offsetFollowPlayer)
      .Field("offsetFlyPlayer", &CameraFollow::offsetFlyPlayer)
      .Field("offsetFinishLevel", &CameraFollow::offsetFinishLevel)
      .Field("smoothTime", &CameraFollow::smoothTime);
}

namespace {
// After the map pan come 1 s to black, 1 s back, 3 s of flight and 1 s of tilt, so Play starts
// about 6 s after the pan ends.
constexpr float kFadeSeconds = 1.0f;
constexpr float kStartFlightSeconds = 3.0f;
constexpr float kTiltSeconds = 1.0f;
}  // namespace

Transform* CameraFollow::TF() {
  if (!tf) tf = GetTransform();
  return tf.Get();
}

void CameraFollow::Start() {
  // Player and race state are looked up only here; if either is missing, LateUpdate leaves the
  // camera alone.
  if (CharacterGamePlayController* roster = CharacterGamePlayController::GetInstance())
    playerFollow = roster->GetCharaterPlayer();
  gamePlayManager = GamePlayManager::GetInstance();
  EffectReviewMap();
}

void CameraFollow::EffectReviewMap() {
  SnowGroundController* grounds = SnowGroundController::GetInstance();
  SnowGroundElement* end = grounds ? grounds->GetSnowGroundEnd() : nullptr;
  if (!gamePlayManager || !end || !end->StartCameraReviewTransform() || !end->EndCameraReviewTransform()) {
    Log::Error("CameraFollow: the race scene has no race state or no end ground with its camera marks; no intro");
    return;
  }
  TF()->SetPosition(end->StartCameraReviewTransform()->Position());
  TF()->SetEulerAngles({15, 0, 0});
  Ref<CameraFollow> self(this);
  Tweens::Move(TF(), end->EndCameraReviewTransform()->Position(), gamePlayManager->GetTimeReviewMap())
      ->SetEase(Ease::Linear)
      ->OnComplete([self] {
        if (self)
          self->FadeBlackScreen(1.0f, [self] {
            if (self) self->FlyOverStartGround();
          });
      });
}

void CameraFollow::FadeBlackScreen(float alpha, std::function<void()> then) {
  UICanvasGamePlay* screen = UICanvasGamePlay::GetInstance();
  Image* black = screen ? screen->imageBlackScreen.Get() : nullptr;
  if (black) {
    Tweens::Fade(black, alpha, kFadeSeconds)->SetEase(Ease::Linear)->OnComplete(std::move(then));
    return;
  }
  // Without the in-race screen the fades keep their time, so the race starts on cue.
  Sequence* s = Tweens::NewSequence();
  s->AppendInterval(kFadeSeconds);
  s->AppendCallback(std::move(then));
}

void CameraFollow::FlyOverStartGround() {
  SnowGroundController* grounds = SnowGroundController::GetInstance();
  SnowGroundElement* start = grounds ? grounds->GetSnowGroundStart() : nullptr;
  if (!start || !start->StartCameratransform() || !start->EndCameraPosition()) {
    Log::Error("CameraFollow: the start ground has no camera marks; the camera drops behind the player at once");
    // The screen is already black at this point, so it has to be faded back in even though no
    // flight follows.
    FadeBlackScreen(0.0f, [] {});
    DropBehindPlayer();
    return;
  }
  // The jump from the end ground to the start ground is made while the screen is black, before the
  // fade back begins.
  TF()->SetPosition(start->StartCameratransform()->Position());
  TF()->SetEulerAngles({15, -180, 0});
  Ref<CameraFollow> self(this);
  FadeBlackScreen(0.0f, [self] {
    if (!self) return;
    // Looked up again instead of captured, because the fade took a second and the ground may have
    // gone meanwhile.
    SnowGroundController* grounds = SnowGroundController::GetInstance();
    SnowGroundElement* start = grounds ? grounds->GetSnowGroundStart() : nullptr;
    // The count starts once the picture is back, about 4 s before Play: 3 s of flight and 1 s of
    // tilt.
    if (UICanvasGamePlay* screen = UICanvasGamePlay::GetInstance()) screen->StartCountTimePlayGame();
    if (!start || !start->EndCameraPosition()) return self->DropBehindPlayer();
    Tweens::Move(self->TF(), start->EndCameraPosition()->Position(), kStartFlightSeconds)
        ->SetEase(Ease::Linear)
        ->OnComplete([self] {
          if (self) self->DropBehindPlayer();
        });
  });
}

void CameraFollow::DropBehindPlayer() {
  // This is the offset LateUpdate uses for a running racer, so the camera does not jump when Play
  // begins.
  if (playerFollow) TF()->SetPosition(playerFollow->TF()->Position() + offsetFollowPlayer);
  TF()->SetEulerAngles({15, 0, 0});
  Ref<CameraFollow> self(this);
  Tweens::Rotate(TF(), Vector3(45, 0, 0), kTiltSeconds)->SetEase(Ease::Linear)->OnComplete([self] {
    if (self && self->gamePlayManager) self->gamePlayManager->ChangeState(GameState::Play);
  });
}

void CameraFollow::LateUpdate() {
  if (!gamePlayManager || !playerFollow) return;
  const float dt = Time::DeltaTime();
  Vector3 target;
  float smoothing = smoothTime;
  bool framing = false;
  if (gamePlayManager->IsState(GameState::FinishLevel)) {
    target = playerFollow->TF()->Position() + offsetFinishLevel;
    framing = true;
  } else if (gamePlayManager->IsState(GameState::LossLevel)) {
    // The winner is looked up each frame until one is found and is then kept; until then the
    // camera holds still.
    if (!transformWinCharacter)
      if (CharacterGamePlayController* roster = CharacterGamePlayController::GetInstance())
        transformWinCharacter = roster->GetTransformWinCharacter();
    if (!transformWinCharacter) return;
    target = transformWinCharacter->Position() + offsetFinishLevel;
    smoothing = 1.0f;
    framing = true;
  } else if (gamePlayManager->IsState(GameState::Play)) {
    // Flight is tested first, so a flying racer gets the tight 0.05 smoothing even if a spring or
    // ski flag is also set.
    if (playerFollow->isOnFly) {
      target = playerFollow->TF()->Position() + offsetFlyPlayer;
      smoothing = 0.05f;
    } else if (playerFollow->isOnSpring || playerFollow->isOnSkiing) {
      target = playerFollow->TF()->Position() + offsetFlyPlayer;
    } else {
      target = playerFollow->TF()->Position() + offsetFollowPlayer;
    }
  } else {
    return;  // None, WaitForReviewMap and Pause leave the camera to the intro or where it is
  }
  // The cap keeps a long frame from overshooting the angle: dt 0.02 gives a step of 0.2, while dt
  // 0.25 would give 2.5 and is held at 1.
  if (framing) TF()->SetRotation(quat::Slerp(TF()->Rotation(), quat::Euler(10, 0, 0), std::min(1.0f, dt * 10.0f)));
  // velocity carries over between frames and between targets, so a change of offset bends the
  // motion instead of starting it from rest.
  TF()->SetPosition(vec3::SmoothDamp(TF()->Position(), target, velocity, smoothing, dt));
}

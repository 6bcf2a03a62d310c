// The state of the race in a race scene: the camera still showing the track, running,
// paused, or ended in a win or a loss. Racers, bots, dogs, the camera and the in-race
// screen read it every frame. Entering a final state records the result once, plays
// the ending sound and, 3 s later, leads on to the popup that follows it.
//
// One per race scene; it goes with the scene, and each scene's manager registers itself.
#pragma once

#include "_InGame/Scripts/Manager/GameState.h"
#include "engine/core/Behaviour.h"

class GamePlayManager : public engine::Behaviour {
  FL_OBJECT(GamePlayManager)
 public:
  // Seconds of the camera's flight over the end ground at the start of the race.
  float timeReviewMap = 0;

  // The registered manager of the current race scene, or null.
  static GamePlayManager* GetInstance() { return _instance.Get(); }

  // Refused (silently) when `newState` is the current state or the race has ended.
  void ChangeState(GameState newState);
  bool IsState(GameState state) const { return gameState == state; }
  GameState CurrentState() const { return gameState; }
  float GetTimeReviewMap() const { return timeReviewMap; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  // A buff serves one race: both endings store None.
  void ResetBuffItem();
  engine::Routine IEShowPopupNewSkin();
  engine::Routine IEShowBuffItem();

  static inline engine::Ref<GamePlayManager> _instance;
  GameState gameState = GameState::None;
};

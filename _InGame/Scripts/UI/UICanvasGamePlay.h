// The in-race screen: level and gold labels, the player's live race position, the
// joystick, the start countdown, the full-screen black image the camera's intro fades,
// and the settings, back-home and reset buttons. The scene's singleton; the race camera
// and the race-state manager reach it through GetInstance.
//
// The position routine renumbers every racer's rankingCharacter each 0.5 s until the
// race is won (it goes on after a loss, so the camera frames the real winner); it is
// the only caller of the roster's ranking.
#pragma once

#include <string>

#include "_InGame/Scripts/Character/Character.h"
#include "_InGame/Scripts/Controller/MotusController.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UICanvasGamePlay : public engine::Behaviour {
  FL_OBJECT(UICanvasGamePlay)
 public:
  engine::Ref<engine::Image> imageBlackScreen;
  engine::Ref<engine::Text> countTimePlayGameText;
  engine::Ref<engine::GameObject> joystickObject;
  engine::Ref<engine::Text> textLevel;
  engine::Ref<engine::Text> textRanking;
  engine::Ref<engine::Text> textGold;
  // The top bar's tween; its move target 0 is the bar's hidden position.
  engine::Ref<MotusController> dOUITop;

  static UICanvasGamePlay* GetInstance() { return _instance.Get(); }

  // Starts the 3-2-1-"GO!" countdown (the camera's intro calls it once).
  void StartCountTimePlayGame();
  engine::Image* GetImageBlackScreen() const { return imageBlackScreen.Get(); }
  // Slides the top bar out.
  void HideUIGamePlay();

  void ActionOpenSetting();
  void ActionBackHome();
  void ActionResetPlayer();

  // The rank colour: 1 "orange", 2 "white", 3 "green", anything else "red".
  static const char* RankColor(int rank);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Routine IEUpdateRankingPlayer();
  engine::Routine IECountTimePlayGame();
  // Waits until the player's racer has landed on a ground, then puts it on its reset point.
  engine::Routine IEResetWhenGrounded();
  // Puts the racer on the reset point of the ground it last landed on.
  void ResetOnGround(Character& player);
  // Shows one countdown step with a bounce.
  void ShowCount(const std::string& label);
  // Hides the countdown label and the black image, for a race left during its intro.
  void HideIntro();

  static inline engine::Ref<UICanvasGamePlay> _instance;
  engine::Ref<Character> charaterPlayer;
  int countTimePlayGame = 3;
  bool waitingForGround = false;
};

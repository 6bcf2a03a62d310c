// Names of the racer animation triggers. The racer's animator controller defines a
// trigger of each name; "Patrol" is the walk of a racer whose snowball is almost gone.
#pragma once

#include <string>

class ConstantCache {
 public:
  static inline const std::string ANIMATION_IDLE = "Idle";
  static inline const std::string ANIMATION_RUN = "Run";
  static inline const std::string ANIMATION_FLY = "Fly";
  static inline const std::string ANIMATION_SKIING = "Skiing";
  static inline const std::string ANIMATION_KNOCK = "Knock";
  static inline const std::string ANIMATION_DANCE = "DanceBeforeStartGame";
  static inline const std::string ANIMATION_WIN = "Win";
  static inline const std::string ANIMATION_PATROL = "Patrol";
};

// One ground of a track: the ground, the holder object under which the lanes that leave
// it sit, and those lanes (rebuilt at start; what the scene stored there is discarded).
#pragma once

#include <vector>

#include "_InGame/Scripts/DBModel/DataBridgeLevel.h"
#include "_InGame/Scripts/Ground/SnowGroundElement.h"
#include "engine/core/GameObject.h"

struct DataGroundLevel {
  engine::Ref<SnowGroundElement> snowGround;
  engine::Ref<engine::GameObject> groundObtainBridgeObject;
  std::vector<DataBridgeLevel> listDataBridgeLevel;

  static void Reflect(engine::FieldBuilder<DataGroundLevel>& f) {
    f.Field("snowGround", &DataGroundLevel::snowGround)
        .Field("groundObtainBridgeObject", &DataGroundLevel::groundObtainBridgeObject)
        .Field("listDataBridgeLevel", &DataGroundLevel::listDataBridgeLevel);
  }
};

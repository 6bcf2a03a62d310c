// One row of a PoolControler's unit list: how many copies of a template to preload
// under which holder.
#pragma once

#include "_InGame/Import/_Pool/Pool/GameUnit.h"

struct PoolAmount {
  engine::Ref<engine::Transform> root;
  engine::Ref<GameUnit> model;
  int amount = 0;
  // Whether the pool tracks its units in use.
  bool collect = false;

  PoolAmount() = default;
  PoolAmount(engine::Transform* root_, GameUnit* model_, int amount_, bool collect_)
      : root(root_), model(model_), amount(amount_), collect(collect_) {}

  static void Reflect(engine::FieldBuilder<PoolAmount>& f) {
    f.Field("root", &PoolAmount::root)
        .Field("model", &PoolAmount::model)
        .Field("amount", &PoolAmount::amount)
        .Field("collect", &PoolAmount::collect);
  }
};

// ScriptableObject: a data asset loaded from a JSON file under assets/ (level table,
// skin table, sound lists). Shared by every scene for the life of the runtime.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Reflection.h"

namespace engine {

class ScriptableObject : public Object {
  FL_OBJECT(ScriptableObject)
 public:
  // Path of the file it was loaded from, relative to the asset folder.
  const std::string& AssetPath() const { return assetPath_; }
  void SetAssetPath(std::string p) { assetPath_ = std::move(p); }
  // Called once after the fields were read.
  virtual void OnLoaded() {}
  // The asset check's look at what the fields cannot say alone (an empty table, repeated
  // ids, names of things that do not exist); each problem is one line, empty when sound.
  virtual void Validate(std::vector<std::string>& problems) const { (void)problems; }

 private:
  std::string assetPath_;
};

}  // namespace engine

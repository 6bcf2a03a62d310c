#include "engine/device/WindowDisplaySource.h"

#include "engine/render/RenderModule.h"
#include "engine/render/Window.h"

namespace engine {

// Displays that do not say their rate (some virtual ones) are taken for the common one.
constexpr int kUnknownRefreshHz = 60;

DisplayInfo WindowDisplaySource::Read() const {
  DisplayInfo d;
  RenderModule* render = RenderModule::Current();
  Window* window = render ? render->GetWindow() : nullptr;
  if (!window) return d;
  d.width = render->ScreenWidth();
  d.height = render->ScreenHeight();
  DisplayFacts facts = window->Display();
  d.dpi = facts.dpi;
  int hz = facts.refreshHz > 0 ? facts.refreshHz : kUnknownRefreshHz;
  d.refreshRate = {static_cast<uint32_t>(hz), 1};
  return d;
}

}  // namespace engine

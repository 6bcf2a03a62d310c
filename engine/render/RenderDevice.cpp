/*
 * Makes the newest device the current one and numbers GPU handles from 1 up.
 */
#include "engine/render/RenderDevice.h"

namespace engine {

RenderDevice::RenderDevice() { current_ = this; }

RenderDevice::~RenderDevice() {
  // A device that was already replaced must not unset its successor.
  if (current_ == this) current_ = nullptr;
}

uint32_t NewGpuHandle() {
  static uint32_t next = 0;
  return ++next;
}

}  // namespace engine

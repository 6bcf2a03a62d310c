/*
 * Stores the tile cache's layers as plain copies, and turns polygon areas back into area indices
 * with one flag bit each.
 */
#include "engine/nav/TileCacheHooks.h"

#include <DetourNavMeshBuilder.h>

#include <cstring>

namespace engine {

dtStatus TileCacheHooks::compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                                  const int maxCompressedSize, int* compressedSize) {
  // A buffer sized by maxCompressedSize is exactly large enough, since that returns the input
  // size.
  if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
  std::memcpy(compressed, buffer, static_cast<size_t>(bufferSize));
  *compressedSize = bufferSize;
  return DT_SUCCESS;
}

dtStatus TileCacheHooks::decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                                    const int maxBufferSize, int* bufferSize) {
  if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
  std::memcpy(buffer, compressed, static_cast<size_t>(compressedSize));
  *bufferSize = compressedSize;
  return DT_SUCCESS;
}

void TileCacheHooks::process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) {
  for (int i = 0; i < params->polyCount; ++i) {
    // Undoes RecastArea's shift: a stored 3 becomes index 2 with flag 4 (1u << 2). A stored 0 gets
    // no flag, so no include mask matches it. Flags have 16 bits, hence the upper bound.
    const int area = polyAreas[i] - 1;
    polyAreas[i] = static_cast<unsigned char>(area < 0 ? 0 : area);
    polyFlags[i] = static_cast<unsigned short>(area < 0 || area >= 16 ? 0 : 1u << area);
  }
}

}  // namespace engine

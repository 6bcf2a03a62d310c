// Internal to the navigation module: what Detour's tile cache asks its user for. Tiles
// are kept uncompressed (they are small, and memory is not what we are short of), and
// each polygon's area becomes its flag, so that area masks filter polygons.
#pragma once

#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

namespace engine {

class TileCacheHooks final : public dtTileCacheCompressor, public dtTileCacheMeshProcess {
 public:
  // Recast areas are our area index + 1 (0 is Recast's "no area").
  static unsigned char RecastArea(int area) { return static_cast<unsigned char>(area + 1); }

  int maxCompressedSize(const int bufferSize) override { return bufferSize; }
  dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                    const int maxCompressedSize, int* compressedSize) override;
  dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                      const int maxBufferSize, int* bufferSize) override;
  void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override;

  dtTileCacheAlloc alloc;
};

}  // namespace engine

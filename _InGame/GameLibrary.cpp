// Anchor of the game library: the game's components register themselves from their own
// files; this file keeps the library non-empty while it has none.
namespace frostlane {
int GameLibraryAnchor() { return 0; }
}  // namespace frostlane

#pragma once
#include <string>
#include <vector>

namespace game {

// The packaged pictures a page shows, by page id (GameControl's); the gameplay page's include
// those of its level and of the windows it opens. A name ending in "/" stands for a folder.
std::vector<std::string> PageArt(int pageId, const std::string& levelName);

// Has the pictures of a level's scene (with its wide part) decoded ahead, once the level is
// known and before its page is made, so that the page's first frame finds them ready.
void WarmLevelScene(const std::string& levelName);
// Has the title menu's pictures decoded ahead: while the window comes up.
void WarmTitleMenu();

// Everything a player meets after the title menu, in that order: the map's pages, the gameplay
// pieces, the levels from `fromLevel` (an index into the catalogue) to the last and then those
// before it, the music last.
std::vector<std::string> ArtInPlayOrder(int fromLevel);

}  // namespace game

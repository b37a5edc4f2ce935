#pragma once

#include <string>

// `crumbleway --contact-sheet FILE.png`: every sprite of the catalogue and a sample of every
// effect's particles in its colours, each with its asset path under it, on one page drawn
// offscreen. A picture that cannot be drawn is left out, with a line naming its file. Returns 0
// when the page was written with every picture. `assetFolder` empty: the game's own.
int RunContactSheet(const std::string& file, const std::string& assetFolder = "");

// `crumbleway --write-tiles DIR`: the level editor's tile pictures, one PNG for each tile of the
// shipped tileset, at the tileset's size, rasterised from the sprite the catalogue names for it.
// Returns 0 when every picture was written.
int RunWriteTiles(const std::string& folder, const std::string& assetFolder = "");

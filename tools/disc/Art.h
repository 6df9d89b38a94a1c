#pragma once

#include "tools/disc/DiscWriter.h"
#include "tools/disc/Fonts.h"
#include "tools/disc/TextTable.h"

namespace disc {

// What every group of pictures needs: the texts, the fonts and where the results go.
struct Art {
    const TextTable& texts;
    const Fonts& fonts;
    DiscWriter& out;
};

// One function per group of pictures; each writes its files and answers false with out.Error() set.
bool BuildLogo(Art& art);
bool BuildCursors(Art& art);
bool BuildFont(Art& art);
bool BuildTitle(Art& art);
bool BuildDialogs(Art& art);
bool BuildSoundScreen(Art& art);
bool BuildResultsScreen(Art& art);
bool BuildAboutScreen(Art& art);
bool BuildMovies(Art& art);
bool BuildHelpScreen(Art& art);

}  // namespace disc

/*
 * Keeps the table that ties each target's name to the function that runs it, and looks targets up
 * in it by name.
 */
#include "fuzz/Entries.h"

namespace fuzzing {

const std::vector<Target>& Targets() {
    static const std::vector<Target> targets = {
        {"lib", RunArchive},
        {"bmp", RunBitmap},
        {"anm", RunMovie},
        {"wav", RunWave},
        {"score", RunScoreTable},
        {"ini", RunSettings},
        {"headless", RunHeadlessScript},
        {"scr", RunScreenScript},
        {"font", RunFont},
        {"cursors", RunCursors},
        {"catalogue", RunCatalogue},
        {"scene", RunScene},
        {"barrier", RunBarrier},
        {"actor", RunActor},
        {"hero", RunHero},
        {"mine", RunMine},
        {"cci", RunSavedGame},
    };
    return targets;
}

const Target* FindTarget(const std::string& name) {
    for (const Target& target : Targets()) {
        // Compares the text, name being a std::string; the pointer returned stays good because the
        // table is static.
        if (name == target.name)
            return &target;
    }
    return nullptr;
}

}  // namespace fuzzing

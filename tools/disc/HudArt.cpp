#include "tools/disc/LevelArt.h"
namespace disc {
bool BuildHud(Art&) {
    return true;
}
}  // namespace disc

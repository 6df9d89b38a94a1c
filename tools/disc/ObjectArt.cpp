#include "tools/disc/LevelArt.h"
namespace disc {
bool BuildLevelObjects(Art&) {
    return true;
}
}  // namespace disc

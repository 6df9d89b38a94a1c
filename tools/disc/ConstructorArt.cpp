#include "tools/disc/LevelArt.h"
namespace disc {
bool BuildConstructorScreens(Art&) {
    return true;
}
}  // namespace disc

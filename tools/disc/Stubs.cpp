#include "tools/disc/Art.h"

namespace disc {
bool BuildSoundScreen(Art&) {
    return true;
}
bool BuildResultsScreen(Art&) {
    return true;
}
bool BuildAboutScreen(Art&) {
    return true;
}
bool BuildMovies(Art&) {
    return true;
}
}  // namespace disc

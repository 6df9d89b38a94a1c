#include "tools/disc/Art.h"

namespace disc {
bool BuildMovies(Art&) {
    return true;
}
}  // namespace disc

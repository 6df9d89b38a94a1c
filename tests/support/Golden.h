#pragma once

#include <cstdlib>
#include <cstring>

// Expected dumps and pictures are rewritten from what the run gives, not compared, only when asked:
// BW_UPDATE_GOLDEN=1 ctest --test-dir build -L 'replay|golden'
inline bool UpdatingGolden() {
    const char* update = std::getenv("BW_UPDATE_GOLDEN");
    return update != nullptr && std::strcmp(update, "1") == 0;
}

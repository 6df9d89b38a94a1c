// The libFuzzer driver of one target, chosen when the executable is built.

#include <cstdio>
#include <cstdlib>

#include "fuzz/Entries.h"
#include "fuzz/Sandbox.h"

namespace {
const fuzzing::Target* target = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    target = fuzzing::FindTarget(BW_FUZZ_TARGET);
    if (target == nullptr) {
        std::fprintf(stderr, "no fuzz target named %s\n", BW_FUZZ_TARGET);
        std::abort();
    }
    // The sandbox is made with the first input: the supervising process of libFuzzer's fork mode runs
    // none and needs none.
    fuzzing::Sandbox::SetDisc(BW_FUZZ_DISC);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    target->run(data, size);
    return 0;
}

/*
 * Holds the process-wide pointer to the backend, which is neither owned nor deleted here, and the
 * quit flag that is raised, polled and cleared through the functions below.
 */
#include "platform/Backend.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {
Backend* installedBackend = nullptr;
std::atomic<bool> quitRequested{false};
}  // namespace

Backend& ThePlatform() {
    if (installedBackend == nullptr) {
        // Aborting here keeps a null reference from reaching a caller; HasPlatform is the check
        // that does not abort.
        std::fputs("no platform backend installed\n", stderr);
        std::abort();
    }
    return *installedBackend;
}

void SetPlatform(Backend* backend) {
    installedBackend = backend;
}
bool HasPlatform() {
    return installedBackend != nullptr;
}

void RequestQuit() {
    quitRequested = true;
}
bool QuitRequested() {
    return quitRequested;
}
void ClearQuitRequest() {
    quitRequested = false;
}

const char* MessageAnswerName(MessageAnswer answer) {
    switch (answer) {
        case MessageAnswer::Ok:
            return "ok";
        case MessageAnswer::Retry:
            return "retry";
        case MessageAnswer::Cancel:
            return "cancel";
    }
    // Reached only by a value outside the enumerators.
    return "cancel";
}

}  // namespace platform

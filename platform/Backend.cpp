/*
 * Maps each message box answer to a fixed lowercase word; a value outside the enum also becomes
 * "cancel".
 */
#include "platform/Backend.h"

namespace platform {
const char* MessageAnswerName(MessageAnswer answer) {
    switch (answer) {
        case MessageAnswer::Ok:
            return "ok";
        case MessageAnswer::Retry:
            return "retry";
        case MessageAnswer::Cancel:
            return "cancel";
    }
    return "cancel";
}

}  // namespace platform

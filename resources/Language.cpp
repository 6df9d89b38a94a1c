/*
 * Holds the current game language, Russian until set, and converts between languages, their
 * two-letter codes and the environment's locale.
 */
#include "resources/Language.h"

#include <cstdlib>

namespace {
Language current = Language::Russian;
}

const char* LanguageCode(Language language) {
    return language == Language::English ? "en" : "ru";
}

bool LanguageFromCode(const std::string& code, Language& language) {
    if (code == "ru") {
        language = Language::Russian;
        return true;
    }
    if (code == "en") {
        language = Language::English;
        return true;
    }
    return false;
}

Language LanguageFromLocale() {
    // The first non-empty variable decides alone: LC_ALL=de_DE gives Russian even when LANG=en_US.
    // Only the prefix is compared, so en_GB.UTF-8 counts as English.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || value[0] == '\0')
            continue;
        const std::string locale(value);
        return locale.rfind("en", 0) == 0 ? Language::English : Language::Russian;
    }
    return Language::Russian;
}

Language CurrentLanguage() {
    return current;
}

void SetCurrentLanguage(Language language) {
    current = language;
}

#pragma once

#include <string>

// The language of the game's texts: the pictures of the disc and the few texts the program writes itself.
enum class Language { Russian, English };

// "ru" or "en".
const char* LanguageCode(Language language);
// From a code given on the command line or in the settings; false for an unknown one.
bool LanguageFromCode(const std::string& code, Language& language);
// From the system's locale variables (LC_ALL, LC_MESSAGES, LANG, the first one set): English for "en...",
// Russian for anything else.
Language LanguageFromLocale();

Language CurrentLanguage();
void SetCurrentLanguage(Language language);

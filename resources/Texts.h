#pragma once

#include <string>

#include "resources/Language.h"

// The texts the program writes itself (message boxes, the default name), from the same tables as the disc's
// painted texts (data/texts/ru.tsv and en.tsv), built into the program so they work before the disc is found.
// Code page 1251; "\n" in a table is a line break. An unknown id gives the id itself.
const std::string& Text(const std::string& id);
const std::string& Text(const std::string& id, Language language);

namespace texts_detail {
extern const char* const kRussianTable;
extern const char* const kEnglishTable;
}  // namespace texts_detail

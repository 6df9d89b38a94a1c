#pragma once

#include <string>
#include <string_view>

// The game's texts are 8-bit code page 1251; the outside world (files, SDL, pugixml) speaks UTF-8.
namespace platform {
std::string Cp1251ToUtf8(std::string_view text);
// Characters without a code page 1251 byte are dropped.
std::string Utf8ToCp1251(std::string_view text);
// Upper case including the Cyrillic letters of code page 1251.
char ToUpper1251(char c);
std::string ToUpper1251(std::string_view text);
}  // namespace platform

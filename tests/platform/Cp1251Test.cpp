/*
 * Checks the conversion between UTF-8 and the single-byte code page 1251, and upper-casing done
 * directly on 1251 bytes. The round trip shows that both directions agree, and the fixed byte
 * strings show that they agree on the right values. Input without a counterpart is dropped rather
 * than replaced or reported.
 */
#include "platform/Cp1251.h"

#include <gtest/gtest.h>

namespace {

using platform::Cp1251ToUtf8;
using platform::ToUpper1251;
using platform::Utf8ToCp1251;

TEST(Cp1251, RoundTripsEveryDefinedByte) {
    for (int byte = 1; byte < 256; ++byte) {
        // 0x98 has no character in the code page, so it could not come back from the round trip.
        if (byte == 0x98)
            continue;
        const std::string one(1, static_cast<char>(byte));
        EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(one)), one) << "byte " << byte;
    }
}

TEST(Cp1251, KnownLettersBothWays) {
    struct Case {
        const char* utf8;
        const char* cp1251;
    };
    const Case cases[] = {
        {"Привет", "\xCF\xF0\xE8\xE2\xE5\xF2"},
        {"Ёж ёлка", "\xA8\xE6 \xB8\xEB\xEA\xE0"},
        {"№ «»—€", "\xB9 \xAB\xBB\x97\x88"},
        {"Бриндлвик 1.0", "\xC1\xF0\xE8\xED\xE4\xEB\xE2\xE8\xEA 1.0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToCp1251(c.utf8), c.cp1251) << c.utf8;
        EXPECT_EQ(Cp1251ToUtf8(c.cp1251), c.utf8) << c.utf8;
    }
}

TEST(Cp1251, DropsWhatHasNoByte) {
    // The literal is split because b is a hex digit and would be read as part of the \xBD escape.
    EXPECT_EQ(Utf8ToCp1251("a\xE2\x82\xBD"
                           "b"),
              "ab");                                      // rouble sign
    EXPECT_EQ(Utf8ToCp1251("x\xF0\x9F\x98\x80y"), "xy");  // emoji
    EXPECT_EQ(Utf8ToCp1251("\xC3\xA9t\xC3\xA9"), "t");    // é
    EXPECT_EQ(Utf8ToCp1251("ok\xFF\xC0\xE2\x82"), "ok");  // malformed and cut short
    EXPECT_EQ(Cp1251ToUtf8("a\x98"
                           "b"),
              "ab");  // the undefined byte
}

TEST(Cp1251, ToUpperTurnsLatinAndCyrillic) {
    EXPECT_EQ(ToUpper1251(Utf8ToCp1251("abc xyz абвгд эюя ё ї є і ў")),
              Utf8ToCp1251("ABC XYZ АБВГД ЭЮЯ Ё Ї Є І Ў"));
    EXPECT_EQ(ToUpper1251(Utf8ToCp1251("ABC ЖЁ 123 .\\")), Utf8ToCp1251("ABC ЖЁ 123 .\\"));
    EXPECT_EQ(ToUpper1251('\xFF'), '\xDF');
    EXPECT_EQ(ToUpper1251('\xB8'), '\xA8');
}

}  // namespace

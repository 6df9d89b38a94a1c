/*
 * Checks the text lookup by key and language, and the choice of language from a code or from the
 * environment. Text without a language uses the one set by SetCurrentLanguage, which stays in
 * force until the next such call. Russian texts come back as CP1251.
 */
#include "resources/Texts.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Cp1251.h"

namespace {

using platform::Utf8ToCp1251;

TEST(Texts, ComeFromTheTablesOfBothLanguages) {
    EXPECT_EQ(Text("msg.retry", Language::English), "Retry");
    EXPECT_EQ(Text("msg.retry", Language::Russian), Utf8ToCp1251("Повтор"));
    EXPECT_EQ(Text("name.default", Language::Russian), Utf8ToCp1251("ИМЯ"));
    EXPECT_EQ(Text("about.what", Language::English), "A platform game with a game constructor\nfor children");
    // An unknown key comes back as the text itself.
    EXPECT_EQ(Text("no.such.text", Language::English), "no.such.text");
    SetCurrentLanguage(Language::English);
    EXPECT_EQ(Text("title.name"), "Brindlewick");
    SetCurrentLanguage(Language::Russian);
    EXPECT_EQ(Text("title.name"), Utf8ToCp1251("Бриндлвик"));
}

TEST(Language, CodesAndTheLocale) {
    Language language = Language::Russian;
    EXPECT_TRUE(LanguageFromCode("en", language));
    EXPECT_EQ(language, Language::English);
    EXPECT_FALSE(LanguageFromCode("de", language));
    EXPECT_EQ(language, Language::English) << "an unknown code changes nothing";
    struct Case {
        const char* lcAll;
        const char* lang;
        Language expected;
    };
    // LC_ALL outranks LANG, and the German, C and unset locales fall back to Russian.
    const Case cases[] = {
        {nullptr, "en_GB.UTF-8", Language::English},       {nullptr, "ru_RU.UTF-8", Language::Russian},
        {nullptr, "de_DE.UTF-8", Language::Russian},       {nullptr, "C", Language::Russian},
        {"en_US.UTF-8", "ru_RU.UTF-8", Language::English}, {nullptr, nullptr, Language::Russian},
    };
    for (const Case& c : cases) {
        // By POSIX rules LC_MESSAGES ranks between the other two, so a value inherited from the
        // caller's environment could decide the cases without LC_ALL.
        unsetenv("LC_MESSAGES");
        c.lcAll != nullptr ? setenv("LC_ALL", c.lcAll, 1) : unsetenv("LC_ALL");
        c.lang != nullptr ? setenv("LANG", c.lang, 1) : unsetenv("LANG");
        EXPECT_EQ(LanguageFromLocale(), c.expected) << (c.lang != nullptr ? c.lang : "(none)");
    }
    unsetenv("LC_ALL");
    setenv("LANG", "C.UTF-8", 1);
}

}  // namespace

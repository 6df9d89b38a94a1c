/*
 * Checks how XmlDoc parses, navigates, edits and saves documents, and how it reacts when a file
 * cannot be read. Text reaches it through ParseBuffer, from a plain path, or as a resource looked
 * up through a Config in the script archive or the loose scr folder. Names and values come out in
 * CP1251 whatever the encoding of the source. TestBackend records the prompts, quit requests and
 * pointer state that failed loads cause, so tests that count them must start from a cleared
 * backend. Nodes are handles that may be null, and the accessors answer null ones with fixed
 * values.
 */
#include "resources/XmlDoc.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "formats/LibArchive.h"
#include "platform/Backend.h"
#include "platform/Cp1251.h"
#include "resources/Config.h"
#include "support/TempDir.h"
#include "support/TestBackend.h"

namespace {

using platform::MessageAnswer;
using platform::Utf8ToCp1251;

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<uint8_t> Bytes(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

// Uses EXPECT because ASSERT returns without a value and so cannot stand in a function that
// returns a document. After a failed parse the test goes on with the document as it is.
XmlDoc Parsed(const std::string& text) {
    XmlDoc doc;
    EXPECT_TRUE(doc.ParseBuffer(text)) << text;
    return doc;
}

TEST(XmlDoc, AttributeIntReadsLikeAtoi) {
    // Leading white space and one sign are accepted and reading stops at the first non-digit, so '
    // 12abc' gives 12 while '- 4' gives 0, the space coming where a digit is needed. Values out of
    // range clamp to INT_MAX or INT_MIN. Attribute names are case-sensitive, so "A" counts as
    // missing.
    XmlDoc doc = Parsed(
        "<boot a=' 12abc' b='-3' c='a12' d='' e='+7' f='99999999999' g='-99999999999' h='\t\n 5' i='- 4'/>");
    const std::vector<std::pair<const char*, int>> cases = {
        {"a", 12},      {"b", -3}, {"c", 0}, {"d", 0},       {"e", 7}, {"f", INT_MAX},
        {"g", INT_MIN}, {"h", 5},  {"i", 0}, {"missing", 0}, {"A", 0},
    };
    for (const auto& [name, value] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(XmlDoc::AttributeInt(doc.Root(), name), value);
    }
    EXPECT_EQ(XmlDoc::AttributeInt(XmlNode(), "a"), 0);
}

TEST(XmlDoc, MissingPiecesHaveFixedAnswers) {
    EXPECT_EQ(XmlDoc::NodeName(XmlNode()), "");
    EXPECT_EQ(XmlDoc::Attribute(XmlNode(), "a"), "");
    EXPECT_FALSE(XmlDoc::FirstChild(XmlNode()));
    EXPECT_FALSE(XmlDoc::NextSibling(XmlNode()));
    EXPECT_FALSE(XmlDoc::RemoveAllChildren(XmlNode()));

    XmlDoc doc = Parsed("<boot><item n='1'/><item n='2'/></boot>");
    const XmlNodeList items = doc.ElementsByTagName("item");
    ASSERT_EQ(XmlDoc::ListLength(items), 2);
    EXPECT_EQ(XmlDoc::Attribute(XmlDoc::ListItem(1, items), "n"), "2");
    // Two items have the indices 0 and 1; an index past the end or below zero gives a null node
    // rather than an error.
    EXPECT_FALSE(XmlDoc::ListItem(2, items));
    EXPECT_FALSE(XmlDoc::ListItem(-1, items));
    EXPECT_EQ(XmlDoc::ListLength(doc.ElementsByTagName("nothing")), 0);
    EXPECT_FALSE(doc.SelectFromRoot("nothing"));
    EXPECT_FALSE(doc.SelectFromRoot(""));
}

TEST(XmlDoc, RootThatIsNotBoot) {
    XmlDoc doc = Parsed("<other><barriers/></other>");
    // Any well-formed document counts as loaded, but Root answers only for an element named boot,
    // and the root-based lookups fail with it. SelectFromDocument starts above the root element,
    // so its path names that element first.
    EXPECT_TRUE(doc.IsLoaded());
    EXPECT_FALSE(doc.Root());
    EXPECT_FALSE(doc.FirstChildOfRoot());
    EXPECT_FALSE(doc.SelectFromRoot("barriers"));
    EXPECT_EQ(XmlDoc::NodeName(doc.SelectFromDocument("other/barriers")), "barriers");
}

TEST(XmlDoc, NavigationAndSelection) {
    XmlDoc doc = Parsed(
        "<boot><item n='1'><item n='2'/></item><x><image n='3'/><item n='4'/></x><!-- note --></boot>");
    EXPECT_EQ(XmlDoc::NodeName(doc.Root()), "boot");
    const XmlNode first = doc.FirstChildOfRoot();
    EXPECT_EQ(XmlDoc::Attribute(first, "n"), "1");
    EXPECT_EQ(XmlDoc::NodeName(XmlDoc::NextSibling(first)), "x");
    // Siblings include comments, so code walking them has to check names instead of assuming
    // elements.
    EXPECT_EQ(XmlDoc::NodeName(XmlDoc::NextSibling(XmlDoc::NextSibling(first))), "#comment");

    std::string order;
    for (const XmlNode& item : doc.ElementsByTagName("item"))
        order += XmlDoc::Attribute(item, "n");
    // Matches come in document order at any depth: item 1, item 2 nested inside it, then item 4
    // under x.
    EXPECT_EQ(order, "124");
    EXPECT_EQ(XmlDoc::ListLength(doc.ElementsByTagName("boot")), 1);

    EXPECT_EQ(XmlDoc::Attribute(doc.SelectFromRoot("x/image"), "n"), "3");
    EXPECT_EQ(XmlDoc::Attribute(doc.SelectFromRoot("x/item"), "n"), "4");
    EXPECT_EQ(XmlDoc::Attribute(doc.SelectFromDocument("boot/x/image"), "n"), "3");
    // The path starts at the document, whose only element is boot; x lies one level further down
    // and is not searched for.
    EXPECT_FALSE(doc.SelectFromDocument("x"));
}

TEST(XmlDoc, EncodingsGiveTheSameCp1251Strings) {
    const std::string title = "Замок и поле";
    // The same scene is given as CP1251 with double quotes, as CP1251 with single quotes, upper
    // case and spaces around the equals sign, as declared UTF-8, as UTF-8 with a byte order mark,
    // and with no declaration, which XML reads as UTF-8.
    const std::vector<std::pair<const char*, std::string>> files = {
        {"cp1251.xml", Utf8ToCp1251("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<boot><сцена имя=\"" +
                                    title + "\"/></boot>")},
        {"cp1251-single.xml",
         Utf8ToCp1251("<?xml version='1.0' encoding = 'WINDOWS-1251'?><boot><сцена имя='" + title +
                      "'/></boot>")},
        {"utf8.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<boot><сцена имя=\"" + title + "\"/></boot>"},
        {"bom.xml", "\xEF\xBB\xBF<boot><сцена имя=\"" + title + "\"/></boot>"},
        {"plain.xml", "<boot><сцена имя=\"" + title + "\"/></boot>"},
    };
    TempDir dir;
    TestBackend backend;
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        dir.Write(name, bytes);
        XmlDoc doc(dir.File(name), false, nullptr);
        ASSERT_TRUE(doc.IsLoaded());
        const XmlNode scene = doc.FirstChildOfRoot();
        EXPECT_EQ(XmlDoc::NodeName(scene), Utf8ToCp1251("сцена"));
        EXPECT_EQ(XmlDoc::Attribute(scene, Utf8ToCp1251("имя")), Utf8ToCp1251(title));
        EXPECT_EQ(XmlDoc::ListLength(doc.ElementsByTagName(Utf8ToCp1251("сцена"))), 1);
    }
    EXPECT_TRUE(backend.messages.empty());

    XmlDoc unknown;
    // An encoding outside the supported ones fails the parse instead of yielding wrongly decoded
    // text.
    EXPECT_FALSE(unknown.ParseBuffer("<?xml version='1.0' encoding='koi8-r'?><boot/>"));
    EXPECT_FALSE(unknown.Root());
}

// A Config that found no disc; its own prompt (answered Cancel) is forgotten.
std::unique_ptr<Config> NoDiscConfig(TestBackend& backend) {
    auto config = std::make_unique<Config>(backend, Settings{}, DiscPlaces{});
    // Clearing the prompt and the quit request lets the tests attribute whatever they find later
    // to XmlDoc alone.
    backend.messages.clear();
    backend.ClearQuitRequest();
    return config;
}

TEST(XmlDoc, FileThatDoesNotParseAsksForTheDiscUntilCancel) {
    TempDir dir;
    dir.Write("broken.xml", "<boot><unclosed></boot>");
    TestBackend backend;
    const auto config = NoDiscConfig(backend);
    // Hidden beforehand so that the later check proves the prompt made the pointer visible. After
    // Cancel it stays visible, whereas a load that succeeds after Retry hides it again.
    backend.pointerVisible = false;
    XmlDoc doc(dir.File("broken.xml"), false, config.get());
    EXPECT_FALSE(doc.IsLoaded());
    EXPECT_FALSE(doc.Root());
    EXPECT_TRUE(backend.QuitRequested());
    EXPECT_TRUE(backend.pointerVisible);
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].caption, Utf8ToCp1251("Внимание"));
    EXPECT_EQ(backend.messages[0].buttons, platform::MessageButtons::RetryCancel);
    EXPECT_NE(backend.messages[0].text.find(Utf8ToCp1251("Вставьте диск")), std::string::npos);
}

TEST(XmlDoc, MissingFileLoadsAfterRetryOnceItAppears) {
    TempDir dir;
    TestBackend backend;
    const auto config = NoDiscConfig(backend);
    backend.pointerVisible = false;
    // The first load fails and shows message 1; Retry fails again and shows message 2, during
    // which the file is written; the second Retry then reads n = 5.
    backend.answers = {MessageAnswer::Retry, MessageAnswer::Retry};
    backend.onMessage = [&](const TestBackend::ShownMessage&) {
        EXPECT_TRUE(backend.pointerVisible);
        // The message is already recorded when this callback runs, so a size of 2 means the second
        // prompt is the one on show.
        if (backend.messages.size() == 2)
            dir.Write("late.xml", "<boot n='5'/>");
    };
    XmlDoc doc(dir.File("late.xml"), false, config.get());
    EXPECT_TRUE(doc.IsLoaded());
    EXPECT_EQ(XmlDoc::AttributeInt(doc.Root(), "n"), 5);
    EXPECT_EQ(backend.messages.size(), 2u);
    EXPECT_FALSE(backend.pointerVisible);
    EXPECT_FALSE(backend.QuitRequested());
}

// A data folder with bmp.lib and, when given, scr.lib, and a Config made in it.
class ResourceFolder {
  public:
    // A null scripts pointer leaves scr.lib out altogether, which is different from an archive
    // with no entries. Failures are reported with EXPECT, since ASSERT cannot be used in a
    // constructor.
    ResourceFolder(TestBackend& backend, const std::vector<LibEntry>* scripts) : dir_(true) {
        EXPECT_TRUE(WriteLibArchive(dir_.File("bmp.lib"), {}));
        if (scripts != nullptr) {
            EXPECT_TRUE(WriteLibArchive(dir_.File("scr.lib"), *scripts));
        }
        // Made last, because the archives have to be in place when the Config looks for them.
        config_ = std::make_unique<Config>(backend);
    }
    const TempDir& Dir() const { return dir_; }
    const Config* GetConfig() const { return config_.get(); }

  private:
    // Declared before config_, so the Config is destroyed first and the folder outlives it.
    TempDir dir_;
    std::unique_ptr<Config> config_;
};

TEST(XmlDoc, ResourcesComeFromTheScriptArchive) {
    TestBackend backend;
    // The entry is stored with a backslash but requested below as "scene/good.xml"; both spellings
    // have to find it.
    const std::vector<LibEntry> scripts = {{"scene\\good.xml", Bytes("<boot id='7'/>")},
                                           {"bad.xml", Bytes("<boot><x></boot>")}};
    ResourceFolder folder(backend, &scripts);
    ASSERT_NE(folder.GetConfig()->ScrArchive(), nullptr);
    folder.Dir().Write("scr/loose.xml", "<boot/>");

    XmlDoc good("scene/good.xml", true, folder.GetConfig());
    EXPECT_TRUE(good.IsLoaded());
    EXPECT_EQ(XmlDoc::AttributeInt(good.Root(), "id"), 7);
    EXPECT_TRUE(backend.messages.empty());

    XmlDoc bad("bad.xml", true, folder.GetConfig());
    // An entry that was found but does not parse still counts as loaded, with no root and empty
    // searches. Callers must therefore test Root, not just IsLoaded. The user sees one message,
    // and no quit is requested.
    EXPECT_TRUE(bad.IsLoaded());
    EXPECT_FALSE(bad.Root());
    EXPECT_EQ(XmlDoc::ListLength(bad.ElementsByTagName("x")), 0);
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].caption, Utf8ToCp1251("Внимание"));
    EXPECT_EQ(backend.messages[0].text, Utf8ToCp1251("Ошибка открытия файла"));
    EXPECT_EQ(backend.messages[0].buttons, platform::MessageButtons::RetryCancel);
    EXPECT_FALSE(backend.QuitRequested());

    // With the archive open the loose folder is not looked at; the disc is there, so a missing entry is
    // not a missing disc: no prompt.
    XmlDoc loose("loose.xml", true, folder.GetConfig());
    EXPECT_FALSE(loose.IsLoaded());
    EXPECT_FALSE(backend.QuitRequested());
    // The one message is still that of bad.xml.
    EXPECT_EQ(backend.messages.size(), 1u);
}

TEST(XmlDoc, MissingFileOfAPresentDiscIsNotLoadedWithoutAPrompt) {
    TestBackend backend;
    ResourceFolder folder(backend, nullptr);
    folder.Dir().Write("scr/broken.xml", "<boot><x></boot>");
    // With the disc present, an absent loose file and a malformed one end alike: not loaded and no
    // prompt. A malformed archive entry, by contrast, does show a message.
    for (const char* name : {"absent.xml", "broken.xml"}) {
        SCOPED_TRACE(name);
        XmlDoc doc(name, true, folder.GetConfig());
        EXPECT_FALSE(doc.IsLoaded());
    }
    XmlDoc saved(folder.Dir().File("GAMES/none.cci"), false, folder.GetConfig());
    EXPECT_FALSE(saved.IsLoaded());
    EXPECT_TRUE(backend.messages.empty());
    EXPECT_FALSE(backend.QuitRequested());
}

TEST(XmlDoc, MissingFileAsksForTheDiscWhenTheDataIsUnreachable) {
    TestBackend backend;
    ResourceFolder folder(backend, nullptr);
    // The Config already exists when bmp.lib goes away, so DataReachable has to notice the loss
    // afterwards. That turns the same absent file from a silent failure into a prompt for the
    // disc.
    std::filesystem::remove(folder.Dir().File("bmp.lib"));
    ASSERT_FALSE(folder.GetConfig()->DataReachable());
    XmlDoc doc("absent.xml", true, folder.GetConfig());
    EXPECT_FALSE(doc.IsLoaded());
    EXPECT_TRUE(backend.QuitRequested());
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_NE(backend.messages[0].text.find(Utf8ToCp1251("Бриндлвик")), std::string::npos);
}

TEST(XmlDoc, ResourcesComeFromTheScriptFolderWithoutArchive) {
    TestBackend backend;
    ResourceFolder folder(backend, nullptr);
    ASSERT_EQ(folder.GetConfig()->ScrArchive(), nullptr);
    folder.Dir().Write("scr/scene/loose.xml", "<boot id='3'/>");
    // The backslash in the requested name has to match the folder separator on disk.
    XmlDoc doc("scene\\loose.xml", true, folder.GetConfig());
    EXPECT_TRUE(doc.IsLoaded());
    EXPECT_EQ(XmlDoc::AttributeInt(doc.Root(), "id"), 3);
    EXPECT_TRUE(backend.messages.empty());
}

TEST(XmlDoc, SaveAndReloadRoundTrip) {
    TempDir dir;
    TestBackend backend;
    // Converted to CP1251 so that the bytes agree with the declaration. The 4000 trailing spaces
    // are legal white space after the root and must not stop the load.
    dir.Write("level.cci", Utf8ToCp1251("<?xml version='1.0' encoding='windows-1251'?>\n<boot name='Поле'>"
                                        "<!-- kept --><opponents><opponent src='old.xml'/></opponents>"
                                        "<barriers/></boot>") +
                               std::string(4000, ' '));
    XmlDoc doc(dir.File("level.cci"), false, nullptr);
    ASSERT_TRUE(doc.IsLoaded());
    const XmlNode opponents = doc.SelectFromRoot("opponents");
    ASSERT_TRUE(XmlDoc::RemoveAllChildren(opponents));
    EXPECT_FALSE(XmlDoc::FirstChild(opponents));
    for (const char* x : {"10", "20"}) {
        XmlNode opponent = doc.CreateElement("opponent");
        XmlDoc::SetAttribute(opponent, "src", Utf8ToCp1251("ёж.xml"));
        XmlDoc::SetAttribute(opponent, "x", "0");
        // Setting an attribute that already exists replaces its value, so "0" gives way to "10" or
        // "20" and no second x is written.
        XmlDoc::SetAttribute(opponent, "x", x);
        ASSERT_TRUE(XmlDoc::AppendChild(opponents, opponent));
    }
    // Saves over the very file the document was loaded from.
    ASSERT_TRUE(doc.Save(dir.File("level.cci")));
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    // The output is UTF-8 although the source was CP1251.
    EXPECT_EQ(ReadText(dir.File("level.cci")).rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);

    XmlDoc again(dir.File("level.cci"), false, nullptr);
    ASSERT_TRUE(again.IsLoaded());
    EXPECT_EQ(XmlDoc::Attribute(again.Root(), "name"), Utf8ToCp1251("Поле"));
    const XmlNodeList saved = again.ElementsByTagName("opponent");
    ASSERT_EQ(XmlDoc::ListLength(saved), 2);
    EXPECT_EQ(XmlDoc::Attribute(saved[0], "src"), Utf8ToCp1251("ёж.xml"));
    EXPECT_EQ(XmlDoc::AttributeInt(saved[0], "x"), 10);
    EXPECT_EQ(XmlDoc::AttributeInt(saved[1], "x"), 20);
    EXPECT_EQ(XmlDoc::NodeName(again.FirstChildOfRoot()), "#comment");
    EXPECT_TRUE(again.SelectFromRoot("barriers"));
    EXPECT_TRUE(backend.messages.empty());
}

TEST(XmlDoc, BuildsADocumentFromNothing) {
    TempDir dir;
    XmlDoc doc;
    // A new, empty document counts as loaded, so IsLoaded does not imply that Root exists.
    EXPECT_TRUE(doc.IsLoaded());
    XmlNode boot = doc.CreateElement("boot");
    XmlNode child = doc.CreateElement("layer");
    // The child joins boot before boot joins the document; a subtree can be built while detached.
    ASSERT_TRUE(XmlDoc::AppendChild(boot, child));
    ASSERT_TRUE(XmlDoc::AppendChild(doc.Document(), boot));
    EXPECT_EQ(XmlDoc::NodeName(doc.FirstChildOfRoot()), "layer");
    EXPECT_FALSE(XmlDoc::AppendChild(doc.Root(), XmlNode()));
    // Accepting this would make the root its own descendant and the tree a cycle.
    EXPECT_FALSE(XmlDoc::AppendChild(doc.FirstChildOfRoot(), doc.Root()));  // into its own child
}

TEST(XmlDoc, FailedSaveKeepsWhatWasThere) {
    TempDir dir;
    dir.Write("taken/old.cci", "old");
    XmlDoc doc = Parsed("<boot/>");
    EXPECT_FALSE(doc.Save(dir.File("taken")));  // a folder stands where the file would go
    EXPECT_EQ(ReadText(dir.File("taken/old.cci")), "old");
    // Missing parent folders make the save fail and are not created on the way.
    EXPECT_FALSE(doc.Save(dir.File("no/such/folder/x.cci")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("no")));
}

}  // namespace

namespace {

// The boot element counts as the first level, so depth 3 gives boot with two nested a elements,
// and in general depth - 1 of them.
std::string Nested(int depth) {
    std::string text = "<boot>";
    for (int i = 1; i < depth; ++i)
        text += "<a>";
    for (int i = 1; i < depth; ++i)
        text += "</a>";
    return text + "</boot>";
}

}  // namespace

TEST(XmlDoc, NestingDeeperThanTheLimitIsRefusedAsDamaged) {
    XmlDoc atLimit;
    EXPECT_TRUE(atLimit.ParseBuffer(Nested(256)));
    EXPECT_TRUE(atLimit.Root());
    // 257 is the first depth refused. 100000 checks that extreme nesting also ends in an ordinary
    // error instead of exhausting the stack.
    for (int depth : {257, 100000}) {
        SCOPED_TRACE(depth);
        XmlDoc deep;
        EXPECT_FALSE(deep.ParseBuffer(Nested(depth)));
        EXPECT_FALSE(deep.Root());
        EXPECT_NE(deep.Error().find("nested deeper than 256"), std::string::npos) << deep.Error();
    }
    XmlDoc broken;
    // Mismatched tags give a different reason, so the depth message is kept for nesting alone.
    EXPECT_FALSE(broken.ParseBuffer("<boot><x></boot>"));
    EXPECT_NE(broken.Error().find("not well-formed"), std::string::npos) << broken.Error();
}

TEST(XmlDoc, DeepDocumentsSaveWithinASmallMultipleOfTheirText) {
    TempDir dir;
    for (int depth : {8, 40, 256}) {
        SCOPED_TRACE(depth);
        const std::string text = Nested(depth);
        XmlDoc doc;
        ASSERT_TRUE(doc.ParseBuffer(text));
        ASSERT_TRUE(doc.Save(dir.File("deep.cci")));
        const std::string saved = ReadText(dir.File("deep.cci"));
        // The text is 13 + 7 * (depth - 1) bytes, so 1798 at depth 256, which allows 7292.
        // Indenting by even one space per level would add over 60000 there, as it grows with the
        // square of the depth. The extra 100 leaves room for the declaration.
        EXPECT_LE(saved.size(), 4 * text.size() + 100);
        XmlDoc again;
        EXPECT_TRUE(again.ParseBuffer(saved));
        EXPECT_EQ(XmlDoc::ListLength(again.ElementsByTagName("a")), depth - 1);
    }
}

TEST(XmlDoc, ArchiveEntryThatIsDamagedIsNamedWithItsReason) {
    TestBackend backend;
    const std::vector<LibEntry> scripts = {{"scene\\deep.xml", Bytes(Nested(300))}};
    ResourceFolder folder(backend, &scripts);
    // Capturing has to start before the constructor, which loads the entry and writes the reason.
    testing::internal::CaptureStderr();
    XmlDoc deep("scene/deep.xml", true, folder.GetConfig());
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(deep.IsLoaded());
    EXPECT_FALSE(deep.Root());
    // The message carries the name as it was requested, with a forward slash, not as the archive
    // stores it.
    EXPECT_NE(errors.find("\"scene/deep.xml\" is damaged: nested deeper than 256"), std::string::npos)
        << errors;
    EXPECT_EQ(backend.messages.size(), 1u);
}

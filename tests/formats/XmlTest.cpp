/*
 * Writes a small element tree as text, compares it character for character, and parses it again
 * with pugixml to see that names, values and order survive. A second test covers documents that
 * declare another encoding.
 */
#include "formats/Xml.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Xml, WrittenTreeReadsBackWithItsTextsAndOrder) {
    xml::Element root("boot");
    root.Set("name", "Луг & <река> \"синяя\"").Set("count", 3);
    // Add returns the element inside the tree, so the attributes and the child set through this
    // reference show up in the rendered text.
    xml::Element& layer = root.Add(xml::Element("layer"));
    layer.Set("depth", 50);
    layer.Add(xml::Element("sprite")).Set("file", "a.bmp");
    root.Add(xml::Element("empty"));
    const std::string text = root.Render();
    EXPECT_EQ(text,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<boot name=\"Луг &amp; &lt;река&gt; &quot;синяя&quot;\" count=\"3\">\n"
              "  <layer depth=\"50\">\n"
              "    <sprite file=\"a.bmp\"/>\n"
              "  </layer>\n"
              "  <empty/>\n"
              "</boot>\n");

    pugi::xml_document doc;
    // Parse returns the reason for a failure, so an empty string means success.
    ASSERT_EQ(xml::Parse(text, doc), "");
    const pugi::xml_node boot = doc.child("boot");
    EXPECT_STREQ(boot.attribute("name").value(), "Луг & <река> \"синяя\"");
    EXPECT_STREQ(boot.first_attribute().next_attribute().name(), "count");
    EXPECT_STREQ(boot.child("layer").child("sprite").attribute("file").value(), "a.bmp");
    // The document writer keeps what the reader found.
    pugi::xml_document again;
    // A second round through the document writer must escape the special characters again, or this
    // parse would fail.
    ASSERT_EQ(xml::Parse(xml::Text(doc), again), "");
    EXPECT_STREQ(again.child("boot").attribute("name").value(), "Луг & <река> \"синяя\"");
}

TEST(Xml, DeclaredCodePageIsReadAsUtf8) {
    pugi::xml_document doc;
    // "Луг" in windows-1251.
    ASSERT_EQ(xml::Parse("<?xml version=\"1.0\" encoding=\"windows-1251\"?><boot n=\"\xCB\xF3\xE3\"/>", doc),
              "");
    EXPECT_STREQ(doc.child("boot").attribute("n").value(), "Луг");
    EXPECT_EQ(xml::Parse("<?xml version=\"1.0\" encoding=\"koi8-r\"?><boot/>", doc),
              "its encoding is not one this game reads");
    // The document still held the boot element of the first parse; a refused text must leave
    // nothing of it.
    EXPECT_FALSE(doc.child("boot"));
}

}  // namespace

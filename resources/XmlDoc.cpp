/*
 * Loads, queries, builds and saves XML documents through pugixml, converting between the program's
 * code page 1251 and the library's UTF-8 at the boundary. A load takes its bytes from the script
 * archive or from a file and hands them to ParseBuffer; when the game data is out of reach it asks
 * for the disc and tries again. Queries pass light node handles that point into the document, so
 * the XmlDoc must outlive them. New elements are made in a scratch document and copied over, or
 * appended directly to their parent.
 */
#include "resources/XmlDoc.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <optional>
#include <sstream>

#include "formats/LibArchive.h"
#include "formats/Xml.h"
#include "platform/Backend.h"
#include "platform/Cp1251.h"
#include "platform/Files.h"
#include "resources/Config.h"
#include "resources/Texts.h"

namespace {

std::string Utf8(const std::string& cp1251) {
    return platform::Cp1251ToUtf8(cp1251);
}
std::string Cp1251(const char* utf8) {
    return platform::Utf8ToCp1251(utf8);
}

// The data-disc prompt is for a disc that is not there. With the data present, a file it lacks is a fault of
// whatever named it (a level, a catalogue): that is reported and the document stays not loaded.
bool DataPresent(const Config* config) {
    // Without a Config the answer is true, which is what keeps LoadFromFile from dereferencing a
    // null config when it would ask for the disc.
    return config == nullptr || config->DataReachable();
}

// One line naming the file and why it could not be used, with the separators of this system.
void ReportUnusable(std::string name, const std::string& reason) {
    // The name is taken by value, so changing its separators does not touch the caller's string.
    for (char& c : name) {
        if (c == '\\')
            c = '/';
    }
    std::fprintf(stderr, "data: \"%s\" %s\n", name.c_str(), reason.c_str());
}

// Returns true when the caller should try its read again. On a refusal it requests the program's
// end and leaves the system pointer visible; the loaders then return with the document not loaded.
bool AskWithPointerShown(const Config& config) {
    platform::Backend& platform = config.Platform();
    platform.SetSystemPointerVisible(true);
    if (!AskForDataDisc(config)) {
        platform.RequestQuit();
        return false;
    }
    platform.SetSystemPointerVisible(false);
    return true;
}

// Like C's atoi, without its undefined behaviour on overflow: the result saturates.
int ParseLeadingInt(const std::string& text) {
    size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r')))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    long long value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        value = value * 10 + (text[at] - '0');
        // The cap is one above INT_MAX so that INT_MIN can still be reached by negating it; a
        // positive value at the cap is lowered to INT_MAX below. Capping at each digit also keeps
        // value from overflowing on long input.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        value = INT_MAX;
    return static_cast<int>(value);
}

}  // namespace

// A document built from nothing counts as loaded, since no load will follow to set the flag.
XmlDoc::XmlDoc() : loaded_(true) {}

XmlDoc::XmlDoc(const std::string& fileName, bool fromResources, const Config* config) {
    // Without a Config there is neither an archive nor a folder to look in, so the name is then
    // used as a plain path.
    const bool resource = fromResources && config != nullptr;
    if (resource && config->ScrArchive() != nullptr) {
        LoadFromArchive(*config, fileName);
        return;
    }
    LoadFromFile(config, (resource ? config->ScrFolder() : std::string()) + fileName);
}

void XmlDoc::LoadFromArchive(const Config& config, const std::string& fileName) {
    LibArchive& archive = *config.ScrArchive();
    std::optional<std::vector<uint8_t>> entry;
    // Each pass asks the archive again, so an entry that becomes readable once the disc is present
    // ends the loop.
    while (!(entry = archive.ReadByName(fileName, true))) {
        if (DataPresent(&config)) {
            ReportUnusable(fileName, "is missing from the script archive or cannot be read from it");
            return;
        }
        if (!AskWithPointerShown(config))
            return;
    }
    const std::string text(entry->begin(), entry->end() - 1);  // without the terminator
    if (!ParseBuffer(text))
        ReportUnusable(fileName, "is damaged: " + error_);
    if (!error_.empty()) {
        // The leading :: is needed: inside this class the member Text hides the free function that
        // looks up messages.
        config.Platform().ShowMessage(::Text("msg.attention"), ::Text("msg.open_failed"),
                                      platform::MessageButtons::RetryCancel);
    }
    // A damaged entry still counts as loaded: it simply has no boot element.
    loaded_ = true;
}

void XmlDoc::LoadFromFile(const Config* config, const std::string& path) {
    for (;;) {
        // The file is read afresh on every pass. With the data out of reach, a damaged file leads
        // to the disc prompt just as a missing one does.
        auto bytes = platform::ReadWholeFile(path);
        if (bytes && ParseBuffer(std::string(bytes->begin(), bytes->end())))
            return;
        if (DataPresent(config)) {
            ReportUnusable(path, bytes ? "is damaged: " + error_ : std::string("is missing or unreadable"));
            return;
        }
        if (!AskWithPointerShown(*config))
            return;
    }
}

bool XmlDoc::ParseBuffer(const std::string& bytes) {
    // The parser's message is empty on success, so error_ doubles as the result. A failure does
    // not clear loaded_, which keeps its earlier value.
    error_ = xml::Parse(bytes, doc_);
    if (!error_.empty())
        return false;
    loaded_ = true;
    return true;
}

XmlNode XmlDoc::FirstChildOfRoot() const {
    return Root().first_child();
}

XmlNode XmlDoc::FirstChild(XmlNode node) {
    return node.first_child();
}

XmlNode XmlDoc::NextSibling(XmlNode node) {
    return node.next_sibling();
}

std::string XmlDoc::NodeName(XmlNode node) {
    // The names a DOM gives to nodes that have none of their own.
    switch (node.type()) {
        case pugi::node_null:
            return "";
        case pugi::node_document:
            return "#document";
        case pugi::node_pcdata:
            return "#text";
        case pugi::node_cdata:
            return "#cdata-section";
        case pugi::node_comment:
            return "#comment";
        default:
            return Cp1251(node.name());
    }
}

std::string XmlDoc::Attribute(XmlNode node, const std::string& name) {
    // A missing node or attribute yields an empty string, because pugixml's null handles answer
    // with empty values. AttributeInt turns that into 0.
    return Cp1251(node.attribute(Utf8(name).c_str()).value());
}

int XmlDoc::AttributeInt(XmlNode node, const std::string& name) {
    return ParseLeadingInt(Attribute(node, name));
}

// Matches are exact and case-sensitive, and they are listed in document order at any depth, the
// root element included.
XmlNodeList XmlDoc::ElementsByTagName(const std::string& tag) const {
    XmlNodeList found;
    const std::string sought = Utf8(tag);
    for (XmlNode node = doc_.first_child(); node; node = NextInDocumentOrder(node)) {
        if (node.type() == pugi::node_element && sought == node.name())
            found.push_back(node);
    }
    return found;
}

XmlNode XmlDoc::NextInDocumentOrder(XmlNode node) {
    if (node.first_child())
        return node.first_child();
    // Climbs until an ancestor has a next sibling. Above the document node the parent is null,
    // which ends the walk; a null node passed in also gives null.
    while (node && !node.next_sibling())
        node = node.parent();
    return node ? node.next_sibling() : XmlNode();
}

XmlNode XmlDoc::ListItem(int index, const XmlNodeList& list) {
    // The range check comes before the cast, which would turn a negative index into a huge one.
    if (index < 0 || index >= ListLength(list))
        return XmlNode();
    return list[static_cast<size_t>(index)];
}

XmlNode XmlDoc::SelectFromRoot(const std::string& path) const {
    const XmlNode root = Root();
    if (!root || path.empty())
        return XmlNode();
    // The path is relative to the boot element: "a/b" finds boot/a/b, while SelectFromDocument
    // needs "boot/a/b" for the same element.
    return root.first_element_by_path(Utf8(path).c_str(), '/');
}

XmlNode XmlDoc::SelectFromDocument(const std::string& path) const {
    if (path.empty())
        return XmlNode();
    return doc_.first_element_by_path(Utf8(path).c_str(), '/');
}

XmlNode XmlDoc::CreateElement(const std::string& name) {
    if (name.empty())
        return XmlNode();
    return scratch_.append_child(Utf8(name).c_str());
}

XmlNode XmlDoc::AppendElement(XmlNode parent, const std::string& name) {
    if (!parent || name.empty())
        return XmlNode();
    return parent.append_child(Utf8(name).c_str());
}

void XmlDoc::SetAttribute(XmlNode element, const std::string& name, const std::string& text) {
    if (element.type() != pugi::node_element || name.empty())
        return;
    const std::string utf8Name = Utf8(name);
    // An existing attribute is reused, so setting a name twice replaces its value instead of
    // adding a duplicate.
    pugi::xml_attribute attribute = element.attribute(utf8Name.c_str());
    if (!attribute)
        attribute = element.append_attribute(utf8Name.c_str());
    attribute.set_value(Utf8(text).c_str());
}

bool XmlDoc::AppendChild(XmlNode parent, XmlNode child) {
    if (!parent || !child)
        return false;
    // Within one document the node moves; from the scratch area it is copied with its subtree.
    if (parent.root() == child.root())
        return static_cast<bool>(parent.append_move(child));
    // After a copy, child still refers to the scratch element, so later changes through that
    // handle do not reach the document.
    return static_cast<bool>(parent.append_copy(child));
}

bool XmlDoc::RemoveAllChildren(XmlNode node) {
    if (!node)
        return false;
    XmlNode child = node.first_child();
    while (child) {
        // The next sibling is fetched first because remove_child destroys the node and leaves its
        // handle unusable.
        XmlNode next = child.next_sibling();
        node.remove_child(child);
        child = next;
    }
    return true;
}

std::string XmlDoc::Text() const {
    return xml::Text(doc_);
}

bool XmlDoc::Save(const std::string& path) const {
    const std::string bytes = Text();
    return platform::WriteFileAtomically(path, bytes.data(), bytes.size());
}

/*
 * Turns XML bytes into a pugixml document and back into text, and renders text from a tree of
 * Element built in code. Parse picks an encoding from the first bytes, loads the document and then
 * checks its depth; it returns an empty string on success, otherwise the reason, with the document
 * emptied. Text saves such a document, while Element collects attributes and children through Set
 * and Add, and Render writes them without pugixml.
 */
#include "formats/Xml.h"

#include <algorithm>
#include <cstring>
#include <sstream>

#include "platform/Cp1251.h"

namespace xml {
namespace {

// The default options drop comments; keeping them lets Text write them back. The declaration is
// still dropped, so Text writes its own.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_comments;
// No description of the game nests more than a few elements; a deeper document is taken as damaged before
// anything is built from it.
constexpr int kMaxNesting = 256;
// Deeper documents are saved without indentation, which would otherwise grow with the square of the depth.
constexpr int kMaxIndentedNesting = 32;
constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";
constexpr char kSavedDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

enum class SourceEncoding { Utf8, Cp1251, Latin1, Detect, Unsupported };

std::string AsciiLower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// The value of encoding="..." in a leading <?xml ...?> declaration, or "" when there is none.
std::string DeclaredEncoding(const std::string& bytes) {
    // Only a declaration at the very first byte counts; leading white space makes the result
    // empty, which EncodingOf takes as UTF-8.
    if (bytes.compare(0, 5, "<?xml") != 0)
        return "";
    const size_t end = bytes.find("?>");
    if (end == std::string::npos)
        return "";
    // Cutting at the end of the declaration keeps an encoding attribute further down from being
    // found.
    const std::string declaration = bytes.substr(0, end);
    size_t at = declaration.find("encoding");
    if (at == std::string::npos)
        return "";
    at += std::strlen("encoding");
    while (at < declaration.size() && (declaration[at] == ' ' || declaration[at] == '\t'))
        ++at;
    if (at >= declaration.size() || declaration[at] != '=')
        return "";
    ++at;
    while (at < declaration.size() && (declaration[at] == ' ' || declaration[at] == '\t'))
        ++at;
    if (at >= declaration.size() || (declaration[at] != '"' && declaration[at] != '\''))
        return "";
    const char quote = declaration[at++];
    const size_t close = declaration.find(quote, at);
    if (close == std::string::npos)
        return "";
    return AsciiLower(declaration.substr(at, close - at));
}

SourceEncoding EncodingOf(const std::string& bytes) {
    if (bytes.compare(0, 3, kUtf8Bom) == 0)
        return SourceEncoding::Utf8;
    // This has to come before the declaration is looked for, since in 16- or 32-bit text its
    // letters are separated by zero bytes. In little-endian UTF-16 without a mark the first two
    // bytes are 3C 00.
    if (bytes.size() >= 2 &&
        (static_cast<uint8_t>(bytes[0]) == 0xFF || static_cast<uint8_t>(bytes[0]) == 0xFE ||
         bytes[0] == '\0' || bytes[1] == '\0')) {
        return SourceEncoding::Detect;  // UTF-16 or UTF-32: pugixml recognises them itself
    }
    const std::string name = DeclaredEncoding(bytes);
    if (name.empty() || name == "utf-8" || name == "utf8" || name == "us-ascii")
        return SourceEncoding::Utf8;
    if (name == "windows-1251" || name == "cp1251" || name == "x-cp1251")
        return SourceEncoding::Cp1251;
    if (name == "iso-8859-1" || name == "latin1" || name == "iso_8859-1")
        return SourceEncoding::Latin1;
    return SourceEncoding::Unsupported;
}

// The depth of the deepest node below node (its children are at depth 1), without recursion.
int NestingDepth(const pugi::xml_node& top) {
    // Text and comment nodes count as levels too: a root element holding only text gives the
    // document a depth of 2.
    int deepest = 0;
    int depth = 0;
    pugi::xml_node node = top.first_child();
    if (node)
        depth = 1;
    while (node) {
        deepest = std::max(deepest, depth);
        if (node.first_child()) {
            node = node.first_child();
            ++depth;
            continue;
        }
        // At the end of a branch, climb until a node has a next sibling. For a holding b and d,
        // with c inside b, the walk goes a 1, b 2, c 3, back to b 2, then d 2, and the result is
        // 3.
        while (node && node != top && !node.next_sibling()) {
            node = node.parent();
            --depth;
        }
        if (!node || node == top)
            break;
        node = node.next_sibling();
    }
    return deepest;
}

// Texts are written as they are (UTF-8) with the five reserved characters escaped.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Recurses once per level, adding two spaces of indentation each time. Element names and attribute
// keys are written unescaped, so they must already be valid XML names.
void RenderInto(const Element& element, int depth, std::string& out) {
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += "<" + element.name;
    for (const auto& [key, value] : element.attributes) {
        out += " " + key + "=\"" + Escaped(value) + "\"";
    }
    if (element.children.empty()) {
        out += "/>\n";
        return;
    }
    out += ">\n";
    for (const Element& child : element.children) {
        RenderInto(child, depth + 1, out);
    }
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += "</" + element.name + ">\n";
}

}  // namespace

std::string Parse(const std::string& bytes, pugi::xml_document& doc) {
    pugi::xml_parse_result result;
    switch (EncodingOf(bytes)) {
        case SourceEncoding::Utf8:
            result = doc.load_buffer(bytes.data(), bytes.size(), kParseOptions, pugi::encoding_utf8);
            break;
        case SourceEncoding::Cp1251: {
            // The text still declares its old encoding, but the explicit UTF-8 argument overrides
            // that. pugixml copies the buffer, so the local string may go away afterwards.
            const std::string utf8 = platform::Cp1251ToUtf8(bytes);
            result = doc.load_buffer(utf8.data(), utf8.size(), kParseOptions, pugi::encoding_utf8);
            break;
        }
        case SourceEncoding::Latin1:
            result = doc.load_buffer(bytes.data(), bytes.size(), kParseOptions, pugi::encoding_latin1);
            break;
        case SourceEncoding::Detect:
            result = doc.load_buffer(bytes.data(), bytes.size(), kParseOptions, pugi::encoding_auto);
            break;
        case SourceEncoding::Unsupported:
            doc.reset();
            return "its encoding is not one this game reads";
    }
    if (!result) {
        // pugixml keeps what it parsed before the error, so the document is emptied to keep half a
        // tree from being used.
        doc.reset();
        return std::string("not well-formed XML at byte ") + std::to_string(result.offset) + " (" +
               result.description() + ")";
    }
    if (NestingDepth(doc) > kMaxNesting) {
        doc.reset();
        return "nested deeper than " + std::to_string(kMaxNesting) + " elements";
    }
    return "";
}

std::string Text(const pugi::xml_document& doc) {
    std::ostringstream text;
    text << kSavedDeclaration;
    const unsigned layout = NestingDepth(doc) > kMaxIndentedNesting ? pugi::format_raw : pugi::format_indent;
    // pugixml would add a declaration of its own; the flag prevents a second one.
    doc.save(text, "  ", layout | pugi::format_no_declaration, pugi::encoding_utf8);
    return text.str();
}

Element& Element::Set(const std::string& key, const std::string& value) {
    // Appends without looking for an earlier value, so give each key once per element; attributes
    // come out in the order of the calls.
    attributes.emplace_back(key, value);
    return *this;
}

Element& Element::Set(const std::string& key, int value) {
    return Set(key, std::to_string(value));
}

Element& Element::Add(Element child) {
    children.push_back(std::move(child));
    // Returns the stored child, not this element as Set does, so chained calls fill the child.
    return children.back();
}

std::string Element::Render() const {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    RenderInto(*this, 0, out);
    return out;
}

}  // namespace xml

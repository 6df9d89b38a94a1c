#pragma once

#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

// The XML description files: reading them in the encodings they come in, and writing them.
namespace xml {

// Parses UTF-8, windows-1251 or ISO-8859-1 text by its declaration (UTF-8 without one; UTF-16 and UTF-32 by
// their marks) into doc. Documents nested deeper than 256 elements are refused like damaged ones. Answers
// why the text was refused, with doc left empty, or "" on success.
std::string Parse(const std::string& bytes, pugi::xml_document& doc);
// The document as UTF-8 with a declaration, indented by two spaces (unindented when nested very deep).
std::string Text(const pugi::xml_document& doc);

// A small element tree written by hand, attributes in the order set, with two-space indentation: the form
// of the disc's description files. Texts are UTF-8.
struct Element {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<Element> children;

    explicit Element(std::string elementName) : name(std::move(elementName)) {}
    Element& Set(const std::string& key, const std::string& value);
    Element& Set(const std::string& key, int value);
    Element& Add(Element child);
    std::string Render() const;  // with the XML declaration
};

}  // namespace xml

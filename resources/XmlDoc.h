#pragma once

#include <string>
#include <vector>

#include <pugixml.hpp>

// XML description files with root element "boot". Every reader answers a fixed value for a missing piece;
// strings going in and out are code page 1251.
class Config;

using XmlNode = pugi::xml_node;
using XmlNodeList = std::vector<pugi::xml_node>;

class XmlDoc {
  public:
    // fromResources: an entry of scr.lib when open, else a file of the scr folder; otherwise a plain path.
    // Without a Config the name is a plain path and a missing file is only reported.
    XmlDoc(const std::string& fileName, bool fromResources, const Config* config);
    // An empty document for writing.
    XmlDoc();

    bool IsLoaded() const { return loaded_; }
    // The root element when it is named boot, else none.
    XmlNode Root() const { return doc_.child("boot"); }
    // The document node itself, parent of the root element (for building a document from nothing).
    XmlNode Document() const { return doc_; }
    XmlNode FirstChildOfRoot() const;
    static XmlNode FirstChild(XmlNode node);
    static XmlNode NextSibling(XmlNode node);
    // The node after this one in document order (depth-first, parents before children), without recursion.
    static XmlNode NextInDocumentOrder(XmlNode node);
    static std::string NodeName(XmlNode node);
    static std::string Attribute(XmlNode node, const std::string& name);
    static int AttributeInt(XmlNode node, const std::string& name);
    XmlNodeList ElementsByTagName(const std::string& tag) const;
    static int ListLength(const XmlNodeList& list) { return static_cast<int>(list.size()); }
    static XmlNode ListItem(int index, const XmlNodeList& list);
    XmlNode SelectFromRoot(const std::string& path) const;
    XmlNode SelectFromDocument(const std::string& path) const;

    // The element belongs to a scratch area until AppendChild copies it into the document: set its
    // attributes and children before appending it.
    XmlNode CreateElement(const std::string& name);
    // A new element appended straight to parent, for writers that add many: nothing stays behind in the
    // scratch area. None when parent or name is empty.
    static XmlNode AppendElement(XmlNode parent, const std::string& name);
    static void SetAttribute(XmlNode element, const std::string& name, const std::string& text);
    static bool AppendChild(XmlNode parent, XmlNode child);
    static bool RemoveAllChildren(XmlNode node);
    bool Save(const std::string& path) const;
    // The text Save writes.
    std::string Text() const;

    // Parses text held in memory (UTF-8, windows-1251 or ISO-8859-1 by its declaration, UTF-8 without one);
    // used by loading and by tests. On success the document is loaded; on failure it is left empty.
    // Documents nested deeper than 256 elements are refused like damaged ones.
    bool ParseBuffer(const std::string& bytes);
    // Why the last parse failed; empty after a success.
    const std::string& Error() const { return error_; }

  private:
    void LoadFromArchive(const Config& config, const std::string& fileName);
    void LoadFromFile(const Config* config, const std::string& path);

    pugi::xml_document doc_;
    // Elements made by CreateElement wait here until they are appended.
    pugi::xml_document scratch_;
    bool loaded_ = false;
    std::string error_;
};

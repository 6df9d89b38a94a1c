#pragma once

#include <string>
#include <vector>

#include <pugixml.hpp>

// XML description files with root element "boot". Every reader answers a fixed value for a missing piece;
// strings going in and out are code page 1251.
using XmlNode = pugi::xml_node;
using XmlNodeList = std::vector<pugi::xml_node>;

class XmlDoc {
public:
    // fromResources: an entry of scr.lib when open, else a file of the scr folder; otherwise a plain path.
    XmlDoc(const std::string& fileName, bool fromResources);
    // An empty document for writing.
    XmlDoc();

    bool IsLoaded() const { return loaded_; }
    XmlNode Root() const { return boot_; }
    XmlNode FirstChildOfRoot() const;
    static XmlNode FirstChild(XmlNode node);
    static XmlNode NextSibling(XmlNode node);
    static std::string NodeName(XmlNode node);
    static std::string Attribute(XmlNode node, const std::string& name);
    static int AttributeInt(XmlNode node, const std::string& name);
    XmlNodeList ElementsByTagName(const std::string& tag) const;
    static int ListLength(const XmlNodeList& list) { return static_cast<int>(list.size()); }
    static XmlNode ListItem(int index, const XmlNodeList& list);
    XmlNode SelectFromRoot(const std::string& path) const;
    XmlNode SelectFromDocument(const std::string& path) const;

    XmlNode CreateElement(const std::string& name);
    static void SetAttribute(XmlNode element, const std::string& name, const std::string& text);
    static bool AppendChild(XmlNode parent, XmlNode child);
    static bool RemoveAllChildren(XmlNode node);
    bool Save(const std::string& path) const;

    // Parses text held in memory (any supported encoding declaration); used by loading and by tests.
    bool ParseBuffer(const std::string& bytes);

private:
    pugi::xml_document doc_;
    pugi::xml_node boot_;
    // Elements made by CreateElement wait here until they are appended.
    pugi::xml_document scratch_;
    bool loaded_ = false;
};

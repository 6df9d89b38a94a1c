#pragma once

#include <string>

#include "resources/Texts.h"
#include "resources/XmlDoc.h"

// A catalogue item's words in the game's language: the table text that its "text" id names (with suffix
// added), or the attribute written in the file for an item without an id or with one the tables lack.
inline std::string ItemText(const XmlNode& item, const char* attribute, const std::string& suffix) {
    const std::string id = XmlDoc::Attribute(item, "text");
    if (!id.empty()) {
        const std::string& text = Text(id + suffix);
        if (text != id + suffix)
            return text;
    }
    return XmlDoc::Attribute(item, attribute);
}

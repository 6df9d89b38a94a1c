#include "anim/LevelChecks.h"

#include <cstring>

#include "anim/DataName.h"
#include "resources/XmlDoc.h"

namespace level {
namespace {

// The elements of a level that name a data file, with the attribute that holds the name.
// A picture or movie without its file is no element at all; the first sound element stays the scene's music
// element, silent without its name.
struct NamingElement {
    const char* element;
    const char* attribute;
    const char* what;
    bool dropElement;
};
constexpr NamingElement kNamingElements[] = {
    {"image", "dib", "bitmap", true},
    {"anm", "src", "movie", true},
    {"sound", "wave", "sound", false},
};

}  // namespace

int CountObjects(const XmlDoc& document) {
    int count = 0;
    // Depth-first without recursion, stopping once the limit is passed: a huge file is refused quickly.
    for (XmlNode node = document.Document().first_child(); node && count <= kMaxObjects;
         node = XmlDoc::NextInDocumentOrder(node)) {
        if (node.type() == pugi::node_element &&
            (std::strcmp(node.name(), "opponent") == 0 || std::strcmp(node.name(), "barrier") == 0)) {
            ++count;
        }
    }
    return count;
}

std::string Refusal(const XmlDoc& document) {
    if (CountObjects(document) > kMaxObjects)
        return "holds more than " + std::to_string(kMaxObjects) + " objects (opponents, items and barriers)";
    return "";
}

void DropRefusedNames(XmlDoc& document) {
    for (const NamingElement& naming : kNamingElements) {
        // Last first: an element inside another one of its kind goes before the one that holds it, so no
        // element of the list has been freed with its ancestor when it is reached.
        const XmlNodeList elements = document.ElementsByTagName(naming.element);
        for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
            const std::string name = XmlDoc::Attribute(*it, naming.attribute);
            if (name.empty() || anim::AcceptDataName(name, naming.what))
                continue;
            if (naming.dropElement) {
                it->parent().remove_child(*it);
            } else {
                XmlNode(*it).remove_attribute(naming.attribute);
            }
        }
    }
}

}  // namespace level

/*
 * Loads cursor pictures and their hot spots from an XML document and draws the selected one within
 * a clip rectangle. Select stores the picture and hot spot that Draw uses, so nothing appears
 * until a Select finds its kind. If the document fails to load, Select, SetVisible and Draw do
 * nothing.
 */
#include "graphics/CursorSet.h"

#include <algorithm>

#include "graphics/Bitmap.h"
#include "graphics/Surface.h"
#include "resources/XmlDoc.h"

namespace {

int KindOf(const std::string& type) {
    static const char* const kNames[] = {"arrow", "take", "hand", "wait", "delete"};
    for (int kind = 0; kind < 5; ++kind) {
        if (type == kNames[kind])
            return kind;
    }
    // A type not in the list shares kind 0 with "arrow".
    return 0;
}

}  // namespace

CursorSet::CursorSet(const std::string& fileName, const Config* config) {
    XmlDoc doc(fileName, true, config);
    if (!doc.IsLoaded())
        return;
    for (const XmlNode& element : doc.ElementsByTagName("cursor")) {
        auto bitmap = std::make_unique<Bitmap>(XmlDoc::Attribute(element, "dib"), config);
        // One bad picture drops only its own entry; loaded_ still becomes true, even with no
        // entries left.
        if (!bitmap->IsLoaded())
            continue;
        bitmap->SetTransparentColour(0, 0, 255);
        // Hot spots are subtracted from the mouse position: kept to the file coordinate range, they cannot
        // overflow it.
        entries_.push_back({KindOf(XmlDoc::Attribute(element, "type")),
                            ClampFileCoordinate(XmlDoc::AttributeInt(element, "x")),
                            ClampFileCoordinate(XmlDoc::AttributeInt(element, "y")), std::move(bitmap)});
    }
    loaded_ = true;
}

CursorSet::~CursorSet() = default;

void CursorSet::Select(int kind) {
    if (!loaded_)
        return;
    selectedKind_ = kind;
    // Cleared first, so a kind without an entry draws nothing instead of the previous cursor. With
    // duplicate kinds the first entry wins.
    current_ = nullptr;
    for (const Entry& entry : entries_) {
        if (entry.kind == kind) {
            current_ = entry.bitmap.get();
            hotX_ = entry.hotX;
            hotY_ = entry.hotY;
            return;
        }
    }
}

void CursorSet::SetVisible(bool visible) {
    if (loaded_)
        visible_ = visible;
}

bool CursorSet::IsVisible() const {
    return loaded_ && visible_;
}

void CursorSet::Draw(Surface& surface, const Rect& clip, Point mouse) {
    if (!visible_ || !loaded_ || current_ == nullptr)
        return;
    // With mouse.x 5 and hotX_ 8 the left edge is -3; a clip starting at 0 then gives sourceX 3.
    const Rect cursor{mouse.x - hotX_, mouse.y - hotY_, mouse.x - hotX_ + current_->Width(),
                      mouse.y - hotY_ + current_->Height()};
    const Rect destination = Intersect(clip, cursor);
    if (destination.IsEmpty())
        return;
    // The part hidden beyond the clip's left or top edge is skipped in the picture, so it does not shift.
    const int sourceX = std::max(0, clip.left - cursor.left);
    const int sourceY = std::max(0, clip.top - cursor.top);
    surface.Blit(destination, current_, sourceX, sourceY, current_->TransparentIndex(), false);
}

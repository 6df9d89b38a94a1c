/*
 * Builds a barrier sprite from an XML description. Read collects the picture name, box, kind and
 * bounds, and CreateBarrier then fetches the picture, adds it to the layer and copies the values
 * over. The checks on names, document and picture come before AddImage, so a failure in them adds
 * nothing to the layer.
 */
#include "world/Barrier.h"

#include "anim/DataName.h"
#include "anim/FileValues.h"
#include "anim/Layer.h"
#include "anim/Sprite.h"
#include "graphics/Bitmap.h"
#include "resources/Config.h"
#include "resources/XmlDoc.h"
#include "ui/GameContext.h"

bool BarrierDescription::Read(const XmlDoc& document) {
    const XmlNode image = document.SelectFromDocument("boot/image");
    if (!image)
        return false;
    dib = XmlDoc::Attribute(image, "dib");
    const int32_t left = anim::ReadCoordinate(image, "x");
    const int32_t top = anim::ReadCoordinate(image, "y");
    // Rect holds edges, not a size: x 10 and w 30 give a right edge of 40.
    box = Rect{left, top, left + anim::ReadCoordinate(image, "w"), top + anim::ReadCoordinate(image, "h")};
    kind = XmlDoc::AttributeInt(image, "type");
    // A type of 0 is taken as kind 1.
    if (kind == 0)
        kind = 1;
    // Cleared so that reading into the same description again does not pile up bounds.
    bounds.clear();
    for (XmlNode bound : document.ElementsByTagName("bound")) {
        bounds.push_back(Segment{anim::ReadCoordinate(bound, "x"), anim::ReadCoordinate(bound, "y"),
                                 anim::ReadCoordinate(bound, "len")});
    }
    return true;
}

Sprite* CreateBarrier(Layer& layer, const std::string& fileName, int32_t x, int32_t y) {
    if (!anim::AcceptDataName(fileName, "barrier description"))
        return nullptr;
    const XmlDoc document(fileName, true, &layer.Context().GetConfig());
    if (!document.IsLoaded())
        return nullptr;
    BarrierDescription description;
    if (!description.Read(document))
        return nullptr;
    // This name comes from inside the description, so it is checked separately from the file name.
    if (!anim::AcceptDataName(description.dib, "bitmap"))
        return nullptr;
    Bitmap* bitmap = layer.Context().Bitmaps().Acquire(description.dib);
    if (!bitmap)
        return nullptr;
    // The position comes from the level file.
    Sprite* sprite =
        layer.AddImage(anim::ClampCoordinate(x), anim::ClampCoordinate(y), bitmap, description.kind, false);
    if (!sprite)
        return nullptr;
    sprite->SetName(fileName);
    // Without a box of its own the barrier takes the sprite's full width and height.
    const Rect box = description.HasBox() ? description.box : Rect{0, 0, sprite->Width(), sprite->Height()};
    sprite->SetBox(box);
    for (const Segment& bound : description.bounds)
        sprite->AddBound(bound.x, bound.y, bound.len);
    return sprite;
}

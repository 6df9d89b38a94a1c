#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "anim/Segment.h"
#include "platform/Geometry.h"

class Layer;
class Sprite;
class XmlDoc;

// What a barrier description file says: the picture, the box used for stacking, the kind and the bounds.
struct BarrierDescription {
    std::string dib;
    // In picture coordinates; only used when both width and height are non-zero.
    Rect box;
    int32_t kind = 1;
    std::vector<Segment> bounds;

    bool HasBox() const { return box.Width() != 0 && box.Height() != 0; }
    // False when the document has no boot/image.
    bool Read(const XmlDoc& document);
};

// Reads the description file (a data file) and adds the barrier at scene (x, y) to the front of the layer,
// named after the file. None when the file, its image element or its bitmap cannot be used.
Sprite* CreateBarrier(Layer& layer, const std::string& fileName, int32_t x, int32_t y);

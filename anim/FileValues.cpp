/*
 * Narrows 64-bit integers to a symmetric 32-bit range, so a coordinate attribute of 2000000 comes
 * back as 1048576.
 */
#include "anim/FileValues.h"

namespace anim {

int32_t ClampTo(int64_t value, int32_t limit) {
    if (value > limit)
        return limit;
    if (value < -static_cast<int64_t>(limit))
        return -limit;
    return static_cast<int32_t>(value);
}

int32_t ReadCoordinate(XmlNode node, const std::string& name) {
    return ClampCoordinate(XmlDoc::AttributeInt(node, name));
}

}  // namespace anim

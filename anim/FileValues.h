#pragma once

#include <cstdint>
#include <string>

#include "resources/XmlDoc.h"

// Numbers read from scene and description files are outside input too. Places and sizes are kept within a
// range that no level needs to leave, so that the sums and differences made of a few of them stay inside
// 32 bits whatever a damaged file says.
namespace anim {

constexpr int32_t kCoordinateLimit = 1 << 20;
// Depth percentages beyond ten times the camera's speed make no parallax.
constexpr int32_t kDepthLimit = 1000;

int32_t ClampTo(int64_t value, int32_t limit);
inline int32_t ClampCoordinate(int64_t value) {
    return ClampTo(value, kCoordinateLimit);
}
// An integer attribute that places or sizes something (XmlDoc::AttributeInt, then clamped).
int32_t ReadCoordinate(XmlNode node, const std::string& name);

}  // namespace anim

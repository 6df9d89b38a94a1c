#pragma once

#include <string>

class XmlDoc;

// Checks a level document (a scene file or a saved game) passes before anything is built from it.
namespace level {

// Far above any level the constructor makes (a few hundred objects), low enough that a level still loads
// quickly; a file with more is refused rather than freezing the game while it loads.
constexpr int kMaxObjects = 20000;

// Opponents, items and barriers: the opponent and barrier elements anywhere in the document.
int CountObjects(const XmlDoc& document);

// Empty when the document may be built into a level; otherwise why not, for standard error.
std::string Refusal(const XmlDoc& document);

// The pictures, movies and music that a level names outside the data folder are refused, with a line on
// standard error each, and their elements taken out of the document, so that a save does not write them
// again.
void DropRefusedNames(XmlDoc& document);

}  // namespace level

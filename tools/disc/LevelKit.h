#pragma once

#include <cairo.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "formats/Xml.h"
#include "tools/disc/Art.h"
#include "tools/disc/Canvas.h"
#include "tools/disc/Image.h"
#include "tools/disc/Paint.h"
#include "tools/disc/Quantizer.h"

namespace disc {

// The description files' element tree, from the XML module.
using XmlElement = xml::Element;

// Writes a description, scene or catalogue file under scr/ (sub-folders allowed).
bool WriteXml(Art& art, const std::string& name, const XmlElement& root);

// Writes raw bytes to a path of the disc relative to its root ("BMP/scene/a.anm", "WAV/x.wav").
bool WriteDiscFile(Art& art, const std::string& discPath, const std::vector<uint8_t>& bytes);

// One palette for the whole picture, so pieces cut from it match exactly at their seams.
std::optional<IndexedImage> QuantizeWhole(Art& art, const std::string& name, const RgbaImage& image,
                                          const QuantizeOptions& options);
IndexedImage Crop(const IndexedImage& image, int x, int y, int w, int h);

// A looping movie whose see-through pixels are pure blue (palette index 0), as scene movies need.
bool WriteTransparentMovie(Art& art, const std::string& name, const std::vector<RgbaImage>& frames);
// A sprite picture: its edges softened against the see-through key (SoftEdged), then quantized and written
// to BMP/<name>.
bool WriteSpritePicture(Art& art, const std::string& name, const RgbaImage& pixels,
                        const QuantizeOptions& options);

// Paints a finished canvas into another one at (x, y), scaled.
void PaintCanvasAt(cairo_t* cr, const Canvas& source, double x, double y, double scale);

// The palette index of an exact colour, or -1.
int PaletteIndexOf(const IndexedImage& image, const Rgb& colour);

}  // namespace disc

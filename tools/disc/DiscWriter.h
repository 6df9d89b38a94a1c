#pragma once

#include <string>
#include <vector>

#include "tools/disc/Canvas.h"
#include "tools/disc/Image.h"
#include "tools/disc/Quantizer.h"

namespace disc {

// Writes the disc's loose folders: pictures and movies under BMP/, scripts and XML under scr/. With a preview
// folder, every finished picture (and the first frames of movies) is also written there as PNG.
class DiscWriter {
  public:
    DiscWriter(std::string discFolder, std::string previewFolder);

    bool Prepare();
    // From now on pictures and movies go to BMP/<folder>/ (the pictures of another language) and every other
    // file is left out: its language's texts change only what is painted.
    void SetLanguageFolder(std::string folder) { languageFolder_ = std::move(folder); }
    // Removes from BMP/<folder>/ every file equal to the one at its place under BMP/, so the folder keeps
    // only the pictures the language changes; answers how many stay.
    size_t PruneLanguageFolder(const std::string& folder);
    // Quantizes the canvas and writes BMP/<name>; name uses '/' between folders.
    bool Picture(const std::string& name, const Canvas& canvas, const QuantizeOptions& options);
    bool Indexed(const std::string& name, const IndexedImage& image);
    bool Movie(const std::string& name, const std::vector<RgbaImage>& frames, const QuantizeOptions& options);
    bool ScriptFile(const std::string& name, const std::string& bytes);
    // Any file, by its path from the disc's root (for example "WAV/title.wav" or "BMP/objects/x.anm").
    bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

    const std::string& Error() const { return error_; }
    size_t FilesWritten() const { return filesWritten_; }

  private:
    void Preview(const std::string& name, const IndexedImage& image);

    std::string disc_;
    std::string preview_;
    std::string error_;
    std::string languageFolder_;
    size_t filesWritten_ = 0;
};

}  // namespace disc

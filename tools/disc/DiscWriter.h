#pragma once

#include <set>
#include <string>
#include <vector>

#include "tools/disc/ArtFolder.h"
#include "tools/disc/Canvas.h"
#include "tools/disc/Image.h"
#include "tools/disc/Quantizer.h"

namespace disc {

// Writes the disc's loose folders: pictures and movies under BMP/, scripts and XML under scr/. With a preview
// folder, every finished picture (and the first frames of movies) is also written there as PNG. With an art
// folder, a picture or movie found there is used in place of the drawn one.
class DiscWriter {
  public:
    DiscWriter(std::string discFolder, std::string previewFolder);

    bool Prepare();
    void SetArtFolder(std::string folder) { art_ = ArtFolder(std::move(folder)); }
    // From now on only these disc paths ("BMP/int/title.bmp") are written; the rest is neither quantized
    // nor written, so one picture is rebuilt quickly.
    void SetOnly(std::set<std::string> paths) { only_ = std::move(paths); }
    bool PicturesOnly() const { return !only_.empty(); }
    // The paths given to SetOnly that no picture or movie was written to (a misspelt name, say).
    std::vector<std::string> NamedButNotWritten() const;
    // Whether a file at this path from the disc's root would be written.
    bool Wants(const std::string& path) const { return !Target(path).empty(); }
    // The art folder's frames for the movie BMP/<name> in replacement, left empty when it has none; false
    // with Error() set when its strip cannot be used. With a preview folder, the drawn frames go there as a
    // strip.
    bool ReplacedFrames(const std::string& name, const std::vector<RgbaImage>& drawn,
                        std::vector<RgbaImage>& replacement);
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
    // A script file written before, read back (for files built from other files).
    bool ReadScript(const std::string& name, std::string& bytes) const;

    const std::string& Error() const { return error_; }
    size_t FilesWritten() const { return filesWritten_; }

  private:
    void Preview(const std::string& name, const IndexedImage& image);
    // Where a file goes under the disc's root; empty when it is left out.
    std::string Target(const std::string& path) const;
    // The name the art folder knows the picture BMP/<name> by (its language folder first); empty when left
    // out.
    std::string ArtName(const std::string& name) const;
    bool Quantized(const std::string& name, const RgbaImage& image, const QuantizeOptions& options);

    std::string disc_;
    std::string preview_;
    std::string error_;
    std::string languageFolder_;
    ArtFolder art_{""};
    std::set<std::string> only_;
    std::set<std::string> writtenOnly_;
    size_t filesWritten_ = 0;
};

}  // namespace disc

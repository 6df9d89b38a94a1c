/*
 * Turns drawn pictures, movies and scripts into files under a disc folder. Pictures first pass
 * through the art folder, which may supply a replacement, then through the quantizer, and end in
 * WriteFile, as movies and scripts do. Target sits beneath that path: it redirects a picture into
 * a language folder or leaves a file out, and a file left out counts as success. The language
 * folder and the set of wanted paths therefore have to be set before the calls they should affect.
 * Failing steps return false and leave their message in error_.
 */
#include "tools/disc/DiscWriter.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "formats/Anm.h"
#include "tools/disc/BmpWriter.h"

namespace disc {
namespace {

// Turns "objects/x.anm" into "objects_x.anm", so previews of nested names all land directly in the
// preview folder and need no subfolders there.
std::string Flattened(std::string name) {
    for (char& c : name) {
        if (c == '/') {
            c = '_';
        }
    }
    return name;
}

}  // namespace

DiscWriter::DiscWriter(std::string discFolder, std::string previewFolder)
    : disc_(std::move(discFolder)), preview_(std::move(previewFolder)) {}

bool DiscWriter::Prepare() {
    std::error_code ec;
    // Folders that already exist are no error for create_directories, so a disc folder can be
    // prepared again over earlier output.
    for (const char* folder : {"BMP/int", "scr", "WAV"}) {
        std::filesystem::create_directories(std::filesystem::path(disc_) / folder, ec);
        if (ec) {
            error_ = "cannot create " + disc_ + "/" + folder;
            return false;
        }
    }
    if (!preview_.empty()) {
        std::filesystem::create_directories(preview_, ec);
    }
    return true;
}

// With language folder "de", "BMP/int/title.bmp" becomes "BMP/de/int/title.bmp", while "scr/a.xml"
// gives an empty string.
std::string DiscWriter::Target(const std::string& path) const {
    std::string target = path;
    if (!languageFolder_.empty()) {
        if (target.rfind("BMP/", 0) != 0)
            return "";
        target = "BMP/" + languageFolder_ + "/" + target.substr(4);
    }
    // The wanted paths are compared after the redirect, so with a language folder set they must
    // name it too, as in "BMP/de/int/title.bmp".
    if (!only_.empty() && only_.count(target) == 0)
        return "";
    return target;
}

std::vector<std::string> DiscWriter::NamedButNotWritten() const {
    std::vector<std::string> missing;
    for (const std::string& path : only_) {
        if (writtenOnly_.count(path) == 0)
            missing.push_back(path);
    }
    return missing;
}

// Drops the leading "BMP/" again but keeps the language folder, so "int/title.bmp" is looked up as
// "de/int/title.bmp" when that folder is "de".
std::string DiscWriter::ArtName(const std::string& name) const {
    const std::string target = Target("BMP/" + name);
    return target.empty() ? "" : target.substr(4);
}

bool DiscWriter::WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    const std::string target = Target(path);
    // A file left out is neither counted nor recorded, yet callers carry on as if it had been
    // written.
    if (target.empty())
        return true;
    std::filesystem::path full = std::filesystem::path(disc_) / target;
    std::error_code ec;
    // Names may lie deeper than the folders made by Prepare, so the parents are created for each
    // file.
    std::filesystem::create_directories(full.parent_path(), ec);
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Catches a failed open as well as a failed write, since both leave the stream in a failed
    // state.
    if (!out) {
        error_ = "cannot write " + full.string();
        return false;
    }
    ++filesWritten_;
    // Stores the redirected path, the same form only_ holds, so that NamedButNotWritten can
    // compare the two sets directly.
    if (!only_.empty())
        writtenOnly_.insert(target);
    return true;
}

void DiscWriter::Preview(const std::string& name, const IndexedImage& image) {
    if (!preview_.empty()) {
        SavePreviewPng(image, (std::filesystem::path(preview_) / (Flattened(name) + ".png")).string());
    }
}

bool DiscWriter::Picture(const std::string& name, const Canvas& canvas, const QuantizeOptions& options) {
    // Asked before any work, because rendering and quantizing cost far more than the path check;
    // WriteFile would drop the file anyway.
    if (!Wants("BMP/" + name))
        return true;
    RgbaImage image = canvas.ToRgba();
    // The drawn image is handed over to be replaced in place, so the next step quantizes whichever
    // picture is in it, with the caller's options.
    const ArtFolder::Found found = art_.Picture(ArtName(name), image);
    if (!found.error.empty()) {
        error_ = found.error;
        return false;
    }
    return Quantized(name, image, options);
}

bool DiscWriter::Quantized(const std::string& name, const RgbaImage& image, const QuantizeOptions& options) {
    Quantizer quantizer(options);
    std::optional<IndexedImage> indexed = quantizer.Quantize(image);
    if (!indexed) {
        error_ = name + ": " + quantizer.Error();
        return false;
    }
    Preview(name, *indexed);
    return WriteFile("BMP/" + name, WriteBmp(*indexed));
}

bool DiscWriter::Indexed(const std::string& name, const IndexedImage& image) {
    if (!Wants("BMP/" + name))
        return true;
    // A piece cut from a bigger picture: a replacement gets a palette of its own.
    RgbaImage replacement{image.width, image.height, {}};
    const ArtFolder::Found found = art_.Picture(ArtName(name), replacement);
    if (!found.error.empty()) {
        error_ = found.error;
        return false;
    }
    if (found.replaced)
        return Quantized(name, replacement, QuantizeOptions{});
    // Without a replacement the image keeps its palette and indices untouched, with no second
    // quantizing.
    Preview(name, image);
    return WriteFile("BMP/" + name, WriteBmp(image));
}

bool DiscWriter::ReplacedFrames(const std::string& name, const std::vector<RgbaImage>& drawn,
                                std::vector<RgbaImage>& replacement) {
    if (!preview_.empty())
        SaveStrip(drawn, (std::filesystem::path(preview_) / (Flattened(name) + ".strip.png")).string());
    const ArtFolder::Found found = art_.Frames(ArtName(name), drawn, replacement);
    if (!found.error.empty()) {
        error_ = found.error;
        return false;
    }
    return true;
}

bool DiscWriter::Movie(const std::string& name, const std::vector<RgbaImage>& drawn,
                       const QuantizeOptions& options) {
    if (!Wants("BMP/" + name))
        return true;
    std::vector<RgbaImage> replacement;
    if (!ReplacedFrames(name, drawn, replacement))
        return false;
    Quantizer quantizer(options);
    // An empty replacement means the art folder has no frames for this movie, so the drawn ones
    // are used. All frames are quantized in one call.
    auto indexed = quantizer.QuantizeFrames(replacement.empty() ? drawn : replacement);
    if (!indexed) {
        error_ = name + ": " + quantizer.Error();
        return false;
    }
    anm::Palette palette{};
    for (size_t i = 0; i < palette.size(); ++i) {
        // The encoder takes a single palette for the whole movie, so the first frame's palette has
        // to serve the indices of every later frame.
        const Rgb& c = indexed->front().palette[i];
        palette[i] = {c.red, c.green, c.blue};
    }
    anm::AnmEncoder encoder(indexed->front().width, indexed->front().height, palette);
    for (size_t f = 0; f < indexed->size(); ++f) {
        if (!encoder.AddFrame((*indexed)[f].pixels)) {
            error_ = name + ": " + encoder.Error();
            return false;
        }
        // Previews every twelfth frame and the last: a movie of 30 frames gives 0, 12, 24 and 29.
        if (f % 12 == 0 || f + 1 == indexed->size()) {
            Preview(name + "_" + std::to_string(f), (*indexed)[f]);
        }
    }
    return WriteFile("BMP/" + name, encoder.Finish());
}

namespace {

bool SameBytes(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ec;
    // Comparing sizes first spares reading files that differ in length. A file missing on either
    // side also ends here as "not the same", so a picture found only in the language folder is
    // kept.
    if (std::filesystem::file_size(a, ec) != std::filesystem::file_size(b, ec) || ec)
        return false;
    std::ifstream left(a, std::ios::binary);
    std::ifstream right(b, std::ios::binary);
    return std::equal(std::istreambuf_iterator<char>(left), std::istreambuf_iterator<char>(),
                      std::istreambuf_iterator<char>(right), std::istreambuf_iterator<char>());
}

}  // namespace

size_t DiscWriter::PruneLanguageFolder(const std::string& folder) {
    const std::filesystem::path bmp = std::filesystem::path(disc_) / "BMP";
    const std::filesystem::path language = bmp / folder;
    std::error_code ec;
    // The files are listed before any is removed, so that the directory walk doesn't run over a
    // folder that is changing.
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(language, ec)) {
        if (entry.is_regular_file())
            files.push_back(entry.path());
    }
    size_t kept = 0;
    for (const auto& file : files) {
        // The path relative to the language folder finds the counterpart: BMP/de/int/a.bmp is
        // compared with BMP/int/a.bmp.
        if (SameBytes(file, bmp / std::filesystem::relative(file, language, ec)))
            std::filesystem::remove(file, ec);
        else
            ++kept;
    }
    // Folders left empty go too.
    for (bool removed = true; removed;) {
        removed = false;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(language, ec)) {
            if (entry.is_directory() && std::filesystem::is_empty(entry.path(), ec)) {
                std::filesystem::remove(entry.path(), ec);
                removed = true;
                break;
            }
        }
    }
    return kept;
}

// Reads straight from scr/ without asking Target, so scripts from an earlier run can be read even
// while the current settings leave scripts out. On failure bytes is unchanged.
bool DiscWriter::ReadScript(const std::string& name, std::string& bytes) const {
    std::ifstream in(std::filesystem::path(disc_) / "scr" / name, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Goes through WriteFile and its filter: with a language folder set, nothing is written and the
// answer is still true.
bool DiscWriter::ScriptFile(const std::string& name, const std::string& bytes) {
    return WriteFile("scr/" + name, std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

}  // namespace disc

/*
 * Reads the drawn disc back from its folder so that tests can look at descriptions, pictures and
 * movies directly. Paths are resolved under DiscFolder, with XML below scr/ and images below BMP/.
 * Pictures and movies go from raw bytes through the format modules to a stored block, which
 * FillFromStored turns into a palette and top-down pixels. Problems with the data show up as empty
 * results or an unset ok flag, so callers have to check those before using what they get.
 */
#include "levelart/LevelDisc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "formats/Anm.h"
#include "formats/Bmp.h"
#include "formats/LittleEndian.h"

namespace levelart {

// The disc as the build draws and packs it (the test target depends on it), so the tests see what ships.
const std::filesystem::path& DiscFolder() {
    // The path is set once, but the check below runs on every call, so each test that touches an
    // undrawn disc reports it.
    static const std::filesystem::path folder = BW_DISC_DIR;
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "scr" / "scene" / "Scenes.xml"))
        << "the data disc has not been drawn into " << folder;
    return folder;
}

std::vector<uint8_t> ReadDiscFile(const std::string& discPath) {
    std::ifstream in(DiscFolder() / discPath, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool DiscFileExists(const std::string& discPath) {
    return std::filesystem::is_regular_file(DiscFolder() / discPath);
}

pugi::xml_document LoadXml(const std::string& name) {
    pugi::xml_document document;
    // A failed parse can leave part of the tree behind; the reset drops it, so callers see either
    // the whole document or none.
    if (!document.load_file((DiscFolder() / "scr" / name).c_str())) {
        document.reset();
    }
    return document;
}

bool Picture::IsClear(int x, int y) const {
    const uint8_t* c = palette[At(x, y)];
    return c[0] == 0 && c[1] == 0 && c[2] == 255;
}

namespace {

// The palette and top-down rows of a picture kept in the form the BMP module stores it.
void FillFromStored(const std::vector<uint8_t>& block, Picture& picture) {
    // The block opens with the size of its own header, and the palette follows directly after that
    // header.
    const uint32_t paletteAt = le::U32(block.data());
    const size_t colours = le::U32(block.data() + bmp::kColoursUsedAt);
    // The palette holds 256 entries, so further ones are not copied, yet the row address below
    // still steps over all of them.
    for (size_t i = 0; i < colours && i < 256; ++i) {
        // Palette entries are stored as blue, green, red and a spare byte. Reading at 2 - c turns
        // them round: c 0 takes byte 2, the red.
        for (int c = 0; c < 3; ++c)
            picture.palette[i][c] = block[paletteAt + 4 * i + 2 - static_cast<size_t>(c)];
    }
    const size_t stride = static_cast<size_t>(bmp::Stride(static_cast<uint64_t>(picture.width)));
    const uint8_t* rows = block.data() + paletteAt + 4 * colours;
    picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height);
    // Rows are stored bottom-up: in a picture 3 high, row 0 comes from stored row 2. Only width
    // bytes are copied, which leaves out any padding in the stride.
    for (int y = 0; y < picture.height; ++y) {
        const uint8_t* row = rows + stride * static_cast<size_t>(picture.height - 1 - y);
        std::copy(row, row + picture.width, picture.pixels.begin() + static_cast<size_t>(y) * picture.width);
    }
}

}  // namespace

Picture LoadPicture(const std::string& name) {
    Picture picture;
    const bmp::Stored stored = bmp::ReadFile(ReadDiscFile("BMP/" + name));
    if (!stored.Ok())
        return picture;
    picture.width = le::I32(stored.block.data() + bmp::kWidthAt);
    picture.height = le::I32(stored.block.data() + bmp::kHeightAt);
    FillFromStored(stored.block, picture);
    picture.ok = true;
    return picture;
}

MovieHead LoadMovie(const std::string& name) {
    MovieHead movie;
    const std::vector<uint8_t> bytes = ReadDiscFile("BMP/" + name);
    if (bytes.size() < static_cast<size_t>(anm::kHeaderBytes))
        return movie;
    const anm::Header header = anm::ReadHeader(bytes.data());
    if (!anm::HeaderFits(header, bytes.size()) || header.frameCount < 1)
        return movie;
    // The picture with an empty pixel area, which the first frame's code then paints.
    std::vector<uint8_t> block(bytes.begin() + anm::kHeaderBytes,
                               bytes.begin() + anm::kHeaderBytes + header.pictureHeaderBytes);
    if (!anm::PictureMatchesPixelArea(block.data(), header.pixelBytes))
        return movie;
    // Every pixel starts as kUnchanged, so whatever the first frame does not paint can be found at
    // the end.
    block.resize(block.size() + header.pixelBytes, anm::kUnchanged);
    const bmp::Stored stored = bmp::ReadInfoAndPixels(std::move(block));
    if (!stored.Ok())
        return movie;
    std::vector<uint8_t> area = stored.block;
    uint8_t* pixels = area.data() + area.size() - header.pixelBytes;
    const uint8_t* entry = bytes.data() + header.frameTableOffset;
    const uint64_t offset = le::U32(entry), length = le::U32(entry + 4);
    // The offset is tested first so that the subtraction cannot go below zero. With 1000 data
    // bytes, offset 900 allows a length of up to 100.
    if (offset > header.frameDataBytes || length > header.frameDataBytes - offset)
        return movie;
    anm::ApplyFrameCode(bytes.data() + header.frameDataOffset + offset, static_cast<size_t>(length), pixels,
                        header.pixelBytes);
    // Set only after all checks have passed, so a movie that was turned down keeps a frame count
    // of 0.
    movie.frameCount = header.frameCount;
    Picture& p = movie.first;
    p.width = le::I32(area.data() + bmp::kWidthAt);
    p.height = le::I32(area.data() + bmp::kHeightAt);
    FillFromStored(area, p);
    // The first frame paints every pixel, and no pixel uses the "unchanged" index.
    p.ok = std::find(pixels, pixels + header.pixelBytes, anm::kUnchanged) == pixels + header.pixelBytes;
    return movie;
}

// The nodes are handles into the document, so it must stay alive as long as they are used.
std::vector<pugi::xml_node> Elements(const pugi::xml_document& document, const char* element) {
    std::vector<pugi::xml_node> found;
    for (const pugi::xpath_node& node : document.select_nodes((std::string("//") + element).c_str())) {
        found.push_back(node.node());
    }
    return found;
}

}  // namespace levelart

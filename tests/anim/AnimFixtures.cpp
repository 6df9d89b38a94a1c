/*
 * Builds the small files the animation tests read and owns the context made over them. Bitmaps and
 * movies queue in memory until Open writes them into bmp.lib and makes the TestContext on the
 * fixture's own backend. XML goes to disk at once, so descriptions can still be added after Open.
 */
#include "anim/AnimFixtures.h"

#include <cstdio>
#include <cstdlib>

#include "formats/Anm.h"

namespace fixtures {

namespace {

// Every stored pixel (padding included) as a fill token of one pixel.
std::vector<uint8_t> FrameCode(const std::vector<uint8_t>& stored) {
    // Equal neighbours are not merged into runs, so a 4x2 frame's 8 stored bytes become 24 bytes
    // of code.
    std::vector<uint8_t> code;
    for (uint8_t pixel : stored) {
        code.push_back(1);
        code.push_back(0);
        code.push_back(pixel);
    }
    return code;
}

}  // namespace

std::vector<std::string> Filled(int width, int height, char index) {
    return std::vector<std::string>(height, std::string(width, index));
}

std::vector<uint8_t> MovieFile(const std::vector<std::vector<std::string>>& frames) {
    // There must be at least one frame: the first supplies the header, palette and pixel size for
    // the whole movie.
    testpic::BmpSpec spec = testpic::Picture(frames.front());
    const std::vector<uint8_t> picture = testpic::InfoAndPixels(spec);
    // A 40-byte info header and 256 palette entries of four bytes: 1064 bytes before the pixels.
    const size_t headerBytes = 40 + 4 * 256;
    const size_t pixelBytes = picture.size() - headerBytes;

    std::vector<std::vector<uint8_t>> codes;
    for (const auto& rows : frames) {
        spec.rows = rows;
        const std::vector<uint8_t> whole = testpic::InfoAndPixels(spec);
        codes.push_back(
            FrameCode(std::vector<uint8_t>(whole.begin() + static_cast<long>(headerBytes), whole.end())));
    }
    return anm::Assemble(
        std::vector<uint8_t>(picture.begin(), picture.begin() + static_cast<long>(headerBytes)),
        static_cast<uint32_t>(pixelBytes), codes);
}

DataDisc::DataDisc() {
    dir_.Write("cci.ini", std::string("[Param]\nMoot=*\n"));
}

DataDisc::~DataDisc() = default;

TestContext& DataDisc::Opened() {
    // The getters hand out references, which cannot be null, so early use stops here with a
    // message.
    if (!shared_) {
        std::fputs("the test's data disc was used before Open\n", stderr);
        std::abort();
    }
    return *shared_;
}

void DataDisc::AddBitmap(const std::string& name, const std::vector<std::string>& rows) {
    entries_.push_back({name, testpic::BmpFile(testpic::Picture(rows))});
}

void DataDisc::AddMovie(const std::string& name, const std::vector<std::vector<std::string>>& frames) {
    entries_.push_back({name, MovieFile(frames)});
}

void DataDisc::AddXml(const std::string& name, const std::string& text) {
    dir_.Write("scr/" + name, text);
}

bool DataDisc::Open() {
    if (!WriteLibArchive(dir_.File("bmp.lib"), entries_))
        return false;
    shared_ = std::make_unique<TestContext>(backend);
    return !shared_->config.Cancelled();
}

Screen::Screen() : display(backend), surface(display, 800, 600) {
    surface.Fill(Rect{0, 0, 800, 600}, 0);
}

}  // namespace fixtures

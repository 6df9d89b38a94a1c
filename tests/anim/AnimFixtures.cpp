#include "anim/AnimFixtures.h"

#include <cstdio>
#include <cstdlib>

#include "graphics/AnmFormat.h"

namespace fixtures {

namespace {

void Put32At(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

void Put16At(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    out[at] = static_cast<uint8_t>(v);
    out[at + 1] = static_cast<uint8_t>(v >> 8);
}

// Every stored pixel (padding included) as a fill token of one pixel.
std::vector<uint8_t> FrameCode(const std::vector<uint8_t>& stored) {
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
    testpic::BmpSpec spec = testpic::Picture(frames.front());
    const std::vector<uint8_t> picture = testpic::InfoAndPixels(spec);
    const size_t headerBytes = 40 + 4 * 256;
    const size_t pixelBytes = picture.size() - headerBytes;

    std::vector<uint8_t> table;
    std::vector<uint8_t> data;
    for (const auto& rows : frames) {
        spec.rows = rows;
        const std::vector<uint8_t> whole = testpic::InfoAndPixels(spec);
        const std::vector<uint8_t> code =
            FrameCode(std::vector<uint8_t>(whole.begin() + static_cast<long>(headerBytes), whole.end()));
        std::vector<uint8_t> entry(anm::kFrameEntryBytes, 0);
        Put32At(entry, 0, static_cast<uint32_t>(data.size()));
        Put32At(entry, 4, static_cast<uint32_t>(code.size()));
        table.insert(table.end(), entry.begin(), entry.end());
        data.insert(data.end(), code.begin(), code.end());
    }

    std::vector<uint8_t> out(anm::kHeaderBytes, 0);
    const size_t tableOffset = anm::kHeaderBytes + headerBytes;
    const size_t dataOffset = tableOffset + table.size();
    Put32At(out, anm::kPixelBytesOffset, static_cast<uint32_t>(pixelBytes));
    Put16At(out, anm::kFrameCountOffset, static_cast<uint32_t>(frames.size()));
    Put16At(out, anm::kPictureHeaderBytesOffset, static_cast<uint32_t>(headerBytes));
    Put32At(out, anm::kFrameDataOffsetOffset, static_cast<uint32_t>(dataOffset));
    Put32At(out, anm::kFrameDataBytesOffset, static_cast<uint32_t>(data.size()));
    Put32At(out, anm::kFrameTableOffsetOffset, static_cast<uint32_t>(tableOffset));
    out.insert(out.end(), picture.begin(), picture.begin() + static_cast<long>(headerBytes));
    out.insert(out.end(), table.begin(), table.end());
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

DataDisc::DataDisc() {
    dir_.Write("cci.ini", std::string("[Param]\nMoot=*\n"));
}

DataDisc::~DataDisc() = default;

TestContext& DataDisc::Opened() {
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

#include "graphics/AnmMovie.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "formats/Anm.h"
#include "formats/LibArchive.h"
#include "formats/LittleEndian.h"
#include "graphics/Bitmap.h"
#include "platform/Files.h"
#include "resources/Config.h"

namespace {

// Decoded frames, made by whichever movie of the name needed them first; null until then.
using DecodedFrames = std::vector<std::unique_ptr<Bitmap>>;

struct FrameDataEntry {
    std::string name;
    std::shared_ptr<const std::vector<uint8_t>> data;
    int users;
    DecodedFrames plain;
    DecodedFrames keyed;
};

size_t& SharedBytes() {
    static size_t bytes = 0;
    return bytes;
}

// A decoded frame costs its 8-bit pixels and about four times as much again in screen pictures.
size_t CostOf(const Bitmap& frame) {
    return static_cast<size_t>(frame.Stride()) * frame.Height() * 5;
}

void ForgetFrames(DecodedFrames& frames) {
    for (auto& frame : frames) {
        if (frame)
            SharedBytes() -= CostOf(*frame);
    }
    frames.clear();
}

// Frame data of every movie alive, by exact name.
std::vector<FrameDataEntry>& FrameDataCache() {
    static std::vector<FrameDataEntry> cache;
    return cache;
}

FrameDataEntry* FindFrameData(const std::string& name) {
    for (FrameDataEntry& entry : FrameDataCache()) {
        if (entry.name == name)
            return &entry;
    }
    return nullptr;
}

void ReleaseFrameData(const std::string& name) {
    auto& cache = FrameDataCache();
    auto it =
        std::find_if(cache.begin(), cache.end(), [&](const FrameDataEntry& e) { return e.name == name; });
    if (it != cache.end() && --it->users <= 0) {
        ForgetFrames(it->plain);
        ForgetFrames(it->keyed);
        cache.erase(it);
    }
}

// The movie's bytes: a window of an open file (the whole loose file, or one entry of bmp.lib). Every read is
// checked against the window, so offsets in the movie cannot reach outside it.
class MovieBytes {
  public:
    MovieBytes(platform::File& file, int64_t start, int64_t size) : file_(file), start_(start), size_(size) {}

    uint64_t Size() const { return static_cast<uint64_t>(size_); }
    bool Contains(uint64_t offset, uint64_t bytes) const {
        return offset <= Size() && bytes <= Size() - offset;
    }
    bool Read(uint64_t offset, uint64_t bytes, uint8_t* out) {
        if (!Contains(offset, bytes))
            return false;
        const int64_t position = start_ + static_cast<int64_t>(offset);
        if (file_.Seek(position) != position)
            return false;
        return file_.Read(out, static_cast<size_t>(bytes)) == bytes;
    }

  private:
    platform::File& file_;
    int64_t start_;
    int64_t size_;
};

}  // namespace

AnmMovie::AnmMovie(const std::string& name, bool transparent, const Config* config)
    : name_(name), bitmap_(std::make_unique<Bitmap>()), transparent_(transparent) {
    std::optional<platform::File> looseFile;
    platform::File* file = nullptr;
    int64_t start = 0;
    int64_t size = 0;
    LibArchive* archive = config != nullptr ? config->BmpArchive() : nullptr;
    const std::string fileName = config != nullptr ? config->PictureName(name) : name;
    if (archive != nullptr && archive->IsOk()) {
        const int index = archive->Find(fileName);
        if (index < 0 || !archive->IsIntact(index))
            return;
        start = archive->OffsetOf(index);
        size = archive->SizeOf(index);
        file = &archive->File();
    } else {
        looseFile = platform::File::OpenRead(config != nullptr ? config->BmpFolder() + fileName : fileName);
        if (!looseFile->IsOpen())
            return;
        size = looseFile->Length();
        file = &*looseFile;
    }
    if (start < 0 || size < 0)
        return;
    MovieBytes movie(*file, start, size);

    uint8_t headerBytes[anm::kHeaderBytes];
    if (!movie.Read(0, sizeof headerBytes, headerBytes))
        return;
    const anm::Header header = anm::ReadHeader(headerBytes);
    if (!anm::HeaderFits(header, movie.Size()))
        return;

    std::vector<uint8_t> picture(header.pictureHeaderBytes);
    if (!movie.Read(anm::kHeaderBytes, picture.size(), picture.data()))
        return;
    if (!anm::PictureMatchesPixelArea(picture.data(), header.pixelBytes))
        return;
    // The pixel area follows the header in the same block; the first decode clears it.
    const std::vector<uint8_t> pictureHeader = picture;
    picture.resize(picture.size() + header.pixelBytes, 0);
    Bitmap image;
    if (!image.SetImage(std::move(picture)))
        return;
    if (static_cast<uint64_t>(image.Stride()) * image.Height() != header.pixelBytes)
        return;

    std::vector<uint8_t> table(size_t{anm::kFrameEntryBytes} * header.frameCount);
    if (!movie.Read(header.frameTableOffset, table.size(), table.data()))
        return;

    if (FrameDataEntry* shared = FindFrameData(name)) {
        ++shared->users;
        frameData_ = shared->data;
    } else {
        auto data = std::make_shared<std::vector<uint8_t>>(header.frameDataBytes);
        if (!movie.Read(header.frameDataOffset, data->size(), data->data()))
            return;
        FrameDataCache().push_back({name, data, 1, {}, {}});
        frameData_ = std::move(data);
    }

    frameTable_ = std::move(table);
    frameCount_ = header.frameCount;
    pixelBytes_ = header.pixelBytes;
    pictureHeader_ = pictureHeader;
    loaded_ = true;
}

size_t AnmMovie::SharedFrameBytes() {
    return SharedBytes();
}

AnmMovie::~AnmMovie() {
    if (frameData_)
        ReleaseFrameData(name_);
}

void AnmMovie::SetFrame(int n) {
    requestedFrame_ = std::max(1, std::min(n, frameCount_));
}

Bitmap* AnmMovie::GetBitmap() {
    if (!loaded_)
        return bitmap_.get();
    if (requestedFrame_ == 0)
        requestedFrame_ = 1;
    if (requestedFrame_ == shownFrame_)
        return shown_;
    shown_ = FrameFor(requestedFrame_);
    shownFrame_ = requestedFrame_;
    return shown_;
}

Bitmap* AnmMovie::FrameFor(int requested) {
    FrameDataEntry* shared = FindFrameData(name_);
    // A movie without frames shows its cleared picture.
    if (shared == nullptr || requested > frameCount_)
        return DecodeOwn();
    DecodedFrames& frames = transparent_ ? shared->keyed : shared->plain;
    // Another movie of the name may show one of these frames, and a file changed on disk may give this one
    // fewer: the list only grows.
    if (frames.size() < static_cast<size_t>(frameCount_))
        frames.resize(static_cast<size_t>(frameCount_));
    std::unique_ptr<Bitmap>& frame = frames[static_cast<size_t>(requested - 1)];
    if (frame)
        return frame.get();
    Bitmap* decoded = DecodeOwn();
    if (SharedBytes() + CostOf(*decoded) > kSharedFrameBudget)
        return decoded;
    frame = std::make_unique<Bitmap>(*decoded);
    SharedBytes() += CostOf(*frame);
    return frame.get();
}

// Rebuilds the requested frame in this movie's own picture, from the frame it shows if that comes before.
Bitmap* AnmMovie::DecodeOwn() {
    if (!bitmap_->IsLoaded()) {
        std::vector<uint8_t> block = pictureHeader_;
        block.resize(block.size() + pixelBytes_, 0);
        bitmap_->SetImage(std::move(block));
        if (transparent_)
            bitmap_->SetTransparentColour(0, 0, 255);
        decodedFrame_ = -1;
    }
    if (requestedFrame_ == decodedFrame_)
        return bitmap_.get();

    uint8_t* pixels = bitmap_->MutablePixels();
    const size_t pixelBytes = static_cast<size_t>(bitmap_->Stride()) * bitmap_->Height();
    int first = 1;
    if (decodedFrame_ != -1 && requestedFrame_ > decodedFrame_) {
        first = decodedFrame_ + 1;
    } else {
        // Frames are changes against their predecessor: a replay starts from a cleared picture.
        std::memset(pixels, 0, pixelBytes);
    }
    for (int frame = first; frame <= requestedFrame_ && frame <= frameCount_; ++frame) {
        const uint8_t* entry = frameTable_.data() + static_cast<size_t>(frame - 1) * anm::kFrameEntryBytes;
        const uint64_t offset = le::U32(entry);
        const uint64_t length = le::U32(entry + 4);
        // A frame whose code lies outside the frame data is skipped.
        if (offset > frameData_->size() || length > frameData_->size() - offset)
            continue;
        anm::ApplyFrameCode(frameData_->data() + offset, static_cast<size_t>(length), pixels, pixelBytes);
    }
    decodedFrame_ = requestedFrame_;
    return bitmap_.get();
}

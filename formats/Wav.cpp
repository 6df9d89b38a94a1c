/*
 * Checks a .wav file and serves byte ranges of its samples, and separately builds such files in
 * memory. The WavFile constructor runs Parse, which walks the chunks to the format and then the
 * data, and keeps where the samples start and how many bytes are present; ReadAt works from those
 * numbers. The functions in wav go the other way: format and data chunks are made first, and Riff
 * joins them with sizes and padding.
 */
#include "formats/Wav.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "formats/LittleEndian.h"

namespace {

constexpr uint16_t kPcm = 1;
constexpr uint32_t kChunkHeader = 8;
constexpr uint32_t kMinFormatSize = 16;
constexpr uint32_t kLowestRate = 1000;
constexpr uint32_t kHighestRate = 192000;

// Where a chunk lies in an open file. Inside namespace wav the name Chunk means the other type,
// which carries its payload.
struct Chunk {
    char id[4];
    uint32_t size = 0;
    int64_t dataOffset = 0;
};

// Leaves the file at the first byte after the header, which Parse relies on to read the form name.
// The chunk's size is returned unchecked and may reach past end.
std::optional<Chunk> ReadChunkHeader(platform::File& file, int64_t at, int64_t end) {
    if (at + kChunkHeader > end || file.Seek(at) != at)
        return std::nullopt;
    uint8_t header[kChunkHeader];
    if (file.Read(header, kChunkHeader) != kChunkHeader)
        return std::nullopt;
    Chunk chunk;
    std::memcpy(chunk.id, header, 4);
    chunk.size = le::U32(header + 4);
    chunk.dataOffset = at + kChunkHeader;
    return chunk;
}

// Walks the chunks from 'at' (chunks are padded to even sizes) to the first one named id.
std::optional<Chunk> FindChunk(platform::File& file, int64_t at, int64_t end, const char* id) {
    while (auto chunk = ReadChunkHeader(file, at, end)) {
        if (std::memcmp(chunk->id, id, 4) == 0)
            return chunk;
        // For a chunk at 12 with size 5 the data is at 20 and the next header at 20 + 5 + 1 = 26.
        // Each pass moves on by at least 8 bytes, so the walk ends even on zero sizes.
        at = chunk->dataOffset + chunk->size + (chunk->size & 1);
    }
    return std::nullopt;
}

}  // namespace

WavFile::WavFile(const std::string& path) : file_(platform::File::OpenRead(path)) {
    ok_ = file_.IsOpen() ? Parse() : Refuse("cannot open " + path);
}

bool WavFile::Refuse(const std::string& why) {
    error_ = why;
    return false;
}

bool WavFile::Parse() {
    const int64_t fileLength = file_.Length();
    const auto riff = ReadChunkHeader(file_, 0, fileLength);
    if (!riff || std::memcmp(riff->id, "RIFF", 4) != 0 || riff->size < 4)
        return Refuse("not a RIFF file");
    char form[4];
    if (file_.Read(form, 4) != 4 || std::memcmp(form, "WAVE", 4) != 0)
        return Refuse("not a WAVE file");
    // A RIFF size beyond the file is tolerated and cut to the file; bytes after a smaller RIFF
    // size are not searched for chunks.
    const int64_t riffEnd = std::min<int64_t>(fileLength, riff->dataOffset + riff->size);
    const auto fmt = FindChunk(file_, riff->dataOffset + 4, riffEnd, "fmt ");
    if (!fmt)
        return Refuse("no \"fmt \" chunk");
    // A 16-byte format has no extra size field; the zeroed buffer then makes it 0. Of a longer
    // format only the first 18 bytes are read.
    uint8_t raw[18] = {};
    const uint32_t formatBytes = std::min<uint32_t>(fmt->size, sizeof raw);
    if (fmt->size < kMinFormatSize || file_.Seek(fmt->dataOffset) != fmt->dataOffset ||
        file_.Read(raw, formatBytes) != formatBytes)
        return Refuse("short \"fmt \" chunk");
    // The values go in by position, so their order must follow the fields of WavFormat.
    format_ = {le::U16(raw),      le::U16(raw + 2),  le::U32(raw + 4), le::U32(raw + 8),
               le::U16(raw + 12), le::U16(raw + 14), le::U16(raw + 16)};
    if (!CheckFormat())
        return false;
    const int64_t afterFormat = fmt->dataOffset + fmt->size + (fmt->size & 1);
    const auto data = FindChunk(file_, afterFormat, riffEnd, "data");
    if (!data)
        return Refuse("no \"data\" chunk after \"fmt \"");
    dataOffset_ = data->dataOffset;
    declaredDataSize_ = data->size;
    // With data at 44 in a 544-byte file, a declared size of 1000 becomes 500.
    const int64_t present = std::max<int64_t>(0, fileLength - dataOffset_);
    dataSize_ = static_cast<uint32_t>(std::min<int64_t>(data->size, present));
    return true;
}

// The mixer plays 8- and 16-bit PCM in one or two channels; anything else, or a block align that does not
// match, would make it read past its frames or divide by zero.
bool WavFile::CheckFormat() {
    if (format_.formatTag != kPcm)
        return Refuse("not PCM (format tag " + std::to_string(format_.formatTag) + ")");
    if (format_.channels < 1 || format_.channels > 2)
        return Refuse("unsupported channel count " + std::to_string(format_.channels));
    if (format_.bitsPerSample != 8 && format_.bitsPerSample != 16)
        return Refuse("unsupported sample size " + std::to_string(format_.bitsPerSample));
    if (format_.blockAlign != format_.channels * format_.bitsPerSample / 8)
        return Refuse("block align " + std::to_string(format_.blockAlign) + " does not match the format");
    if (format_.samplesPerSecond < kLowestRate || format_.samplesPerSecond > kHighestRate)
        return Refuse("unsupported sample rate " + std::to_string(format_.samplesPerSecond));
    return true;
}

int64_t WavFile::ReadAt(uint32_t position, void* destination, uint32_t count) {
    if (!ok_)
        return -1;
    // This must come before the subtraction below, which would wrap for a position past the end.
    // With 100 bytes of data, asking for 10 at 96 reads 4.
    if (position >= dataSize_)
        return 0;
    const int64_t at = dataOffset_ + position;
    if (file_.Seek(at) != at)
        return -1;
    const uint32_t wanted = std::min(dataSize_ - position, count);
    return static_cast<int64_t>(file_.Read(destination, wanted));
}

namespace wav {

uint16_t Pcm::Align() const {
    return blockAlign.value_or(static_cast<uint16_t>(channels * bits / 8));
}

Chunk FormatChunk(const Pcm& pcm) {
    Chunk chunk{"fmt ", {}, std::nullopt};
    le::Append16(chunk.payload, pcm.formatTag);
    le::Append16(chunk.payload, pcm.channels);
    le::Append32(chunk.payload, pcm.rate);
    // The byte rate follows a set blockAlign too. The defaults give 44100 * 2 = 88200.
    le::Append32(chunk.payload, pcm.rate * pcm.Align());
    le::Append16(chunk.payload, pcm.Align());
    le::Append16(chunk.payload, pcm.bits);
    return chunk;
}

Chunk DataChunk(std::vector<uint8_t> samples) {
    return Chunk{"data", std::move(samples), std::nullopt};
}

std::vector<uint8_t> Riff(const std::vector<Chunk>& chunks) {
    std::vector<uint8_t> body{'W', 'A', 'V', 'E'};
    for (const Chunk& chunk : chunks) {
        body.insert(body.end(), chunk.id.begin(), chunk.id.end());
        // A declared size changes only the number written; the bytes and padding still follow the
        // real payload.
        le::Append32(body, chunk.declaredSize.value_or(static_cast<uint32_t>(chunk.payload.size())));
        body.insert(body.end(), chunk.payload.begin(), chunk.payload.end());
        // The padding byte is left out of the chunk's own size but counted in the RIFF size.
        if (chunk.payload.size() % 2 != 0)
            body.push_back(0);
    }
    std::vector<uint8_t> file{'R', 'I', 'F', 'F'};
    le::Append32(file, static_cast<uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

std::vector<uint8_t> Write(const Pcm& pcm, const std::vector<uint8_t>& samples) {
    return Riff({FormatChunk(pcm), DataChunk(samples)});
}

std::vector<uint8_t> Header(const Pcm& pcm, uint32_t dataBytes) {
    Chunk data = DataChunk({});
    data.declaredSize = dataBytes;
    std::vector<uint8_t> header = Riff({FormatChunk(pcm), data});
    // Riff counted an empty data chunk, so its size is replaced: for 1000 bytes of samples, 44 - 8
    // + 1000 = 1036.
    le::Put32(header.data() + 4, static_cast<uint32_t>(header.size() - 8 + dataBytes));
    return header;
}

std::vector<uint8_t> HeaderFor(const platform::AudioFormat& format, uint32_t dataBytes) {
    Pcm pcm;
    pcm.channels = static_cast<uint16_t>(format.channels);
    pcm.rate = static_cast<uint32_t>(format.samplesPerSecond);
    pcm.bits = static_cast<uint16_t>(format.bitsPerSample);
    return Header(pcm, dataBytes);
}

std::vector<uint8_t> Samples16(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> bytes;
    bytes.reserve(2 * samples.size());
    // Negative samples keep their two's complement bits: -2 becomes FE FF.
    for (int16_t s : samples)
        le::Append16(bytes, static_cast<uint16_t>(s));
    return bytes;
}

}  // namespace wav

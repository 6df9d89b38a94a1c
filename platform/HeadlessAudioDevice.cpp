/*
 * Turns virtual time into mixed sound. AdvanceTo converts the clock to a frame count and has
 * MixBlock mix fixed blocks until less than one is left; each goes to the capture vector and the
 * WAV file, where these are set. WriteTo first puts down a header for zero bytes, and CloseOutput,
 * which the destructor also runs, rewrites it with the real size.
 */
#include "platform/HeadlessAudioDevice.h"

#include <algorithm>
#include <array>

#include "platform/Files.h"

namespace platform {

namespace {

constexpr int kChannels = 2;
// Keeps the count of sample bytes plus 36 within 32 bits.
constexpr uint64_t kLargestData = 0xFFFFFFFFull - 36;

}  // namespace

HeadlessAudioDevice::HeadlessAudioDevice() : mixer_(kRate) {}

HeadlessAudioDevice::~HeadlessAudioDevice() {
    CloseOutput();
}

bool HeadlessAudioDevice::WriteTo(const std::string& path, WavHeaderWriter header) {
    header_ = std::move(header);
    out_.reset(std::fopen(NativePath(path).c_str(), "wb"));
    bytesWritten_ = 0;
    writeOk_ = out_ != nullptr && WriteHeader(0);
    return writeOk_;
}

std::unique_ptr<AudioBuffer> HeadlessAudioDevice::CreateBuffer(const AudioFormat& format, uint32_t bytes) {
    return mixer_.CreateBuffer(format, bytes);
}

std::unique_ptr<AudioBuffer> HeadlessAudioDevice::CreateSharedBuffer(
    const AudioFormat& format, std::shared_ptr<const std::vector<uint8_t>> bytes) {
    return mixer_.CreateSharedBuffer(format, std::move(bytes));
}

void HeadlessAudioDevice::AdvanceTo(uint64_t milliseconds) {
    const uint64_t target = milliseconds * kRate / 1000;
    // At 16 ms the target is 705 frames: 11 blocks make 704, and the odd frame waits for a later
    // call.
    while (framesMixed_ + kBlockFrames <= target) {
        // Silence that nobody keeps is skipped, so a clock that jumps far ahead costs nothing.
        if (capture_ == nullptr && !(out_ && writeOk_) && !mixer_.AnyPlaying()) {
            framesMixed_ += (target - framesMixed_) / kBlockFrames * kBlockFrames;
            break;
        }
        MixBlock();
    }
}

void HeadlessAudioDevice::MixBlock() {
    std::array<int16_t, kBlockFrames * kChannels> block{};
    const auto signalled = mixer_.Mix(block.data(), kBlockFrames);
    framesMixed_ += kBlockFrames;
    for (const auto& sink : signalled)
        sink->WaitHandled();
    if (capture_ != nullptr)
        capture_->insert(capture_->end(), block.begin(), block.end());
    if (!out_ || !writeOk_)
        return;
    if (bytesWritten_ + sizeof block > kLargestData) {
        writeOk_ = false;
        return;
    }
    // The file holds little-endian samples, as this machine does.
    writeOk_ = std::fwrite(block.data(), sizeof block, 1, out_.get()) == 1;
    bytesWritten_ += sizeof block;
}

bool HeadlessAudioDevice::WriteHeader(uint32_t dataBytes) {
    if (!header_)
        return false;
    const std::vector<uint8_t> header = header_(AudioFormat{kChannels, kRate, 16}, dataBytes);
    // Leaves the position just after the header, where the samples begin.
    return std::fseek(out_.get(), 0, SEEK_SET) == 0 &&
           std::fwrite(header.data(), header.size(), 1, out_.get()) == 1;
}

void HeadlessAudioDevice::CloseOutput() {
    if (!out_)
        return;
    if (!WriteHeader(static_cast<uint32_t>(bytesWritten_)) || std::fflush(out_.get()) != 0)
        writeOk_ = false;
    // release() keeps the deleter from closing the file a second time; the result counts because
    // buffered data may fail to reach the file only here.
    if (std::fclose(out_.release()) != 0)
        writeOk_ = false;
}

}  // namespace platform

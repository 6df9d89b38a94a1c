/*
 * Plays one WAV through a device buffer, either sharing its complete data or streaming it through
 * a ring of segments. The constructor picks the mode, places the marks and installs the handler;
 * Play fills the buffer and starts it, and from then on passing marks lead to HandleMarks, which
 * refills segments and decides when playback is over. Play, Stop and HandleMarks take mutex_,
 * while Fill, Refill, CheckEnd and StopLocked rely on their caller holding it.
 */
#include "audio/BufferedSound.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace {

// A looping playback counts down from this many bytes instead of running for ever; at 176400 bytes
// a second that is just under three hours.
constexpr int64_t kLoopedBytes = 0x70000000;
constexpr uint32_t kSegments = 5;

// The data of whole sounds by path, kept while a Sound plays it.
std::shared_ptr<const std::vector<uint8_t>> SharedWholeData(const std::string& path, WavFile& wav) {
    static std::mutex mutex;
    static std::map<std::string, std::weak_ptr<const std::vector<uint8_t>>> cache;
    // Held through the file read as well, so two Sounds made at once from the same path cannot
    // both load it.
    const std::lock_guard lock(mutex);
    auto& entry = cache[path];
    // Cached bytes are used only if their size matches the file just opened, so a file that has
    // changed length is read anew. Sounds on the old bytes keep them through their own pointers.
    if (auto data = entry.lock(); data && data->size() == wav.DataSize())
        return data;
    auto data = std::make_shared<std::vector<uint8_t>>(wav.DataSize());
    if (wav.ReadAt(0, data->data(), wav.DataSize()) != wav.DataSize())
        return nullptr;
    entry = data;
    // Entries of data no longer played go when the next file is added.
    std::erase_if(cache, [](const auto& item) { return item.second.expired(); });
    return data;
}

}  // namespace

uint32_t BufferedSound::SegmentFor(uint32_t samplesPerSecond, uint32_t blockAlign) {
    // Whole blocks keep a frame from being split between two segments. With 11111 samples a second
    // and blocks of 4, 88888 / 5 gives 17777, which rounds up to 17780.
    const uint32_t segment = samplesPerSecond * blockAlign * 2 / kSegments;
    return (segment + blockAlign - 1) / blockAlign * blockAlign;
}

BufferedSound::BufferedSound(platform::AudioDevice& device, const std::string& path)
    : wav_(std::make_unique<WavFile>(path)) {
    if (!wav_->IsOk() || wav_->DataSize() == 0)
        return;
    // 8-bit PCM is unsigned with its rest level in the middle; 16-bit PCM is signed around zero.
    silence_ = wav_->BitsPerSample() == 8 ? 0x80 : 0x00;
    segment_ = SegmentFor(wav_->SamplesPerSecond(), wav_->BlockAlign());
    // For 22050 Hz 16-bit mono a segment is 17640 bytes and the ring 88200: data of 88200 bytes is
    // held whole, 88202 bytes are streamed.
    whole_ = kSegments * segment_ >= wav_->DataSize();
    bufferSize_ = whole_ ? wav_->DataSize() : kSegments * segment_;
    dataSize_ = wav_->DataSize();
    const platform::AudioFormat format{wav_->Format().channels, static_cast<int>(wav_->SamplesPerSecond()),
                                       static_cast<int>(wav_->BitsPerSample())};
    if (whole_) {
        // The buffer is the data itself: nothing is read again at Play.
        wholeData_ = SharedWholeData(path, *wav_);
        if (!wholeData_)
            return;
        buffer_ = device.CreateSharedBuffer(format, wholeData_);
        // Read must not be called from here on. Fill returns early for a whole sound, and its
        // marks never ask for a Refill.
        wav_.reset();
    } else {
        buffer_ = device.CreateBuffer(format, bufferSize_);
        scratch_.resize(bufferSize_);
    }
    if (!buffer_)
        return;
    SetMarks();
    events_->SetHandler([this](const SoundEvents::Taken& taken) { HandleMarks(taken); });
    ok_ = true;
}

BufferedSound::~BufferedSound() {
    // Closed first, because the handler holds a bare this. It must be done without mutex_: Close
    // waits for a running handler, and that handler may itself be waiting for mutex_.
    events_->Close();
    if (buffer_)
        Stop();
    buffer_.reset();
}

void BufferedSound::SetMarks() {
    std::vector<platform::AudioMark> marks;
    if (whole_) {
        marks.push_back({bufferSize_ - 1, SoundEvents::kEnd});
    } else {
        for (uint32_t i = 1; i < kSegments; ++i)
            marks.push_back({i * segment_, SoundEvents::kSegment});
        marks.push_back({bufferSize_ - 1, SoundEvents::kSegment});
        // The end mark goes where the last data byte falls in the ring. With segments of 17640,
        // 100000 bytes give 11800. An end on a segment boundary steps back one byte: 105840 gives
        // 17639, and 176400 wraps from 0 to 88199.
        uint32_t end = dataSize_ % bufferSize_;
        if (end % segment_ == 0)
            end = (end + bufferSize_ - 1) % bufferSize_;
        marks.push_back({end, SoundEvents::kEnd});
    }
    buffer_->SetMarks(std::move(marks), events_);
}

void BufferedSound::HandleMarks(const SoundEvents::Taken& taken) {
    const std::lock_guard lock(mutex_);
    // Marks taken just before a Stop or a new Play may have waited for the lock; their epoch no
    // longer matches.
    if (!playing_ || events_->Epoch() != taken.epoch)
        return;
    if (SoundEvents::Has(taken.bits, SoundEvents::kSegment))
        Refill();
    if (playing_ && SoundEvents::Has(taken.bits, SoundEvents::kEnd))
        CheckEnd();
}

int64_t BufferedSound::Read(uint32_t position, uint8_t* destination, uint32_t count) {
    return wav_->ReadAt(position, destination, count);
}

// Reads the buffer's worth from the start of the data; a short read is completed from the start again when
// looping, or with silence. A whole sound's buffer already holds all of its data.
void BufferedSound::Fill() {
    if (whole_) {
        readPos_ = bufferSize_;
        writePos_ = 0;
        return;
    }
    readPos_ = 0;
    writePos_ = 0;
    std::fill(scratch_.begin(), scratch_.end(), silence_);
    const int64_t got = Read(0, scratch_.data(), bufferSize_);
    if (got < 0)
        return;
    const auto bytes = static_cast<uint32_t>(got);
    readPos_ = bytes;
    if (bytes < bufferSize_) {
        // If 80000 of 88200 bytes arrive while looping, the other 8200 come from the start and the
        // next Refill reads on from 8200.
        if (loop_ && bytes < remaining_) {
            const int64_t again = Read(0, scratch_.data() + bytes, bufferSize_ - bytes);
            if (again > 0)
                readPos_ = static_cast<uint32_t>(again);
        } else if (bytes < segment_) {
            endReached_ = true;
        }
    }
    buffer_->Write(0, scratch_.data(), bufferSize_);
}

bool BufferedSound::Play(bool loop) {
    const std::lock_guard lock(mutex_);
    if (!ok_ || playing_)
        return false;
    buffer_->Stop();
    // Discarded after the buffer has stopped, so that flags raised up to then are dropped too.
    events_->Discard();
    loop_ = loop;
    endReached_ = false;
    remaining_ = loop ? kLoopedBytes : dataSize_;
    Fill();
    buffer_->SetPosition(0);
    // True for a streamed sound, whose data is longer than the ring, and for a looping whole one.
    // A whole sound played once has exactly bufferSize_ remaining and passes false.
    playing_ = buffer_->Play(remaining_ > bufferSize_);
    return playing_;
}

void BufferedSound::Refill() {
    uint8_t* segment = scratch_.data();
    std::fill_n(segment, segment_, silence_);
    if (endReached_) {
        buffer_->Write(writePos_, segment, segment_);
        return;
    }
    // The segment may be written only once the play cursor has left it.
    const uint32_t cursor = buffer_->Position();
    // The cursor leaves the last segment by wrapping to the start. For a segment at 70560 of
    // 88200, cursor 300 allows the write and 80000 does not; returning keeps writePos_, so the
    // next segment mark tries again.
    const bool lastSegment = writePos_ + segment_ == bufferSize_;
    if (!(cursor >= writePos_ + segment_ || (lastSegment && cursor <= writePos_)))
        return;
    // A failed read counts as no bytes: it ends a sound played once, and sends a looping one back
    // to the start of the data.
    const int64_t got = std::max<int64_t>(0, Read(readPos_, segment, segment_));
    remaining_ -= got;
    if (got == segment_) {
        readPos_ += static_cast<uint32_t>(got);
    } else if (!loop_) {
        endReached_ = true;
    } else {
        const int64_t again = Read(0, segment + got, segment_ - static_cast<uint32_t>(got));
        if (again > 0) {
            readPos_ = static_cast<uint32_t>(again);
            remaining_ -= again;
        }
    }
    // This ends a loop whose byte budget is used up. A sound played once normally runs out of data
    // earlier, since remaining_ still counts the bytes that Fill loaded.
    if (remaining_ <= segment_)
        endReached_ = true;
    buffer_->Write(writePos_, segment, segment_);
    writePos_ += segment_;
    if (writePos_ >= bufferSize_)
        writePos_ -= bufferSize_;
}

// A streamed sound passes its end mark on every lap of the ring, so the mark stops it only once
// endReached_ is set. For a whole sound each pass uses up one buffer of the budget.
void BufferedSound::CheckEnd() {
    if (whole_) {
        remaining_ -= bufferSize_;
        if (remaining_ <= 0)
            StopLocked();
    } else if (endReached_) {
        StopLocked();
    }
}

void BufferedSound::Stop() {
    const std::lock_guard lock(mutex_);
    StopLocked();
}

// Separate from Stop because CheckEnd gets here with mutex_ already held, and a std::mutex cannot
// be locked twice by one thread.
void BufferedSound::StopLocked() {
    playing_ = false;
    if (buffer_)
        buffer_->Stop();
    events_->Discard();
}

bool BufferedSound::IsPlaying() const {
    const std::lock_guard lock(mutex_);
    return playing_;
}

void BufferedSound::SetVolume(int volume) {
    if (buffer_)
        buffer_->SetVolume(volume);
}

void BufferedSound::SetPan(int pan) {
    if (buffer_)
        buffer_->SetPan(pan);
}

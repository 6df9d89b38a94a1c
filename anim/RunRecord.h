#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

// The bytes of what a run has changed in the actors and the World at one moment, so that the run can be
// taken back to that moment. A record is only taken back onto the very objects it was taken from: it
// holds their animations and neighbours by address.
class RunRecord {
  public:
    template <typename... Fields>
    void Put(const Fields&... fields) {
        (PutOne(fields), ...);
    }
    // Reads the fields back in the order they were put; false (and the rest left alone) past the end.
    template <typename... Fields>
    bool Take(Fields&... fields) {
        return (TakeOne(fields) && ...);
    }
    void Rewind() { read_ = 0; }
    size_t Size() const { return bytes_.size(); }
    void Clear() {
        bytes_.clear();
        read_ = 0;
    }

  private:
    template <typename T>
    void PutOne(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        const auto* from = reinterpret_cast<const uint8_t*>(&value);
        bytes_.insert(bytes_.end(), from, from + sizeof(T));
    }
    void PutOne(const std::string& text) {
        PutOne(text.size());
        bytes_.insert(bytes_.end(), text.begin(), text.end());
    }
    template <typename T>
    bool TakeOne(T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        if (bytes_.size() - read_ < sizeof(T))
            return false;
        std::memcpy(&value, bytes_.data() + read_, sizeof(T));
        read_ += sizeof(T);
        return true;
    }
    bool TakeOne(std::string& text) {
        size_t size = 0;
        if (!TakeOne(size) || bytes_.size() - read_ < size)
            return false;
        text.assign(reinterpret_cast<const char*>(bytes_.data() + read_), size);
        read_ += size;
        return true;
    }

    std::vector<uint8_t> bytes_;
    size_t read_ = 0;
};

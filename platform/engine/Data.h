/*
 * Wraps a byte vector and treats null and empty as one state: at size 0, getBytes() gives nullptr
 * and isNull() gives true.
 */
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// An owned buffer of bytes (file contents, downloaded bodies).
class Data {
public:
    Data() = default;
    Data(const unsigned char* bytes, size_t size) { copy(bytes, size); }
    explicit Data(std::vector<unsigned char> bytes) : bytes_(std::move(bytes)) {}

    static const Data Null;

    const unsigned char* getBytes() const { return bytes_.empty() ? nullptr : bytes_.data(); }
    unsigned char* getBytes() { return bytes_.empty() ? nullptr : bytes_.data(); }
    size_t getSize() const { return bytes_.size(); }
    bool isNull() const { return bytes_.empty(); }

    // Null bytes or a size of 0 empty the buffer. The source must not point into this same buffer,
    // because assign() may overwrite or free it while reading.
    void copy(const unsigned char* bytes, size_t size) {
        if (bytes && size) bytes_.assign(bytes, bytes + size);
        else bytes_.clear();
    }
    // Growing appends zero bytes and may move the storage, so fetch getBytes() again afterwards.
    void resize(size_t size) { bytes_.resize(size); }
    void clear() { bytes_.clear(); }

    const std::vector<unsigned char>& bytes() const { return bytes_; }
    std::vector<unsigned char>& bytes() { return bytes_; }
    std::string toString() const { return std::string(bytes_.begin(), bytes_.end()); }

    bool operator==(const Data& other) const { return bytes_ == other.bytes_; }
    bool operator!=(const Data& other) const { return bytes_ != other.bytes_; }

private:
    std::vector<unsigned char> bytes_;
};

}  // namespace engine

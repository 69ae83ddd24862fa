/*
 * Builds a PNG by hand from a signature and three chunks, so the header can claim a size that the
 * data does not back.
 */
#include "tests/support/PngBytes.h"

namespace testsupport {

namespace {

std::uint32_t crc32(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        crc ^= b;
        // The mask is all ones when the low bit is set and zero otherwise, so the polynomial is
        // applied without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::string bigEndian(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

std::string chunk(const std::string& type, const std::string& data) {
    const std::string body = type + data;
    // The length counts the data alone, but the CRC covers the type too: for IHDR's 13 bytes the
    // length is 13 and the CRC runs over 17.
    return bigEndian(static_cast<std::uint32_t>(data.size())) + body + bigEndian(crc32(body));
}

}  // namespace

std::string pngClaiming(std::uint32_t width, std::uint32_t height) {
    // The explicit length keeps the zero bytes, at the first of which a plain C string would end.
    const std::string header = bigEndian(width) + bigEndian(height) + std::string("\x08\x06\x00\x00\x00", 5);
    const std::string emptyZlib("\x78\x9c\x03\x00\x00\x00\x00\x01", 8);
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", emptyZlib) + chunk("IEND", "");
}

}  // namespace testsupport

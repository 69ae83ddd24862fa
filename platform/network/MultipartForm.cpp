/*
 * Assembles a multipart/form-data body in memory. Each added field or file appends a finished part
 * to parts_, and body() puts the closing line on a copy, so more parts may follow a call to it.
 * The boundary is set at construction because the parts, the closing line and the contentType()
 * header must all use the same one.
 */
#include "platform/network/MultipartForm.h"

#include <openssl/rand.h>

namespace engine::network {

MultipartForm::MultipartForm(std::string boundary) : boundary_(std::move(boundary)) {}

std::string MultipartForm::randomBoundary() {
    static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    unsigned char bytes[24];
    if (RAND_bytes(bytes, sizeof bytes) != 1) {
        for (unsigned i = 0; i < sizeof bytes; ++i) bytes[i] = static_cast<unsigned char>(i * 37 + 11);
    }
    std::string out = "----donkeyform";
    // Maps each byte to one of the 62 characters: 130 % 62 is 6, giving '6'.
    for (unsigned char b : bytes) out.push_back(kDigits[b % 62]);
    return out;
}

std::string MultipartForm::quoted(std::string_view text) {
    // Quotes and line breaks would end the header; they are escaped the way
    // browsers do.
    std::string out;
    for (char c : text) {
        if (c == '"') out += "%22";
        else if (c == '\r') out += "%0D";
        else if (c == '\n') out += "%0A";
        else out.push_back(c);
    }
    return out;
}

void MultipartForm::addField(std::string_view name, std::string_view value) {
    parts_ += "--" + boundary_ + "\r\n";
    parts_ += "Content-Disposition: form-data; name=\"" + quoted(name) + "\"\r\n\r\n";
    // Appended by length and unescaped, so zero bytes and line breaks in the value survive.
    parts_.append(value.data(), value.size());
    parts_ += "\r\n";
}

void MultipartForm::addFile(std::string_view name, std::string_view filename, std::string_view contentType,
                            std::string_view content) {
    parts_ += "--" + boundary_ + "\r\n";
    parts_ += "Content-Disposition: form-data; name=\"" + quoted(name) + "\"; filename=\"" + quoted(filename) +
              "\"\r\n";
    parts_ += "Content-Type: " + std::string(contentType.empty() ? "application/octet-stream" : contentType) +
              "\r\n\r\n";
    parts_.append(content.data(), content.size());
    parts_ += "\r\n";
}

std::string MultipartForm::contentType() const { return "multipart/form-data; boundary=" + boundary_; }

// The two dashes after the boundary mark the end; a form without parts is just this line.
std::string MultipartForm::body() const { return parts_ + "--" + boundary_ + "--\r\n"; }

}  // namespace engine::network

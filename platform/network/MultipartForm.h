#pragma once

#include <string>
#include <string_view>

namespace engine::network {

// A multipart/form-data body (RFC 7578): text fields and file parts,
// written in the order they are added.
class MultipartForm {
public:
    // The boundary must not occur in any part's content; the default is
    // random enough for that.
    explicit MultipartForm(std::string boundary = randomBoundary());

    void addField(std::string_view name, std::string_view value);
    void addFile(std::string_view name, std::string_view filename, std::string_view contentType,
                 std::string_view content);

    const std::string& boundary() const { return boundary_; }
    std::string contentType() const;  // with the boundary
    std::string body() const;         // parts and the closing delimiter

    static std::string randomBoundary();

private:
    static std::string quoted(std::string_view text);

    std::string boundary_;
    std::string parts_;
};

}  // namespace engine::network

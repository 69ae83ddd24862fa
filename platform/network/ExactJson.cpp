/*
 * Builds a rapidjson document while converting the numbers itself. The reader passes each number
 * as text to ExactNumbers, which picks the type and forwards the value; other events go straight
 * to the document. Populate takes the finished tree only if the parse succeeded, so after an error
 * `doc` keeps its earlier value and the returned result tells what went wrong.
 */
#include "platform/network/ExactJson.h"

#include <rapidjson/memorystream.h>
#include <rapidjson/encodedstream.h>
#include <rapidjson/reader.h>

#include <charconv>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

namespace engine::network {

namespace {

// Hands every parser event to the document, but a number, which comes as
// its text, is converted here.
class ExactNumbers {
public:
    explicit ExactNumbers(rapidjson::Document& doc) : doc_(doc) {}

    bool Null() { return doc_.Null(); }
    bool Bool(bool b) { return doc_.Bool(b); }
    // The reader's handler interface needs the typed number methods, but with numbers passed as
    // strings they come through RawNumber instead.
    bool Int(int i) { return doc_.Int(i); }
    bool Uint(unsigned u) { return doc_.Uint(u); }
    bool Int64(std::int64_t i) { return doc_.Int64(i); }
    bool Uint64(std::uint64_t u) { return doc_.Uint64(u); }
    bool Double(double d) { return doc_.Double(d); }
    bool String(const char* s, rapidjson::SizeType n, bool copy) { return doc_.String(s, n, copy); }
    bool StartObject() { return doc_.StartObject(); }
    bool Key(const char* s, rapidjson::SizeType n, bool copy) { return doc_.Key(s, n, copy); }
    bool EndObject(rapidjson::SizeType n) { return doc_.EndObject(n); }
    bool StartArray() { return doc_.StartArray(); }
    bool EndArray(rapidjson::SizeType n) { return doc_.EndArray(n); }

    bool RawNumber(const char* text, rapidjson::SizeType size, bool) {
        const char* end = text + size;
        const bool negative = size > 0 && text[0] == '-';
        // Only plain digits count as an integer: 100 does, 1e2 and 100.0 become doubles. An
        // integer too big for 64 bits, such as 18446744073709551616, falls through to the double
        // conversion below.
        if (std::string_view(text, size).find_first_of(".eE") == std::string_view::npos) {
            if (negative) {
                long long v = 0;
                if (std::from_chars(text, end, v).ec == std::errc()) {
                    // -2147483648 is still an Int, -2147483649 an Int64.
                    return v >= INT_MIN ? doc_.Int(static_cast<int>(v)) : doc_.Int64(v);
                }
            } else {
                unsigned long long v = 0;
                if (std::from_chars(text, end, v).ec == std::errc()) {
                    return v <= UINT_MAX ? doc_.Uint(static_cast<unsigned>(v)) : doc_.Uint64(v);
                }
            }
        }
        double d = 0.0;
        const auto read = std::from_chars(text, end, d);
        // from_chars gives this one code for both overflow and underflow and leaves `d` unset, so
        // strtod tells them apart: 1e400 reads as infinity and is refused, -1e-400 becomes -0.0.
        // Returning false makes the reader stop with an error.
        if (read.ec == std::errc::result_out_of_range) {
            // Too small for a double is zero (keeping the sign); too large is refused.
            const double rough = std::strtod(std::string(text, size).c_str(), nullptr);
            if (std::isinf(rough)) return false;
            d = negative ? -0.0 : 0.0;
        } else if (read.ec != std::errc()) {
            return false;
        }
        return doc_.Double(d);
    }

private:
    rapidjson::Document& doc_;
};

}  // namespace

rapidjson::ParseResult parseExact(std::string_view text, rapidjson::Document& doc) {
    rapidjson::ParseResult result;
    auto generate = [&](rapidjson::Document& target) {
        ExactNumbers handler(target);
        rapidjson::MemoryStream bytes(text.data(), text.size());
        // The stream is bounded by the size, so the text needs no terminator, and a leading UTF-8
        // byte order mark is skipped.
        rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> in(bytes);
        rapidjson::Reader reader;
        result = reader.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag |
                              rapidjson::kParseNumbersAsStringsFlag>(in, handler);
        return !result.IsError();
    };
    doc.Populate(generate);
    return result;
}

}  // namespace engine::network

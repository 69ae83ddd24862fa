/*
 * Reads XML property lists into engine values and writes values back as XML. On the way in,
 * tinyxml2 builds the document, the plist wrapper is taken off the root, and a recursive reader
 * turns elements into values from the leaves up. The first problem ends the whole read: its reason
 * is kept in the reader, logged once with the source name, and the caller gets an empty container
 * instead of a half-filled one. On the way out, a recursive writer appends to one string, which
 * gets its header and closing tag around it.
 */
#include "platform/engine/Plist.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/engine/Log.h"

namespace engine {
namespace plist {
namespace {

// Deeper nesting than any real plist; bounds the recursion on hostile input.
constexpr int kMaxDepth = 128;

// Strips blanks at both ends, as numbers in hand-edited files may stand on their own line. Null
// and all-blank text both give an empty string, which the number parsers then refuse. For two
// spaces, 42 and a newline, b is 2 and e is 3, so two characters are kept.
std::string trimmed(const char* text) {
    if (!text) return std::string();
    std::string s(text);
    const char* ws = " \t\r\n";
    size_t b = s.find_first_not_of(ws);
    if (b == std::string::npos) return std::string();
    size_t e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

// Stores the narrowest type that holds the number: 7 becomes an int, 3000000000 an unsigned and
// 5000000000 a double. The type of the result thus depends on the value, and a number that became
// a double is written back as a real, not as an integer.
bool parseInteger(const std::string& text, Value& out) {
    if (text.empty()) return false;
    // The strto functions set errno on a range error but do not clear it on success, so an old
    // value would look like a failure here.
    errno = 0;
    char* end = nullptr;
    if (text[0] != '-') {
        unsigned long long u = std::strtoull(text.c_str(), &end, 10);
        if (*end != '\0' || errno == ERANGE) {
            // This second attempt also takes text with a fraction: for 1.5 strtoull stops at the
            // point, and strtod then reads all of it as a double.
            errno = 0;
            // Too large for 64 bits or not an integer at all.
            double d = std::strtod(text.c_str(), &end);
            if (*end != '\0' || end == text.c_str()) return false;
            out = d;
            return true;
        }
        if (u <= static_cast<unsigned long long>(std::numeric_limits<int>::max())) out = static_cast<int>(u);
        else if (u <= std::numeric_limits<unsigned>::max()) out = static_cast<unsigned>(u);
        else out = static_cast<double>(u);
        return true;
    }
    long long v = std::strtoll(text.c_str(), &end, 10);
    // A lone minus sign has no digits, so end stays at the start and the text is refused. Trailing
    // characters are refused too.
    if (end == text.c_str() || *end != '\0') return false;
    if (errno == ERANGE || v < std::numeric_limits<int>::min()) out = static_cast<double>(v);
    else out = static_cast<int>(v);
    return true;
}

bool parseReal(const std::string& text, Value& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    double d = std::strtod(text.c_str(), &end);
    // The whole text must be consumed: 1.5x stops at the x and fails.
    if (end == text.c_str() || *end != '\0') return false;
    out = d;
    return true;
}

// Walks the element tree and keeps the reason for a failure. A false result passes straight up
// through each level of the recursion, so one reader serves one document.
class Reader {
public:
    bool element(const tinyxml2::XMLElement* e, int depth, Value& out) {
        // The root is at depth 0 and each dict or array adds one, so depth 128 is still read and
        // 129 is refused.
        if (depth > kMaxDepth) return fail("nesting too deep");
        const char* name = e->Name();
        if (std::strcmp(name, "dict") == 0) return dict(e, depth, out);
        if (std::strcmp(name, "array") == 0) return array(e, depth, out);
        if (std::strcmp(name, "string") == 0) {
            // GetText gives null for an empty element, which must not reach the string
            // constructor. Unlike dates, data and numbers, a string keeps its outer blanks.
            const char* t = e->GetText();
            out = std::string(t ? t : "");
            return true;
        }
        if (std::strcmp(name, "date") == 0 || std::strcmp(name, "data") == 0) {
            out = trimmed(e->GetText());
            return true;
        }
        if (std::strcmp(name, "integer") == 0) {
            return parseInteger(trimmed(e->GetText()), out) || fail("bad integer");
        }
        if (std::strcmp(name, "real") == 0) {
            return parseReal(trimmed(e->GetText()), out) || fail("bad real");
        }
        if (std::strcmp(name, "true") == 0) {
            out = true;
            return true;
        }
        if (std::strcmp(name, "false") == 0) {
            out = false;
            return true;
        }
        return fail(std::string("unknown element <") + name + ">");
    }

    // Returns false so that a caller can record the reason and leave in one statement. Only the
    // first reason is kept.
    bool fail(const std::string& why) {
        if (why_.empty()) why_ = why;
        return false;
    }
    const std::string& why() const { return why_; }

private:
    // Children come in pairs of a key and its value. The map is built locally and moved out at the
    // end, so a failure halfway leaves out as it was.
    bool dict(const tinyxml2::XMLElement* e, int depth, Value& out) {
        ValueMap map;
        for (const auto* k = e->FirstChildElement(); k; k = k->NextSiblingElement()) {
            if (std::strcmp(k->Name(), "key") != 0) return fail("dict entry without <key>");
            const auto* v = k->NextSiblingElement();
            if (!v) return fail("dict key without a value");
            const char* key = k->GetText();
            Value value;
            if (!element(v, depth + 1, value)) return false;
            // A key that occurs twice keeps its last value, and a key without text is stored under
            // the empty string.
            map[key ? key : ""] = std::move(value);
            // Steps onto the value, so that the loop's own advance lands on the next key; without
            // it the value would be taken for a key.
            k = v;
        }
        out = std::move(map);
        return true;
    }

    bool array(const tinyxml2::XMLElement* e, int depth, Value& out) {
        ValueVector list;
        for (const auto* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
            Value value;
            if (!element(c, depth + 1, value)) return false;
            list.push_back(std::move(value));
        }
        out = std::move(list);
        return true;
    }

    std::string why_;
};

// The root value, or null (logged) when the text is not a plist.
Value parse(const char* data, size_t size, const std::string& source, const char* wanted) {
    if (!data || size == 0) {
        log("plist %s: empty input", source.c_str());
        return Value();
    }
    tinyxml2::XMLDocument doc;
    if (doc.Parse(data, size) != tinyxml2::XML_SUCCESS) {
        log("plist %s: malformed XML: %s", source.c_str(), doc.ErrorStr());
        return Value();
    }
    const tinyxml2::XMLElement* root = doc.RootElement();
    // The wrapper is optional: a bare dict or array at the root is read as well. Inside a wrapper
    // only the first child element counts.
    if (root && std::strcmp(root->Name(), "plist") == 0) root = root->FirstChildElement();
    if (!root || std::strcmp(root->Name(), wanted) != 0) {
        log("plist %s: the root is not a <%s>", source.c_str(), wanted);
        return Value();
    }
    Reader reader;
    Value out;
    if (!reader.element(root, 0, out)) {
        log("plist %s: %s", source.c_str(), reader.why().c_str());
        return Value();
    }
    return out;
}

// Text content with the XML specials and every control character but tab
// and newline written as references, so a carriage return or a stray control
// byte reads back unchanged.
void escapeInto(std::string& out, const std::string& text) {
    // The byte must be unsigned: as signed chars, the bytes of UTF-8 text from 0x80 up would be
    // negative, fall below 0x20 and be written as references. A carriage return, byte 13, comes
    // out as &#13; here.
    for (unsigned char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default:
                if (c < 0x20 && c != '\t' && c != '\n') {
                    out += "&#" + std::to_string(static_cast<int>(c)) + ";";
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
}

// Writes one leaf on its own line. Only the text is escaped; the name goes out as given, so it
// must be a valid tag name.
void element(std::string& out, const char* name, const std::string& text) {
    out += '<';
    out += name;
    out += '>';
    escapeInto(out, text);
    out += "</";
    out += name;
    out += ">\n";
}

void writeValue(std::string& out, const Value& v) {
    switch (v.getType()) {
        case Value::Type::MAP: {
            out += "<dict>\n";
            // Sorting makes equal maps give equal text, whatever order the map iterates in. The
            // pointers refer to keys inside the map, which does not change while they are in use.
            std::vector<const std::string*> keys;
            for (const auto& kv : v.asValueMap()) keys.push_back(&kv.first);
            std::sort(keys.begin(), keys.end(), [](const std::string* a, const std::string* b) { return *a < *b; });
            for (const std::string* k : keys) {
                element(out, "key", *k);
                writeValue(out, v.asValueMap().at(*k));
            }
            out += "</dict>\n";
            break;
        }
        case Value::Type::VECTOR:
            out += "<array>\n";
            for (const Value& item : v.asValueVector()) writeValue(out, item);
            out += "</array>\n";
            break;
        case Value::Type::BOOLEAN: out += v.asBool() ? "<true/>\n" : "<false/>\n"; break;
        case Value::Type::INTEGER:
        case Value::Type::UNSIGNED: element(out, "integer", v.asString()); break;
        case Value::Type::FLOAT:
        case Value::Type::DOUBLE: element(out, "real", v.asString()); break;
        case Value::Type::STRING:
        case Value::Type::NONE: element(out, "string", v.asString()); break;
    }
}

}  // namespace

// A failed parse comes back as a null value, so the type check turns it into an empty map. A
// caller can't tell that from an empty dict except by the log.
ValueMap parseMap(const char* data, size_t size, const std::string& source) {
    Value v = parse(data, size, source, "dict");
    return v.getType() == Value::Type::MAP ? std::move(v.asValueMap()) : ValueMap();
}

ValueVector parseVector(const char* data, size_t size, const std::string& source) {
    Value v = parse(data, size, source, "array");
    return v.getType() == Value::Type::VECTOR ? std::move(v.asValueVector()) : ValueVector();
}

std::string write(const Value& root) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
    writeValue(out, root);
    out += "</plist>\n";
    return out;
}

}  // namespace plist
}  // namespace engine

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

std::string trimmed(const char* text) {
    if (!text) return std::string();
    std::string s(text);
    const char* ws = " \t\r\n";
    size_t b = s.find_first_not_of(ws);
    if (b == std::string::npos) return std::string();
    size_t e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

bool parseInteger(const std::string& text, Value& out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    if (text[0] != '-') {
        unsigned long long u = std::strtoull(text.c_str(), &end, 10);
        if (*end != '\0' || errno == ERANGE) {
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
    if (end == text.c_str() || *end != '\0') return false;
    if (errno == ERANGE || v < std::numeric_limits<int>::min()) out = static_cast<double>(v);
    else out = static_cast<int>(v);
    return true;
}

bool parseReal(const std::string& text, Value& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    double d = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0') return false;
    out = d;
    return true;
}

class Reader {
public:
    bool element(const tinyxml2::XMLElement* e, int depth, Value& out) {
        if (depth > kMaxDepth) return fail("nesting too deep");
        const char* name = e->Name();
        if (std::strcmp(name, "dict") == 0) return dict(e, depth, out);
        if (std::strcmp(name, "array") == 0) return array(e, depth, out);
        if (std::strcmp(name, "string") == 0) {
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

    bool fail(const std::string& why) {
        if (why_.empty()) why_ = why;
        return false;
    }
    const std::string& why() const { return why_; }

private:
    bool dict(const tinyxml2::XMLElement* e, int depth, Value& out) {
        ValueMap map;
        for (const auto* k = e->FirstChildElement(); k; k = k->NextSiblingElement()) {
            if (std::strcmp(k->Name(), "key") != 0) return fail("dict entry without <key>");
            const auto* v = k->NextSiblingElement();
            if (!v) return fail("dict key without a value");
            const char* key = k->GetText();
            Value value;
            if (!element(v, depth + 1, value)) return false;
            map[key ? key : ""] = std::move(value);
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

void writeValue(tinyxml2::XMLPrinter& p, const Value& v) {
    switch (v.getType()) {
        case Value::Type::MAP: {
            p.OpenElement("dict");
            std::vector<const std::string*> keys;
            for (const auto& kv : v.asValueMap()) keys.push_back(&kv.first);
            std::sort(keys.begin(), keys.end(), [](const std::string* a, const std::string* b) { return *a < *b; });
            for (const std::string* k : keys) {
                p.OpenElement("key");
                p.PushText(k->c_str());
                p.CloseElement();
                writeValue(p, v.asValueMap().at(*k));
            }
            p.CloseElement();
            break;
        }
        case Value::Type::VECTOR:
            p.OpenElement("array");
            for (const Value& item : v.asValueVector()) writeValue(p, item);
            p.CloseElement();
            break;
        case Value::Type::BOOLEAN:
            p.OpenElement(v.asBool() ? "true" : "false");
            p.CloseElement();
            break;
        case Value::Type::INTEGER:
        case Value::Type::UNSIGNED:
            p.OpenElement("integer");
            p.PushText(v.asString().c_str());
            p.CloseElement();
            break;
        case Value::Type::FLOAT:
        case Value::Type::DOUBLE:
            p.OpenElement("real");
            p.PushText(v.asString().c_str());
            p.CloseElement();
            break;
        case Value::Type::STRING:
        case Value::Type::NONE:
            p.OpenElement("string");
            p.PushText(v.asString().c_str());
            p.CloseElement();
            break;
    }
}

}  // namespace

ValueMap parseMap(const char* data, size_t size, const std::string& source) {
    Value v = parse(data, size, source, "dict");
    return v.getType() == Value::Type::MAP ? std::move(v.asValueMap()) : ValueMap();
}

ValueVector parseVector(const char* data, size_t size, const std::string& source) {
    Value v = parse(data, size, source, "array");
    return v.getType() == Value::Type::VECTOR ? std::move(v.asValueVector()) : ValueVector();
}

std::string write(const Value& root) {
    tinyxml2::XMLPrinter p;
    p.PushHeader(false, true);
    p.OpenElement("plist");
    p.PushAttribute("version", "1.0");
    writeValue(p, root);
    p.CloseElement();
    return std::string(p.CStr());
}

}  // namespace plist
}  // namespace engine

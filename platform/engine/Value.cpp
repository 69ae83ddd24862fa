/*
 * Holds one value of a changing type: nothing, a scalar, a string, a list or a map, with
 * conversions between them. type_ says which storage counts, and a list or map type goes with a
 * non-null container pointer that the readers dereference unchecked. Assignments that go through
 * reset() get an emptied value of the new type and must then fill the matching storage themselves.
 * The as...() readers convert or clamp and don't fail; on a value that isn't a container, the
 * non-const container accessors replace what it held. Lists and maps are copied deeply, and
 * comparison and description recurse through them.
 */
#include "platform/engine/Value.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/engine/Log.h"

namespace engine {

const Value Value::Null;

namespace {

// Fallbacks for the const container accessors, which return references and so need an object that
// outlives the call.
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;

// Float-to-integer casts of values out of range are undefined; saturate.
template <typename Int>
Int saturate(double v) {
    // NaN would fail both range comparisons below and reach the cast, so it is turned into 0
    // first.
    if (std::isnan(v)) return 0;
    if (v <= static_cast<double>(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
    // The comparison must be >=: the largest long long rounds up to 2^63 as a double, and casting
    // 2^63 itself would already overflow.
    if (v >= static_cast<double>(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
    // The cast drops the fraction towards zero, so -1.9 gives -1.
    return static_cast<Int>(v);
}

template <typename Float>
std::string shortest(Float v) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    // to_chars writes no terminating zero, so the end pointer sets the length.
    return std::string(buf, res.ptr);
}

// Leading number of a text, like strtod: "12abc" is 12, "abc" is 0.
double parseNumber(const std::string& s) {
    const char* begin = s.c_str();
    char* end = nullptr;
    double v = std::strtod(begin, &end);
    return end == begin ? 0.0 : v;
}

// Whole number at the start of a text, 0 if there is none. strtoll itself stops at the long long
// limits on overflow, and callers narrow the result further.
long long parseInteger(const std::string& s) {
    const char* begin = s.c_str();
    char* end = nullptr;
    long long v = std::strtoll(begin, &end, 10);
    // With "1.9e3" strtoll stops at the dot with 1; reading the text again as a double gives 1900.
    if (end == begin) return 0;
    // "1.9e3" and similar: fall back to the full number.
    if (*end == '.' || *end == 'e' || *end == 'E') return saturate<long long>(parseNumber(s));
    return v;
}

}  // namespace

Value::Value() = default;
Value::Value(bool v) : type_(Type::BOOLEAN) { scalar_.b = v; }
Value::Value(int v) : type_(Type::INTEGER) { scalar_.i = v; }
Value::Value(unsigned v) : type_(Type::UNSIGNED) { scalar_.u = v; }
Value::Value(float v) : type_(Type::FLOAT) { scalar_.f = v; }
Value::Value(double v) : type_(Type::DOUBLE) { scalar_.d = v; }
// A null pointer gives an empty string, still of type STRING and not NONE.
Value::Value(const char* v) : type_(Type::STRING), string_(v ? v : "") {}
Value::Value(const std::string& v) : type_(Type::STRING), string_(v) {}
Value::Value(std::string&& v) : type_(Type::STRING), string_(std::move(v)) {}
// The explicit size lets the text contain zero bytes. With null data the size is ignored.
Value::Value(const char* data, std::size_t size) : type_(Type::STRING), string_(data ? data : "", data ? size : 0) {}
Value::Value(const ValueVector& v) : type_(Type::VECTOR), vector_(std::make_unique<ValueVector>(v)) {}
Value::Value(ValueVector&& v) : type_(Type::VECTOR), vector_(std::make_unique<ValueVector>(std::move(v))) {}
Value::Value(const ValueMap& v) : type_(Type::MAP), map_(std::make_unique<ValueMap>(v)) {}
Value::Value(ValueMap&& v) : type_(Type::MAP), map_(std::make_unique<ValueMap>(std::move(v))) {}

// The members get their defaults first, so the assignment starts from a valid value with nothing
// to release.
Value::Value(const Value& other) { *this = other; }
// A new value cannot live inside the one it takes from: member by member.
Value::Value(Value&& other) noexcept
    : type_(other.type_),
      scalar_(other.scalar_),
      string_(std::move(other.string_)),
      vector_(std::move(other.vector_)),
      map_(std::move(other.map_)) {
    // The moved-from value has lost its container, so its type must change too; left as VECTOR,
    // the next access would dereference null.
    other.type_ = Type::NONE;
    other.string_.clear();
}
Value::~Value() = default;

Value& Value::operator=(const Value& other) {
    // Without this check, assigning an integer value to itself would have reset() zero the scalar
    // before it is read back.
    if (this == &other) return *this;
    switch (other.type_) {
        case Type::VECTOR: {
            // Copy first: other may live inside this value.
            auto copy = std::make_unique<ValueVector>(*other.vector_);
            reset(Type::VECTOR);
            vector_ = std::move(copy);
            break;
        }
        case Type::MAP: {
            auto copy = std::make_unique<ValueMap>(*other.map_);
            reset(Type::MAP);
            map_ = std::move(copy);
            break;
        }
        case Type::STRING: {
            // Taken out before reset(), which clears this string and frees the containers that
            // other may sit in.
            std::string copy = other.string_;
            reset(Type::STRING);
            string_ = std::move(copy);
            break;
        }
        default:
            reset(other.type_);
            scalar_ = other.scalar_;
            break;
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this == &other) return *this;
    // Take everything out of other before touching this: other may live
    // inside one of this value's containers.
    const Type type = other.type_;
    const auto scalar = other.scalar_;
    std::string str = std::move(other.string_);
    auto vec = std::move(other.vector_);
    auto map = std::move(other.map_);
    // Must come before the assignments to vector_ and map_ below: those free the old containers,
    // and other may be gone with them.
    other.type_ = Type::NONE;
    other.string_.clear();
    type_ = type;
    scalar_ = scalar;
    string_ = std::move(str);
    vector_ = std::move(vec);
    map_ = std::move(map);
    return *this;
}

Value& Value::operator=(bool v) { reset(Type::BOOLEAN); scalar_.b = v; return *this; }
Value& Value::operator=(int v) { reset(Type::INTEGER); scalar_.i = v; return *this; }
Value& Value::operator=(unsigned v) { reset(Type::UNSIGNED); scalar_.u = v; return *this; }
Value& Value::operator=(float v) { reset(Type::FLOAT); scalar_.f = v; return *this; }
Value& Value::operator=(double v) { reset(Type::DOUBLE); scalar_.d = v; return *this; }
// The temporary string is complete before reset() runs, so v may point into this value's own text.
Value& Value::operator=(const char* v) { return *this = std::string(v ? v : ""); }
Value& Value::operator=(const std::string& v) { return *this = std::string(v); }
Value& Value::operator=(std::string&& v) { reset(Type::STRING); string_ = std::move(v); return *this; }
Value& Value::operator=(const ValueVector& v) { return *this = ValueVector(v); }
Value& Value::operator=(ValueVector&& v) {
    // Built before reset(), since v may be a list nested inside this value. If the allocation
    // throws, this value is still unchanged.
    auto held = std::make_unique<ValueVector>(std::move(v));
    reset(Type::VECTOR);
    vector_ = std::move(held);
    return *this;
}
Value& Value::operator=(const ValueMap& v) { return *this = ValueMap(v); }
Value& Value::operator=(ValueMap&& v) {
    auto held = std::make_unique<ValueMap>(std::move(v));
    reset(Type::MAP);
    map_ = std::move(held);
    return *this;
}

// Empties all storage and sets the type. After reset(Type::VECTOR) or reset(Type::MAP) the pointer
// is null, so the caller must install a container before anyone reads the value.
void Value::reset(Type type) {
    // Containers are released by moving them out first, so a value reached
    // through this one is destroyed only after the fields are consistent.
    auto oldVector = std::move(vector_);
    auto oldMap = std::move(map_);
    string_.clear();
    scalar_.d = 0.0;
    type_ = type;
}

void Value::clear() { reset(Type::NONE); }

// Types must match exactly, with no conversion: integer 1 differs from unsigned 1 and from double
// 1.0. Containers compare element by element through this same operator, and a NaN is unequal even
// to itself.
bool Value::operator==(const Value& other) const {
    if (type_ != other.type_) return false;
    switch (type_) {
        case Type::NONE: return true;
        case Type::BOOLEAN: return scalar_.b == other.scalar_.b;
        case Type::INTEGER: return scalar_.i == other.scalar_.i;
        case Type::UNSIGNED: return scalar_.u == other.scalar_.u;
        case Type::FLOAT: return scalar_.f == other.scalar_.f;
        case Type::DOUBLE: return scalar_.d == other.scalar_.d;
        case Type::STRING: return string_ == other.string_;
        case Type::VECTOR: return *vector_ == *other.vector_;
        case Type::MAP: return *map_ == *other.map_;
    }
    return false;
}

bool Value::asBool() const {
    switch (type_) {
        case Type::BOOLEAN: return scalar_.b;
        case Type::INTEGER: return scalar_.i != 0;
        case Type::UNSIGNED: return scalar_.u != 0;
        case Type::FLOAT: return scalar_.f != 0.0f;
        case Type::DOUBLE: return scalar_.d != 0.0;
        // Just these three texts are false; "0.0" and "False" count as true.
        case Type::STRING: return !(string_.empty() || string_ == "0" || string_ == "false");
        // Lists and maps are false even when they have elements.
        default: return false;
    }
}

int Value::asInt() const {
    switch (type_) {
        case Type::BOOLEAN: return scalar_.b ? 1 : 0;
        case Type::INTEGER: return scalar_.i;
        case Type::UNSIGNED:
            // Clamped instead of wrapped: 4000000000 gives 2147483647, not a negative number.
            return scalar_.u > static_cast<unsigned>(std::numeric_limits<int>::max())
                       ? std::numeric_limits<int>::max()
                       : static_cast<int>(scalar_.u);
        case Type::FLOAT: return saturate<int>(scalar_.f);
        case Type::DOUBLE: return saturate<int>(scalar_.d);
        case Type::STRING: {
            // Parsed in the wider type so the clamps can see the overflow: "3000000000" ends as
            // 2147483647, and "-7.9" as -7.
            long long v = parseInteger(string_);
            if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
            if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
            return static_cast<int>(v);
        }
        default: return 0;
    }
}

unsigned Value::asUnsignedInt() const {
    switch (type_) {
        case Type::BOOLEAN: return scalar_.b ? 1u : 0u;
        // Negative numbers become 0; a plain cast would turn -1 into 4294967295.
        case Type::INTEGER: return scalar_.i < 0 ? 0u : static_cast<unsigned>(scalar_.i);
        case Type::UNSIGNED: return scalar_.u;
        case Type::FLOAT: return saturate<unsigned>(scalar_.f);
        case Type::DOUBLE: return saturate<unsigned>(scalar_.d);
        case Type::STRING: {
            long long v = parseInteger(string_);
            if (v < 0) return 0;
            if (v > static_cast<long long>(std::numeric_limits<unsigned>::max())) return std::numeric_limits<unsigned>::max();
            return static_cast<unsigned>(v);
        }
        default: return 0;
    }
}

double Value::asDouble() const {
    switch (type_) {
        case Type::BOOLEAN: return scalar_.b ? 1.0 : 0.0;
        case Type::INTEGER: return scalar_.i;
        case Type::UNSIGNED: return scalar_.u;
        case Type::FLOAT: return scalar_.f;
        case Type::DOUBLE: return scalar_.d;
        case Type::STRING: return parseNumber(string_);
        default: return 0.0;
    }
}

// Goes through asDouble() for all types but FLOAT. Large integers may lose their last digits
// (16777217 becomes 16777216), and NaN passes both range checks and stays NaN.
float Value::asFloat() const {
    if (type_ == Type::FLOAT) return scalar_.f;
    double d = asDouble();
    // Keep huge doubles finite-in-sign rather than undefined.
    if (d > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
    if (d < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(d);
}

// Whole floating-point numbers have no decimal point, so 3.0 gives "3". Lists, maps and null give
// an empty string; getDescription() is what prints those.
std::string Value::asString() const {
    switch (type_) {
        case Type::BOOLEAN: return scalar_.b ? "true" : "false";
        case Type::INTEGER: return std::to_string(scalar_.i);
        case Type::UNSIGNED: return std::to_string(scalar_.u);
        case Type::FLOAT: return shortest(scalar_.f);
        case Type::DOUBLE: return shortest(scalar_.d);
        case Type::STRING: return string_;
        default: return std::string();
    }
}

// Makes the value a list if it isn't one, so a null value can be filled directly. Any other
// content is dropped with a log line: an integer 5 becomes an empty list. The reference is valid
// only until the value is assigned or cleared.
ValueVector& Value::asValueVector() {
    if (type_ != Type::VECTOR) {
        if (type_ != Type::NONE) log("Value: asValueVector on a non-list value; it becomes an empty list");
        *this = ValueVector();
    }
    return *vector_;
}

// The const form neither changes the value nor logs; a value that isn't a list reads as empty.
const ValueVector& Value::asValueVector() const { return type_ == Type::VECTOR ? *vector_ : kEmptyVector; }

ValueMap& Value::asValueMap() {
    if (type_ != Type::MAP) {
        if (type_ != Type::NONE) log("Value: asValueMap on a non-map value; it becomes an empty map");
        *this = ValueMap();
    }
    return *map_;
}

const ValueMap& Value::asValueMap() const { return type_ == Type::MAP ? *map_ : kEmptyMap; }

std::string Value::getDescription() const {
    std::string out;
    describe(out, 0);
    return out;
}

// Appends to out without padding its own first line, because the caller has already written the
// indent or the key. indent is the depth of the closing bracket, and children sit one level, two
// spaces, deeper. The output is for reading, not parsing: there are no commas and quotes inside
// strings are not escaped. An empty list still takes two lines.
void Value::describe(std::string& out, int indent) const {
    const std::string pad(static_cast<size_t>(indent) * 2, ' ');
    switch (type_) {
        case Type::NONE: out += "null"; break;
        case Type::STRING: out += '"' + string_ + '"'; break;
        case Type::VECTOR:
            out += "[\n";
            for (const Value& v : *vector_) {
                out += pad + "  ";
                v.describe(out, indent + 1);
                out += "\n";
            }
            out += pad + "]";
            break;
        case Type::MAP:
            out += "{\n";
            for (const auto& [k, v] : *map_) {
                out += pad + "  \"" + k + "\": ";
                v.describe(out, indent + 1);
                out += "\n";
            }
            out += pad + "}";
            break;
        default: out += asString(); break;
    }
}

}  // namespace engine

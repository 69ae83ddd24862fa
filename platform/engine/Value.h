#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::unordered_map<std::string, Value>;

// A dynamically typed value: null, bool, int, unsigned, float, double,
// string, list of values or string-keyed map of values. Scalars convert to
// each other; containers convert to nothing but themselves.
class Value {
public:
    enum class Type { NONE, BOOLEAN, INTEGER, UNSIGNED, FLOAT, DOUBLE, STRING, VECTOR, MAP };

    static const Value Null;

    Value();
    explicit Value(bool v);
    explicit Value(int v);
    explicit Value(unsigned v);
    explicit Value(float v);
    explicit Value(double v);
    explicit Value(const char* v);  // null pointer gives an empty string
    explicit Value(const std::string& v);
    explicit Value(std::string&& v);
    Value(const char* data, std::size_t size);  // a string of those bytes
    explicit Value(const ValueVector& v);
    explicit Value(ValueVector&& v);
    explicit Value(const ValueMap& v);
    explicit Value(ValueMap&& v);

    Value(const Value& other);
    Value(Value&& other) noexcept;
    ~Value();

    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    Value& operator=(bool v);
    Value& operator=(int v);
    Value& operator=(unsigned v);
    Value& operator=(float v);
    Value& operator=(double v);
    Value& operator=(const char* v);
    Value& operator=(const std::string& v);
    Value& operator=(std::string&& v);
    Value& operator=(const ValueVector& v);
    Value& operator=(ValueVector&& v);
    Value& operator=(const ValueMap& v);
    Value& operator=(ValueMap&& v);

    // Same type and same content; an int never equals an unsigned or a float.
    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

    Type getType() const { return type_; }
    bool isNull() const { return type_ == Type::NONE; }

    // Scalar conversions. Strings are parsed (leading number, else 0; for
    // bool "0", "false" and "" are false); out-of-range numbers saturate;
    // null and containers give 0 / false / "".
    bool asBool() const;
    int asInt() const;
    unsigned asUnsignedInt() const;
    float asFloat() const;
    double asDouble() const;
    std::string asString() const;

    // The held container. The const forms give an empty container for any
    // other type. The mutable forms turn a null value into an empty container;
    // on any other type they log the misuse and replace the value.
    ValueVector& asValueVector();
    const ValueVector& asValueVector() const;
    ValueMap& asValueMap();
    const ValueMap& asValueMap() const;

    // Readable dump for logs and test failures.
    std::string getDescription() const;

    void clear();

private:
    void reset(Type type);
    void describe(std::string& out, int indent) const;

    Type type_ = Type::NONE;
    union {
        bool b;
        int i;
        unsigned u;
        float f;
        double d;
    } scalar_{};
    std::string string_;
    std::unique_ptr<ValueVector> vector_;
    std::unique_ptr<ValueMap> map_;
};

}  // namespace engine

#include "core/JsonValueReader.h"

#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

// What the parser reported, kept flat until its container closes; each value
// is then made once, in its place in the container.
struct Item {
    enum class Kind : unsigned char { Null, Bool, Int, Uint, Float, Text, Made, TooDeep };
    Kind kind = Kind::Null;
    union {
        bool b;
        int i;
        unsigned u;
        float f;
        std::uint32_t size;  // Text
        std::uint32_t made;  // Made: the index in Builder::made_
    } v{};
    const char* text = nullptr;  // Text: in the parser's buffer, valid while it parses
};

class Builder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Builder> {
public:
    // stopAtDepth: give up at the depth limit (the recursive parser's stack
    // stays bounded so) rather than read on past it.
    void begin(int maxDepth, bool stopAtDepth) {
        items_.clear();
        keys_.clear();
        made_.clear();
        maxDepth_ = maxDepth;
        stopAtDepth_ = stopAtDepth;
        stopped_ = false;
        depth_ = 0;
        skipping_ = 0;
    }
    bool stoppedAtDepth() const { return stopped_; }

    JsonValueReader::Outcome take(Value& out) {
        if (items_.size() != 1) return JsonValueReader::Outcome::TooDeep;  // cannot happen after a whole parse
        Item& root = items_.front();
        if (root.kind == Item::Kind::TooDeep) return JsonValueReader::Outcome::TooDeep;
        out = Value();
        place(root, [&out](auto&&... args) { out = Value(std::forward<decltype(args)>(args)...); });
        made_.clear();
        return JsonValueReader::Outcome::Ok;
    }

    // Buffers that a very large text grew are given back.
    void trim() {
        constexpr std::size_t kKept = 4096;
        if (items_.capacity() > kKept) std::vector<Item>().swap(items_);
        if (keys_.capacity() > kKept) std::vector<std::string_view>().swap(keys_);
        if (made_.capacity() > kKept) std::vector<Value>().swap(made_);
    }

    bool Null() { return add(Item{}); }
    bool Bool(bool b) {
        Item it{Item::Kind::Bool};
        it.v.b = b;
        return add(it);
    }
    bool Int(int i) {
        Item it{Item::Kind::Int};
        it.v.i = i;
        return add(it);
    }
    // The ranges of a parsed document: 32 bits signed, else unsigned, else null.
    bool Uint(unsigned u) {
        if (u <= static_cast<unsigned>(INT_MAX)) return Int(static_cast<int>(u));
        Item it{Item::Kind::Uint};
        it.v.u = u;
        return add(it);
    }
    bool Int64(std::int64_t n) {
        if (n >= INT_MIN && n <= INT_MAX) return Int(static_cast<int>(n));
        if (n > 0 && n <= static_cast<std::int64_t>(UINT_MAX)) return Uint(static_cast<unsigned>(n));
        return Null();
    }
    bool Uint64(std::uint64_t n) { return n <= UINT_MAX ? Uint(static_cast<unsigned>(n)) : Null(); }
    // Fractions as float; beyond the float range, null.
    bool Double(double d) {
        if (std::fabs(d) > static_cast<double>(FLT_MAX)) return Null();
        Item it{Item::Kind::Float};
        it.v.f = static_cast<float>(d);
        return add(it);
    }
    bool String(const char* text, rapidjson::SizeType size, bool) {
        Item it{Item::Kind::Text};
        it.v.size = size;
        it.text = text;
        return add(it);
    }
    bool Key(const char* text, rapidjson::SizeType size, bool) {
        if (skipping_ == 0) keys_.emplace_back(text, size);
        return true;
    }
    bool StartObject() { return open(); }
    bool StartArray() { return open(); }

    bool EndArray(rapidjson::SizeType count) {
        if (skipping_ > 0) return closeSkipped();
        --depth_;
        const std::size_t from = items_.size() - count;
        const std::size_t keptMade = firstMadeFrom(from);
        for (std::size_t i = from; i < items_.size(); ++i) {
            if (items_[i].kind == Item::Kind::TooDeep) return replaceWithTooDeep(from, keptMade);
        }
        ValueVector list;
        list.reserve(count);
        for (std::size_t i = from; i < items_.size(); ++i) {
            place(items_[i], [&list](auto&&... args) { list.emplace_back(std::forward<decltype(args)>(args)...); });
        }
        items_.resize(from);
        return addMade(Value(std::move(list)), keptMade);
    }

    bool EndObject(rapidjson::SizeType count) {
        if (skipping_ > 0) return closeSkipped();
        --depth_;
        const std::size_t from = items_.size() - count;
        const std::size_t keyFrom = keys_.size() - count;
        const std::size_t keptMade = firstMadeFrom(from);
        ValueMap members;
        members.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            Item& it = items_[from + i];
            const std::string_view name = keys_[keyFrom + i];
            // Of repeated names the first is kept; the others are not even read.
            if (it.kind == Item::Kind::TooDeep) {
                if (members.find(std::string(name)) != members.end()) continue;
                keys_.resize(keyFrom);
                return replaceWithTooDeep(from, keptMade);
            }
            place(it, [&members, name](auto&&... args) {
                members.try_emplace(std::string(name), std::forward<decltype(args)>(args)...);
            });
        }
        items_.resize(from);
        keys_.resize(keyFrom);
        return addMade(Value(std::move(members)), keptMade);
    }

private:
    bool add(const Item& it) {
        if (skipping_ == 0) items_.push_back(it);
        return true;
    }

    bool open() {
        if (skipping_ > 0) {
            ++skipping_;
            return true;
        }
        if (depth_ >= maxDepth_) {
            if (stopAtDepth_) {
                stopped_ = true;
                return false;
            }
            skipping_ = 1;
            return true;
        }
        ++depth_;
        return true;
    }

    // The container too deep to read stands as one item in its parent.
    bool closeSkipped() {
        if (--skipping_ == 0) items_.push_back(Item{Item::Kind::TooDeep});
        return true;
    }

    bool replaceWithTooDeep(std::size_t from, std::size_t keptMade) {
        items_.resize(from);
        made_.resize(keptMade);
        items_.push_back(Item{Item::Kind::TooDeep});
        return true;
    }

    // Containers made for the items from `from` on come last in made_, in
    // order; where the first of them stands.
    std::size_t firstMadeFrom(std::size_t from) const {
        for (std::size_t i = from; i < items_.size(); ++i) {
            if (items_[i].kind == Item::Kind::Made) return items_[i].v.made;
        }
        return made_.size();
    }

    bool addMade(Value&& container, std::size_t keptMade) {
        made_.resize(keptMade);
        Item it{Item::Kind::Made};
        it.v.made = static_cast<std::uint32_t>(made_.size());
        made_.push_back(std::move(container));
        items_.push_back(it);
        return true;
    }

    // Makes the item's value through put(constructor arguments).
    template <typename Put>
    void place(Item& it, Put&& put) {
        switch (it.kind) {
            case Item::Kind::Null: put(); break;
            case Item::Kind::Bool: put(it.v.b); break;
            case Item::Kind::Int: put(it.v.i); break;
            case Item::Kind::Uint: put(it.v.u); break;
            case Item::Kind::Float: put(it.v.f); break;
            case Item::Kind::Text: put(it.text, static_cast<std::size_t>(it.v.size)); break;
            case Item::Kind::Made: put(std::move(made_[it.v.made])); break;
            case Item::Kind::TooDeep: put(); break;  // handled by the callers
        }
    }

    std::vector<Item> items_;
    std::vector<std::string_view> keys_;
    std::vector<Value> made_;
    int maxDepth_ = 0;
    bool stopAtDepth_ = false;
    bool stopped_ = false;
    int depth_ = 0;
    int skipping_ = 0;  // nesting inside a container too deep to read
};

struct ReaderState {
    rapidjson::Reader reader;
    Builder builder;
    std::string buffer;  // the text, parsed in place
};

}  // namespace

JsonValueReader::Outcome JsonValueReader::read(const std::string& text, int maxDepth, Value& out,
                                               std::string& error) {
    thread_local ReaderState state;
    Outcome outcome = Outcome::Malformed;
    // The recursive parser is the quicker one; held to the depth limit, it
    // stops there, and a text that goes deeper is read by the iterative one,
    // which needs no stack for it.
    // A parsed document's reader passes over the bytes of a UTF-8 byte-order
    // mark at the start, each on its own; so does this one.
    std::size_t start = 0;
    for (const unsigned char mark : {0xEFu, 0xBBu, 0xBFu}) {
        if (start < text.size() && static_cast<unsigned char>(text[start]) == mark) ++start;
    }
    for (const bool recursive : {true, false}) {
        state.buffer.assign(text, start);
        state.builder.begin(maxDepth, recursive);
        rapidjson::InsituStringStream in(&state.buffer[0]);
        const rapidjson::ParseResult parsed =
            recursive ? state.reader.Parse<rapidjson::kParseInsituFlag>(in, state.builder)
                      : state.reader.Parse<rapidjson::kParseInsituFlag | rapidjson::kParseIterativeFlag>(
                            in, state.builder);
        if (recursive && state.builder.stoppedAtDepth()) continue;
        if (parsed.IsError()) {
            error = std::string(rapidjson::GetParseError_En(parsed.Code())) + " at " + std::to_string(parsed.Offset());
            outcome = Outcome::Malformed;
        } else {
            outcome = state.builder.take(out);
        }
        break;
    }
    state.builder.trim();
    if (state.buffer.capacity() > (1u << 20)) std::string().swap(state.buffer);
    return outcome;
}

/*
 * Keeps a std::vector of raw pointers in step with the reference counts of the objects they point
 * to. Adding an entry retains it and dropping one releases it, while reordering or moving a whole
 * list leaves the counts alone. Null is refused on entry, so the methods can call through entries
 * without a check. Erasing takes the entry out of the list before releasing it, since the release
 * may destroy the object.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Ref.h"

namespace engine {

// A list of reference-counted objects that holds one reference to each entry
// it contains (an object listed twice is retained twice).
template <class T>
class Vector {
    static_assert(std::is_pointer<T>::value, "Vector holds pointers to Ref objects");

public:
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;
    using reverse_iterator = typename std::vector<T>::reverse_iterator;
    using const_reverse_iterator = typename std::vector<T>::const_reverse_iterator;

    Vector() = default;
    // Only sets room aside; the list starts with size 0.
    explicit Vector(std::size_t capacity) { data_.reserve(capacity); }
    Vector(std::initializer_list<T> list) {
        for (T object : list) pushBack(object);
    }
    Vector(const Vector& other) : data_(other.data_) { retainAll(); }
    // Takes over the references along with the pointers, so no count changes; emptying the source
    // keeps its destructor from releasing them.
    Vector(Vector&& other) noexcept : data_(std::move(other.data_)) { other.data_.clear(); }
    Vector& operator=(const Vector& other) {
        if (this != &other) {
            // The copy retains the new entries before its destructor releases the old ones, so an
            // object in both lists never drops to zero in between.
            Vector copy(other);
            swapContents(copy);
        }
        return *this;
    }
    Vector& operator=(Vector&& other) noexcept {
        if (this != &other) {
            clear();
            data_ = std::move(other.data_);
            other.data_.clear();
        }
        return *this;
    }
    ~Vector() { clear(); }

    // Iterators expose the stored pointers: writing through one changes an entry without touching
    // a count, so use replace() for that.
    iterator begin() { return data_.begin(); }
    iterator end() { return data_.end(); }
    const_iterator begin() const { return data_.begin(); }
    const_iterator end() const { return data_.end(); }
    reverse_iterator rbegin() { return data_.rbegin(); }
    reverse_iterator rend() { return data_.rend(); }
    const_reverse_iterator rbegin() const { return data_.rbegin(); }
    const_reverse_iterator rend() const { return data_.rend(); }

    std::size_t size() const { return data_.size(); }
    bool empty() const { return data_.empty(); }
    void reserve(std::size_t n) { data_.reserve(n); }
    std::size_t capacity() const { return data_.capacity(); }

    // Out of range gives null. The pointer comes without a reference of its own, so a caller that
    // keeps it longer than the list does must retain it.
    T at(std::size_t index) const { return index < data_.size() ? data_[index] : nullptr; }
    T front() const { return data_.empty() ? nullptr : data_.front(); }
    T back() const { return data_.empty() ? nullptr : data_.back(); }
    bool contains(T object) const { return std::find(data_.begin(), data_.end(), object) != data_.end(); }
    // Index of the first occurrence, or -1.
    long getIndex(T object) const {
        auto it = std::find(data_.begin(), data_.end(), object);
        return it == data_.end() ? -1 : static_cast<long>(it - data_.begin());
    }
    const std::vector<T>& asStdVector() const { return data_; }

    void pushBack(T object) {
        if (!object) return;
        object->retain();
        data_.push_back(object);
    }
    void pushBack(const Vector& other) {
        for (T object : other.data_) pushBack(object);
    }
    void insert(std::size_t index, T object) {
        // The index may equal size(), which appends: with 3 entries, 3 is accepted and 4 is
        // ignored.
        if (!object || index > data_.size()) return;
        object->retain();
        data_.insert(data_.begin() + static_cast<std::ptrdiff_t>(index), object);
    }
    void popBack() {
        if (data_.empty()) return;
        T last = data_.back();
        data_.pop_back();
        last->release();
    }
    // Removes the first occurrence (or every one) of the object.
    void eraseObject(T object, bool removeAll = false) {
        for (auto it = data_.begin(); it != data_.end();) {
            if (*it == object) {
                it = data_.erase(it);
                object->release();
                if (!removeAll) return;
            } else {
                ++it;
            }
        }
    }
    iterator erase(iterator position) {
        // The pointer is saved first because erasing invalidates position, and it is still needed
        // for the release.
        T object = *position;
        auto next = data_.erase(position);
        object->release();
        return next;
    }
    void erase(std::size_t index) {
        if (index < data_.size()) erase(data_.begin() + static_cast<std::ptrdiff_t>(index));
    }
    void replace(std::size_t index, T object) {
        if (!object || index >= data_.size()) return;
        // Retaining first matters when the object is already in this slot: its count goes 1, 2, 1
        // instead of reaching zero.
        object->retain();
        data_[index]->release();
        data_[index] = object;
    }
    void swap(std::size_t a, std::size_t b) {
        if (a < data_.size() && b < data_.size()) std::swap(data_[a], data_[b]);
    }
    void reverse() { std::reverse(data_.begin(), data_.end()); }
    // Keeps the order of entries that compare equal.
    template <class Compare>
    void stableSort(Compare less) {
        std::stable_sort(data_.begin(), data_.end(), less);
    }
    void clear() {
        // Releasing may run destructors that look at this list: empty it first.
        std::vector<T> old;
        old.swap(data_);
        for (T object : old) object->release();
    }

private:
    void retainAll() {
        for (T object : data_) object->retain();
    }
    void swapContents(Vector& other) { data_.swap(other.data_); }

    std::vector<T> data_;
};

}  // namespace engine

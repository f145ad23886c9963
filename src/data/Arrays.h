#pragma once

#include "RuntimeError.h"

#include <array>
#include <vector>

// Fixed arrays with the lower bound the records declare (1 To n, or 0 To n).
// An index outside the bounds raises run-time error 9, never reads past the end.
template <class T, int Lo, int Hi> class BoundedArray {
public:
    static_assert(Hi >= Lo);
    static constexpr int LBound() { return Lo; }
    static constexpr int UBound() { return Hi; }

    T& operator[](int i) { return mItems[Slot(i)]; }
    const T& operator[](int i) const { return mItems[Slot(i)]; }

    auto begin() { return mItems.begin(); }
    auto end() { return mItems.end(); }
    auto begin() const { return mItems.begin(); }
    auto end() const { return mItems.end(); }
    void Fill(const T& value) { mItems.fill(value); }
    bool operator==(const BoundedArray&) const = default;

private:
    static size_t Slot(int i) {
        if (i < Lo || i > Hi) RaiseError(ErrorNumber::SubscriptOutOfRange, "BoundedArray", "Subscript out of range");
        return static_cast<size_t>(i - Lo);
    }
    std::array<T, Hi - Lo + 1> mItems{};
};

template <class T, int N> using Arr1 = BoundedArray<T, 1, N>;
template <class T, int N> using Arr0 = BoundedArray<T, 0, N>;

// A fixed two-dimensional array (1 To R, 1 To C), addressed as m(row, column).
template <class T, int R, int C> class Arr2 {
public:
    T& operator()(int r, int c) { return mItems[Slot(r, c)]; }
    const T& operator()(int r, int c) const { return mItems[Slot(r, c)]; }
    bool operator==(const Arr2&) const = default;

private:
    static size_t Slot(int r, int c) {
        if (r < 1 || r > R || c < 1 || c > C)
            RaiseError(ErrorNumber::SubscriptOutOfRange, "Arr2", "Subscript out of range");
        return static_cast<size_t>((r - 1) * C + (c - 1));
    }
    std::array<T, R * C> mItems{};
};

// A resizable list indexed from 1, empty until sized (UBound 0).
template <class T> class List1 {
public:
    T& operator[](int i) { return mItems[Slot(i)]; }
    const T& operator[](int i) const { return mItems[Slot(i)]; }

    int UBound() const { return static_cast<int>(mItems.size()); }
    bool Empty() const { return mItems.empty(); }
    // Sizes to 1..n with fresh elements (ReDim).
    void ReDim(int n) { mItems.assign(static_cast<size_t>(n < 0 ? 0 : n), T{}); }
    // Sizes to 1..n keeping the elements that remain (ReDim Preserve).
    void ReDimPreserve(int n) { mItems.resize(static_cast<size_t>(n < 0 ? 0 : n)); }
    void Erase() { mItems.clear(); }
    void Append(const T& item) { mItems.push_back(item); }
    void Remove(int i) { mItems.erase(mItems.begin() + static_cast<std::ptrdiff_t>(Slot(i))); }

    auto begin() { return mItems.begin(); }
    auto end() { return mItems.end(); }
    auto begin() const { return mItems.begin(); }
    auto end() const { return mItems.end(); }
    std::vector<T>& Items() { return mItems; }
    const std::vector<T>& Items() const { return mItems; }
    bool operator==(const List1&) const = default;

private:
    size_t Slot(int i) const {
        if (i < 1 || i > UBound()) RaiseError(ErrorNumber::SubscriptOutOfRange, "List1", "Subscript out of range");
        return static_cast<size_t>(i - 1);
    }
    std::vector<T> mItems;
};

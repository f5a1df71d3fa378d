// Bounds-checked arrays with their own lower and upper bounds.
//
// An index outside the bounds is run-time error 9, never undefined behaviour.
// Resize keeps the contents of the elements that stay within the new bounds.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "Runtime.h"

namespace rt {

template <class T>
class Array {
public:
    Array() = default;
    // An array with elements lo..hi; hi < lo gives an empty array.
    Array(long lo, long hi) { ReDim(lo, hi); }

    long LBound() const { return lo_; }
    long UBound() const { return lo_ + static_cast<long>(v_.size()) - 1; }
    long Count() const { return static_cast<long>(v_.size()); }
    bool Empty() const { return v_.empty(); }

    // Discards the contents.
    void ReDim(long lo, long hi) {
        lo_ = lo;
        v_.assign(hi >= lo ? static_cast<std::size_t>(hi - lo + 1) : 0, Cell{});
    }
    // Keeps the contents of indices that stay within bounds (lower bound stays).
    void ReDimPreserve(long hi) {
        v_.resize(hi >= lo_ ? static_cast<std::size_t>(hi - lo_ + 1) : 0, Cell{});
    }
    void Erase() { v_.clear(); }
    void Fill(const T& value) { std::fill(v_.begin(), v_.end(), Cell{value}); }

    T& operator()(long i) { return v_[Index(i)].v; }
    const T& operator()(long i) const { return v_[Index(i)].v; }
    T& operator[](long i) { return v_[Index(i)].v; }
    const T& operator[](long i) const { return v_[Index(i)].v; }

    bool InBounds(long i) const { return i >= lo_ && i <= UBound(); }

    // Element-wise removal, used when rows are deleted from parallel arrays.
    void RemoveAt(long i) { v_.erase(v_.begin() + static_cast<std::ptrdiff_t>(Index(i))); }

private:
    // Each element in a cell of its own, so that an array of flags gives a
    // real reference to one flag (no packed bool storage).
    struct Cell {
        T v{};
    };

public:
    // Iteration from the lower bound to the upper bound.
    template <class It, class V>
    struct Iter {
        It it;
        V& operator*() const { return it->v; }
        Iter& operator++() {
            ++it;
            return *this;
        }
        Iter operator+(std::ptrdiff_t n) const { return {it + n}; }
        bool operator==(const Iter& o) const { return it == o.it; }
    };
    using iterator = Iter<typename std::vector<Cell>::iterator, T>;
    using const_iterator = Iter<typename std::vector<Cell>::const_iterator, const T>;
    iterator begin() { return {v_.begin()}; }
    iterator end() { return {v_.end()}; }
    const_iterator begin() const { return {v_.begin()}; }
    const_iterator end() const { return {v_.end()}; }

private:
    std::size_t Index(long i) const {
        if (i < lo_ || i > UBound()) Raise(ErrSubscript);
        return static_cast<std::size_t>(i - lo_);
    }
    long lo_ = 0;
    std::vector<Cell> v_;
};

// Two-dimensional array; both dimensions have their own bounds. ReDimPreserve
// changes only the upper bound of the last dimension, as the original runtime did.
template <class T>
class Array2 {
public:
    Array2() = default;
    Array2(long lo1, long hi1, long lo2, long hi2) { ReDim(lo1, hi1, lo2, hi2); }

    long LBound(int dim) const { return dim == 1 ? lo1_ : lo2_; }
    long UBound(int dim) const { return dim == 1 ? lo1_ + n1_ - 1 : lo2_ + n2_ - 1; }
    bool Empty() const { return v_.empty(); }

    void ReDim(long lo1, long hi1, long lo2, long hi2) {
        lo1_ = lo1;
        lo2_ = lo2;
        n1_ = hi1 >= lo1 ? hi1 - lo1 + 1 : 0;
        n2_ = hi2 >= lo2 ? hi2 - lo2 + 1 : 0;
        v_.assign(static_cast<std::size_t>(n1_ * n2_), T{});
    }
    void ReDimPreserve(long hi2) {
        long n2 = hi2 >= lo2_ ? hi2 - lo2_ + 1 : 0;
        std::vector<T> nv(static_cast<std::size_t>(n1_ * n2), T{});
        for (long i = 0; i < n1_; ++i)
            for (long j = 0; j < std::min(n2, n2_); ++j)
                nv[static_cast<std::size_t>(i * n2 + j)] = v_[static_cast<std::size_t>(i * n2_ + j)];
        v_.swap(nv);
        n2_ = n2;
    }
    void Erase() {
        v_.clear();
        n1_ = n2_ = 0;
    }
    void Fill(const T& value) { std::fill(v_.begin(), v_.end(), value); }

    T& operator()(long i, long j) { return v_[Index(i, j)]; }
    const T& operator()(long i, long j) const { return v_[Index(i, j)]; }

private:
    std::size_t Index(long i, long j) const {
        if (i < lo1_ || i >= lo1_ + n1_ || j < lo2_ || j >= lo2_ + n2_) Raise(ErrSubscript);
        return static_cast<std::size_t>((i - lo1_) * n2_ + (j - lo2_));
    }
    long lo1_ = 0, lo2_ = 0, n1_ = 0, n2_ = 0;
    std::vector<T> v_;
};

}  // namespace rt

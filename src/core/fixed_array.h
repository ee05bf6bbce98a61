// Fixed-capacity containers of the analysis model: 1-based arrays, pair arrays
// and blank-padded text fields. Nothing here allocates on the heap.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "core/internal_error.h"
#include "core/method_id.h"

namespace velko {

// Array indexed 1..N. An index outside that range is an internal fault: it is
// reported as InternalError instead of touching memory outside the array.
template <class T, int N>
class Arr1 {
 public:
  T& operator()(int i) {
    Check(i);
    return v_[i];
  }
  const T& operator()(int i) const {
    Check(i);
    return v_[i];
  }
  static constexpr int size() { return N; }
  void fill(const T& x) { v_.fill(x); }
  // Elements 1..n as a contiguous view (n is held to 0..N).
  std::span<const T> First(int n) const {
    const int k = n < 0 ? 0 : (n > N ? N : n);
    return std::span<const T>(v_.data() + 1, static_cast<std::size_t>(k));
  }

 private:
  static void Check(int i) {
    if (i < 1 || i > N) ThrowIndexError("Arr1", i, N);
  }
  std::array<T, N + 1> v_{};
};

// Two-dimensional array indexed (1..R, 1..C).
template <class T, int R, int C>
class Arr2 {
 public:
  T& operator()(int i, int j) {
    Check(i, j);
    return v_[i][j];
  }
  const T& operator()(int i, int j) const {
    Check(i, j);
    return v_[i][j];
  }
  void fill(const T& x) {
    for (auto& row : v_) row.fill(x);
  }

 private:
  static void Check(int i, int j) {
    if (i < 1 || i > R) ThrowIndexError("Arr2 row", i, R);
    if (j < 1 || j > C) ThrowIndexError("Arr2 column", j, C);
  }
  std::array<std::array<T, C + 1>, R + 1> v_{};
};

// A per-depth quantity stored per grid segment as a value at the top (k = 1)
// and at the bottom (k = 2) of the segment. It can also be addressed as one
// list of 2 x NSUB points: point 2i-1 is the top, point 2i the bottom of i.
template <int NSEG>
class PairArray {
 public:
  double& operator()(int k, int i) { return a_(k, i); }
  const double& operator()(int k, int i) const { return a_(k, i); }
  double& Point(int p) { return a_(p % 2 == 1 ? 1 : 2, (p + 1) / 2); }
  const double& Point(int p) const { return a_(p % 2 == 1 ? 1 : 2, (p + 1) / 2); }
  void fill(double x) { a_.fill(x); }

 private:
  Arr2<double, 2, NSEG> a_;
};

// One T per capacity method, indexed by MethodId.
template <class T>
class ByMethod {
 public:
  T& operator()(MethodId id) { return a_(Index(id)); }
  const T& operator()(MethodId id) const { return a_(Index(id)); }

 private:
  Arr1<T, kMethods> a_;
};

// A per-row value for every capacity method, indexed (row, MethodId).
template <class T, int R>
class RowsByMethod {
 public:
  T& operator()(int j, MethodId id) { return a_(j, Index(id)); }
  const T& operator()(int j, MethodId id) const { return a_(j, Index(id)); }

 private:
  Arr2<T, R, kMethods> a_;
};

// Blank-padded text field of exactly N characters.
template <int N>
class Text {
 public:
  Text() { c_.fill(' '); }
  // Stores s cut to N characters and padded with blanks.
  void Set(std::string_view s) {
    c_.fill(' ');
    for (std::size_t i = 0; i < s.size() && i < static_cast<std::size_t>(N); ++i) c_[i] = s[i];
  }
  std::string_view View() const { return std::string_view(c_.data(), N); }
  // The text cut after its last non-blank character.
  std::string_view Trimmed() const {
    std::size_t n = N;
    while (n > 0 && c_[n - 1] == ' ') --n;
    return std::string_view(c_.data(), n);
  }
  static constexpr int width() { return N; }

 private:
  std::array<char, N> c_;
};

}  // namespace velko

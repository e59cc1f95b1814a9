// The std::ranges algorithms the program uses, for the libc++ of Debian's emscripten,
// which has none of them; the browser's build includes this before every file, so that
// the shared code reads the same in both builds. A newer libc++ brings its own.
#pragma once

#include <algorithm>
#include <functional>
#include <iterator>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000

namespace std::ranges {

// What copy returns: the position just past the last element read and the one just past the last
// element written.
template <class I, class O>
struct in_out_result {
  I in;
  O out;
};

// Compares the projected element, not the element itself, with the value. Without a match the
// result is the end of the range, which callers must test before dereferencing; the iterator
// points into r, so r has to outlive it.
template <class R, class T, class P = std::identity>
constexpr auto find(R&& r, const T& value, P projection = {}) {
  auto it = std::begin(r);
  for (; it != std::end(r); ++it) {
    if (std::invoke(projection, *it) == value) break;
  }
  return it;
}

template <class R, class F, class P = std::identity>
constexpr auto find_if(R&& r, F predicate, P projection = {}) {
  auto it = std::begin(r);
  for (; it != std::end(r); ++it) {
    if (std::invoke(predicate, std::invoke(projection, *it))) break;
  }
  return it;
}

template <class R, class F, class P = std::identity>
constexpr std::ptrdiff_t count_if(R&& r, F predicate, P projection = {}) {
  std::ptrdiff_t n = 0;
  for (auto&& element : r) n += std::invoke(predicate, std::invoke(projection, element)) ? 1 : 0;
  return n;
}

// The projection goes on to count_if, so the lambda already receives the projected value.
template <class R, class T, class P = std::identity>
constexpr std::ptrdiff_t count(R&& r, const T& value, P projection = {}) {
  return ranges::count_if(r, [&value](const auto& x) { return x == value; }, projection);
}

// Searches for the first element that fails the predicate; finding none means true, so an empty
// range gives true.
template <class R, class F, class P = std::identity>
constexpr bool all_of(R&& r, F predicate, P projection = {}) {
  return ranges::find_if(r, std::not_fn(predicate), projection) == std::end(r);
}

// An empty range gives false here, the opposite of all_of.
template <class R, class F, class P = std::identity>
constexpr bool any_of(R&& r, F predicate, P projection = {}) {
  return ranges::find_if(r, predicate, projection) != std::end(r);
}

// Nothing checks the room at out: it must take every element of r or be an inserting iterator.
// Copying 3 elements to a pointer p returns p + 3 as out.
template <class R, class O>
constexpr auto copy(R&& r, O out) {
  auto it = std::begin(r);
  for (; it != std::end(r); ++it, ++out) *out = *it;
  return in_out_result<decltype(it), O>{it, out};
}

template <class R, class T>
constexpr void replace(R&& r, const T& old_value, const T& new_value) {
  std::replace(std::begin(r), std::end(r), old_value, new_value);
}

// The function object is taken by value, so whatever state it gathers is found in the returned
// copy.
template <class R, class F>
constexpr F for_each(R&& r, F f) {
  for (auto&& element : r) std::invoke(f, element);
  return f;
}

// Elements whose projected keys compare equal keep their order; compare must be a strict ordering
// (less, not less-or-equal).
template <class R, class C = std::less<>, class P = std::identity>
void stable_sort(R&& r, C compare = {}, P projection = {}) {
  std::stable_sort(std::begin(r), std::end(r), [&](const auto& a, const auto& b) {
    return std::invoke(compare, std::invoke(projection, a), std::invoke(projection, b));
  });
}

}  // namespace std::ranges

#endif

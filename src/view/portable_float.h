// The shortest round-trip text of a float without std::to_chars, for a standard library
// that has none for floating point (LLVM 14's libc++, under emscripten).
#pragma once

#include <string>

namespace vemo {

// What std::to_chars(first, last, value) writes: the fewest significant digits that read
// back as `value`, the nearest to it of those, in fixed or scientific form, whichever is
// shorter (fixed on a tie): "0.001", "1e+06", "-1.17549435e-38", "inf", "nan".
std::string PortableShortestFloat(float value);

}  // namespace vemo

// The description file's bytes: a 32-bit little-endian length L, then L bytes of text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vemo {

inline constexpr std::size_t DescriptionHeaderBytes = 4;

// The length as the file stores it, least significant byte first.
std::string DescriptionHeader(std::int32_t length);
std::int32_t DescriptionLength(const unsigned char (&header)[DescriptionHeaderBytes]);

}  // namespace vemo

// The description file's bytes: a 32-bit little-endian length L, then L bytes of text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vemo {

// The length as the file stores it, least significant byte first.
std::string DescriptionHeader(std::int32_t length);
std::int32_t DescriptionLength(const unsigned char (&header)[4]);

}  // namespace vemo

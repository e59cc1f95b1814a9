// The description file's length field.
#include "theme/description_file.h"

namespace vemo {

// Converts the length field to and from its four bytes by shifts, so that the machine's own byte
// order does not matter: 258 is stored as 02 01 00 00.
std::string DescriptionHeader(std::int32_t length) {
  const auto value = static_cast<std::uint32_t>(length);
  std::string header(DescriptionHeaderBytes, '\0');
  for (std::size_t k = 0; k < DescriptionHeaderBytes; ++k) header[k] = static_cast<char>((value >> (8 * k)) & 0xFF);
  return header;
}

std::int32_t DescriptionLength(const unsigned char (&header)[DescriptionHeaderBytes]) {
  std::uint32_t value = 0;
  // Goes from the most significant byte down; a top bit set in header[3] gives a negative length,
  // which the caller must check for.
  for (int k = 3; k >= 0; --k) value = (value << 8) | header[k];
  return static_cast<std::int32_t>(value);
}

}  // namespace vemo

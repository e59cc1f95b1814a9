// The description file's length field.
#include "theme/description_file.h"

namespace vemo {

std::string DescriptionHeader(std::int32_t length) {
  const auto value = static_cast<std::uint32_t>(length);
  std::string header(4, '\0');
  for (int k = 0; k < 4; ++k) header[k] = static_cast<char>((value >> (8 * k)) & 0xFF);
  return header;
}

std::int32_t DescriptionLength(const unsigned char (&header)[4]) {
  std::uint32_t value = 0;
  for (int k = 3; k >= 0; --k) value = (value << 8) | header[k];
  return static_cast<std::int32_t>(value);
}

}  // namespace vemo

// SymbolIndex: the symbol names' first positions, found by hashing instead of by a
// scan of every name; fixed storage, so that building it allocates nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vemo {

class SymbolIndex {
 public:
  // Forgets every name.
  void Clear() { positions_.fill(0); }

  // Records position k (1..255) under `name`, unless an earlier position holds
  // the same name: the first one wins, as a scan from position 1 finds it. `name_at(k)`
  // gives the name at a recorded position.
  template <class NameAt>
  void Add(std::string_view name, int k, const NameAt& name_at) {
    for (std::size_t slot = Hash(name);; slot = (slot + 1) % Slots) {
      if (positions_[slot] == 0) {
        positions_[slot] = static_cast<std::uint8_t>(k);
        return;
      }
      if (name_at(positions_[slot]) == name) return;
    }
  }

  // The first position whose name is `token`, or 0.
  template <class NameAt>
  int Find(std::string_view token, const NameAt& name_at) const {
    for (std::size_t slot = Hash(token);; slot = (slot + 1) % Slots) {
      const int k = positions_[slot];
      if (k == 0 || name_at(k) == token) return k;
    }
  }

 private:
  // Twice the most names a theme holds, so that probes stay short and a free slot
  // always ends them.
  static constexpr std::size_t Slots = 256;

  // FNV-1a: the token bytes spread well enough over 256 slots.
  static std::size_t Hash(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (const char c : text) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return (h ^ (h >> 16)) % Slots;
  }

  std::array<std::uint8_t, Slots> positions_{};
};

}  // namespace vemo

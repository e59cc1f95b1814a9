// The storage behind ThemeStore, shared by the store and the loader: two table sets, the
// one readers see and the one the next load fills, and the fixed buffers a load works in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string_view>

#include "theme/symbol_index.h"
#include "theme/theme_store.h"

namespace vemo {

inline constexpr std::size_t ReadBufferBytes = 4096;
// A component's name: ThemePath, its extension and the NUL.
inline constexpr std::size_t ComponentNameBytes = MaxThemePathBytes + ThemeSuffixBytes + 1;
inline constexpr std::size_t MessageBytes = 2 * ComponentNameBytes;

inline char* Slot(char* table, int k) {
  return table + static_cast<std::size_t>(k - 1) * TokenSlotBytes;
}
inline std::string_view SlotText(const char* slot) { return {slot, ::strnlen(slot, TokenSlotBytes)}; }

// Why a load is refused: the reason and a hint for mending the file, in French.
struct Refusal {
  char Reason[MessageBytes];
  char Hint[MessageBytes];
};

// One complete theme: each table and SymbolNames is one block, left unfilled; a load
// writes each table up to its "FIN" and no reader goes further, so no slot is read
// before it is written.
struct TableSet {
  std::unique_ptr<char[]> Tables[3];
  int Written[3] = {};  // slots 1..Written[t] of table t hold tokens
  // Slots 1..FromFile[t] hold the file's own lines; the rest, up to Written[t], are the
  // empty tokens read past the end of a file without "FIN".
  int FromFile[3] = {};
  std::unique_ptr<char[]> Names;
  std::uint8_t NameLengths[MaxNeurons + 1] = {};
  int NameCount = 0;
  SymbolIndex Index;

  bool Allocate() {
    const std::size_t table_bytes = static_cast<std::size_t>(TokenSlots) * TokenSlotBytes;
    Names.reset(new (std::nothrow) char[static_cast<std::size_t>(SymbolSlots) * TokenSlotBytes]);
    bool ok = Names != nullptr;
    for (auto& table : Tables) {
      table.reset(new (std::nothrow) char[table_bytes]);
      ok = ok && table != nullptr;
    }
    return ok;
  }

  std::string_view Name(int k) const {
    return {Names.get() + static_cast<std::size_t>(k - 1) * TokenSlotBytes, NameLengths[k]};
  }
};

// The theme readers see, the set the next load fills (swapped in only once the whole
// theme is good), and the buffers a load works in, so that it never allocates.
struct ThemeStore::Storage {
  TableSet Sets[2];
  int Shown = 0;
  char ReadBuffer[ReadBufferBytes];
  char ComponentNames[3][ComponentNameBytes];
  Refusal Refused;

  TableSet& Current() { return Sets[Shown]; }
  const TableSet& Current() const { return Sets[Shown]; }
  TableSet& Spare() { return Sets[1 - Shown]; }
};

}  // namespace vemo

// ThemeStore, the theme in memory: ThemePath, the three token tables, SymbolNames, the
// counts and the one cursor through which every reader takes tokens.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace vemo {

class Files;
struct ForeignTheme;
struct ThemeLoad;

inline constexpr int TokenSlots = 14400;      // slots 1..14400 of each table
inline constexpr int SymbolSlots = 240;       // SymbolNames slots 1..240
inline constexpr std::size_t TokenFileBytes = 24;  // a token's limit, in the file's bytes
// A token held as UTF-8: every CP850 byte takes at most 3 bytes, plus the NUL.
inline constexpr std::size_t TokenSlotBytes = 3 * TokenFileBytes + 1;
inline constexpr std::size_t MaxThemePathCharacters = 255;
// What those characters take at most as UTF-8; a name can hold more bytes than that
// (bytes that are not UTF-8 count as no character) and is then refused too.
inline constexpr std::size_t MaxThemePathBytes = 4 * MaxThemePathCharacters;
// Every file of a theme is ThemePath and a suffix of this many bytes (".SYM", ".STA"...).
inline constexpr std::size_t ThemeSuffixBytes = 4;
// The network's capacity: one neuron a symbol, "FIN" included, so a theme holds at most
// this many symbols.
inline constexpr int MaxNeurons = 120;

// Every table ends with this token, and every example of the lists and the examples
// with the other.
inline constexpr std::string_view TableEnd = "FIN";
inline constexpr std::string_view ExampleEnd = "*";

enum TableId : int { SymbolsTable = 0, ListsTable = 1, ExamplesTable = 2 };

struct TokenCursor {
  int Table = SymbolsTable;
  int NextSlot = 1;
};

class ThemeStore {
 public:
  ThemeStore();
  ~ThemeStore();
  ThemeStore(const ThemeStore&) = delete;
  ThemeStore& operator=(const ThemeStore&) = delete;

  // Allocates every table once, contiguously; false when memory is missing.
  bool AllocateTables();
  void ReleaseTables();

  void SelectTable(int table);
  // The token at the cursor, which then advances. Past the table's "FIN" (or slot
  // 14400) it yields "FIN", so every reader ends. The view stays valid until the next load.
  std::string_view NextToken();

  // SymbolNames slot k, 1-based; empty past the loaded names.
  std::string_view SymbolName(int k) const;
  // The first k whose SymbolName(k) is `token`, as a scan from slot 1 finds it; 0 when
  // no symbol has that name ("FIN" is the last one).
  int FindSymbol(std::string_view token) const;
  // How many slots of `table`, from slot 1, hold lines of its file; the slots after, up
  // to "FIN" or slot 14400, hold the empty tokens read past the end of a file without
  // "FIN", which readers see but no report should count.
  int FileLines(int table) const;

  std::string ThemePath;  // UTF-8; empty while no theme is designated
  int NeuronCount = 0;
  int InputCount = 0;
  TokenCursor Cursor;

 private:
  friend ThemeLoad LoadTheme(ThemeStore& store, const std::string& path, Files& files,
                             ForeignTheme* foreign);
  struct Storage;
  std::unique_ptr<Storage> storage_;
};

// The last line of a refused load or name: what the store still holds, in French.
std::string_view ThemeKeptText(const ThemeStore& store);

}  // namespace vemo

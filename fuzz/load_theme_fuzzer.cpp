// LoadTheme on arbitrary component files: two themes loaded in a row from the fuzzer's
// bytes, each table compared with a plain reading of the file format, and a refused
// load checked to leave the theme before it exactly as it was.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "fuzz_folder.h"
#include "fuzz_platform.h"
#include "report/theme_load_report.h"
#include "status/status_panel.h"
#include "support/theme_files.h"
#include "theme/cp850.h"
#include "theme/theme_store.h"

namespace {

using vemo::ThemeStore;

// The loader's limits: tables of 14400 tokens, lines of 24 bytes (a longer line is
// refused), a network of at most 120 neurons, "FIN" included (a larger theme is refused).
constexpr int MaxNeurons = 120;
constexpr std::size_t MaxFileBytes = 64 * 1024;  // 14400 short lines and more

struct Theme {
  std::array<std::optional<std::string>, 3> files;  // nothing: the file is missing
};

// What the tables hold, as their readers see it: each table's tokens up to its "FIN",
// each followed by a NUL (no token holds one).
struct Snapshot {
  std::array<std::string, 3> tables;
  std::string names;
  int neurons = 0;
  int inputs = 0;
  friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

FUZZ_ORACLE void Add(std::string& joined, std::string_view token) {
  joined += token;
  joined += '\0';
}

FUZZ_ORACLE Snapshot Take(ThemeStore& store) {
  Snapshot shot;
  for (int t = 0; t < 3; ++t) {
    store.SelectTable(t);
    // Past slot 14400 the cursor yields "FIN": every walk ends.
    std::string_view token;
    for (int k = 0; k <= vemo::TokenSlots && token != "FIN"; ++k) {
      token = store.NextToken();
      Add(shot.tables[t], token);
    }
    FUZZ_REQUIRE(token == "FIN");
  }
  for (int k = 1; k <= store.NeuronCount; ++k) Add(shot.names, store.SymbolName(k));
  shot.neurons = store.NeuronCount;
  shot.inputs = store.InputCount;
  return shot;
}

// The table a file gives, joined as in a Snapshot: each line's bytes up to the carriage
// return (the byte after it is discarded), cut at a NUL, as UTF-8; up to "FIN" or 14400
// tokens, then "FIN". Nothing when a line is longer than 24 bytes; `count` is the
// number of tokens, "FIN" included.
FUZZ_ORACLE std::optional<std::string> PlainTable(std::string_view bytes, int& count) {
  std::string table;
  std::size_t i = 0;
  for (count = 1; count <= vemo::TokenSlots; ++count) {
    const std::size_t end = std::min(bytes.find('\r', i), bytes.size());
    const std::string_view line = bytes.substr(i, end - i);
    i = std::min(end + 2, bytes.size());
    if (line.size() > vemo::TokenFileBytes) return std::nullopt;
    const std::string token = vemo::Cp850ToUtf8(line.substr(0, line.find('\0')));
    Add(table, token);
    if (token == "FIN") return table;
  }
  Add(table, "FIN");
  return table;
}

// The snapshot a good theme gives, or nothing when the loader must refuse it.
FUZZ_ORACLE std::optional<Snapshot> Expected(const Theme& theme) {
  Snapshot shot;
  for (int t = 0; t < 3; ++t) {
    if (!theme.files[t]) return std::nullopt;
    int count = 0;
    std::optional<std::string> table = PlainTable(*theme.files[t], count);
    if (!table) return std::nullopt;
    shot.tables[t] = std::move(*table);
    if (t == 0) {
      if (count > MaxNeurons) return std::nullopt;
      shot.names = shot.tables[0];
      shot.neurons = shot.inputs = count;
    }
  }
  return shot;
}

// A file from the fuzzer's bytes; one byte can repeat its chunk up to 16384 times, so
// that small inputs reach the tables' limit of 14400 lines.
std::string FileBytes(FuzzedDataProvider& data) {
  const std::uint8_t repeat = data.ConsumeIntegral<std::uint8_t>();
  const std::string chunk = data.ConsumeRandomLengthString(4096);
  std::size_t times = repeat < 192 ? 1 : static_cast<std::size_t>(repeat - 191) * 256;
  if (!chunk.empty()) times = std::min(times, std::max<std::size_t>(1, MaxFileBytes / chunk.size()));
  std::string bytes;
  bytes.reserve(chunk.size() * times);
  for (std::size_t k = 0; k < times; ++k) bytes += chunk;
  return bytes;
}

const vemo::fuzz::ScratchFolder& Folder() {
  static const vemo::fuzz::ScratchFolder folder;
  return folder;
}

std::string WriteTheme(const Theme& theme, const std::string& name) {
  const auto bytes = [&](int t) {
    return theme.files[t] ? std::optional<std::string_view>(*theme.files[t]) : std::nullopt;
  };
  return vemo::test::WriteThemeFiles(
      Folder().File(name),
      {.description = std::nullopt, .symbols = bytes(0), .lists = bytes(1), .examples = bytes(2)});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider provider(data, size);
  std::array<Theme, 2> themes;
  for (Theme& theme : themes) {
    // Bits 0..2: file t is missing. With bits 6 and 7 set, bits 3..5: file t is not
    // closed by a last line "FIN" (the loader then reads up to 14400 lines, slowly
    // enough that most inputs had better avoid it).
    const std::uint8_t flags = provider.ConsumeIntegral<std::uint8_t>();
    const bool unclosed = (flags & 0xC0) == 0xC0;
    for (int t = 0; t < 3; ++t) {
      std::string bytes = FileBytes(provider);
      if (!unclosed || (flags & (8u << t)) == 0) bytes += "\r\nFIN";
      if ((flags & (1u << t)) == 0) theme.files[t] = std::move(bytes);
    }
  }

  // One store for the whole session, reset by a small known theme before each input:
  // allocating the tables every time would cost more than the loads themselves.
  static vemo::fuzz::FuzzPlatform platform;
  static vemo::StatusPanel status(platform);
  static ThemeStore store;
  static const std::string start = [] {
    FUZZ_REQUIRE(store.AllocateTables());
    Theme small;
    small.files = {std::string("A\r\nB\r\nFIN"), std::string("A\r\n*\r\nFIN"), std::string("B\r\n*\r\nFIN")};
    return WriteTheme(small, "start");
  }();
  FUZZ_REQUIRE(vemo::LoadTheme(store, status, start));
  Snapshot before = Take(store);

  for (std::size_t n = 0; n < themes.size(); ++n) {
    const std::string base = WriteTheme(themes[n], "T" + std::to_string(n));
    const std::optional<Snapshot> expected = Expected(themes[n]);
    status.SetStatusLines("", "", "", "");
    const bool loaded = vemo::LoadTheme(store, status, base);
    FUZZ_REQUIRE(loaded == expected.has_value());
    const Snapshot after = Take(store);
    FUZZ_REQUIRE(after == (loaded ? *expected : before));
    if (!loaded) FUZZ_REQUIRE(!status.Line(2).empty());  // a refusal says why
    before = after;
  }
  return 0;
}

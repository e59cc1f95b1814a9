// The stimulation parser on arbitrary text typed into dialog 100, over a few loaded and
// trained themes: the inputs switched on are those a plain reading of the descriptors
// names, and the generalisation names exactly the symbols whose output is on.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/stimulation_command.h"
#include "engine/cycle_table.h"
#include "engine/learning_run.h"
#include "engine/network_state.h"
#include "fuzz_check.h"
#include "fuzz_folder.h"
#include "fuzz_platform.h"
#include "platform/utf8.h"
#include "report/theme_load_report.h"
#include "status/status_panel.h"
#include "support/theme_files.h"
#include "theme/cp850.h"
#include "theme/foreign_text.h"
#include "theme/theme_store.h"

namespace {

// A theme in memory with its trained network; symbols in code page 850 bytes.
struct LoadedTheme {
  LoadedTheme(const vemo::fuzz::ScratchFolder& folder, const std::string& name,
              const std::string& symbols, const std::string& lists) {
    const std::string base =
        vemo::test::WriteThemeFiles(folder.File(name), {.symbols = symbols, .lists = lists, .examples = lists});
    FUZZ_REQUIRE(store.AllocateTables() && vemo::LoadTheme(store, status, base));
    vemo::ClearCycleTable(*cycles);
    vemo::RunLearning(store, *net, *cycles);
  }

  vemo::fuzz::FuzzPlatform platform;
  vemo::StatusPanel status{platform};
  vemo::ThemeStore store;
  std::unique_ptr<vemo::NetworkState> net = std::make_unique<vemo::NetworkState>();
  std::unique_ptr<vemo::CycleTable> cycles = std::make_unique<vemo::CycleTable>();
};

std::vector<std::unique_ptr<LoadedTheme>> MakeThemes() {
  const vemo::fuzz::ScratchFolder folder;
  std::vector<std::unique_ptr<LoadedTheme>> themes;
  // Accents (0x82 é, 0x8A è), a symbol given twice, an empty symbol, blanks, "*".
  themes.push_back(std::make_unique<LoadedTheme>(
      folder, "MIXED", "/2\r\n/3\r\n\x82vier\r\nfour\r\n/2\r\n\r\n a\r\n*\r\nlit \x8A\r\nFIN",
      "/2\r\n/3\r\n*\r\n\x82vier\r\nfour\r\n*\r\n a\r\nlit \x8A\r\n*\r\nFIN"));
  std::string symbols, lists;
  for (int k = 1; k <= 119; ++k) {
    symbols += "s" + std::to_string(k) + "\r\n";
    lists += "s" + std::to_string(k) + "\r\ns" + std::to_string(k % 119 + 1) + "\r\n*\r\n";
  }
  themes.push_back(std::make_unique<LoadedTheme>(folder, "FULL", symbols + "FIN", lists + "FIN"));
  themes.push_back(std::make_unique<LoadedTheme>(folder, "EMPTY", "FIN", "FIN"));
  return themes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::vector<std::unique_ptr<LoadedTheme>> themes = MakeThemes();
  FuzzedDataProvider provider(data, size);
  LoadedTheme& theme = *themes[provider.ConsumeIntegralInRange<std::size_t>(0, themes.size() - 1)];
  const bool as_file_bytes = provider.ConsumeBool();
  const std::string raw = provider.ConsumeRemainingBytesAsString();
  // Either bytes as they come (possibly not UTF-8 at all), or text a user could type.
  const std::string typed = as_file_bytes ? vemo::Cp850ToUtf8(raw) : raw;

  vemo::StimulationState state;
  theme.platform.item = vemo::DescriptorListItem;
  theme.platform.answer = typed;
  const vemo::StimulationContext context{theme.platform, theme.status, theme.store, *theme.net, state};
  const int result = vemo::EnterStimulus(context);

  // The plain reading: the text cut to 199 characters must end with ";" but for blanks
  // and line ends; each descriptor, folded as a conversion writes it, switches on the
  // first symbol before "FIN" that equals it.
  std::string text(vemo::Utf8Prefix(typed, vemo::DescriptorListCharacters));
  FUZZ_REQUIRE(state.DescriptorListText == text);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\r' || text.back() == '\n')) text.pop_back();
  const bool well_formed = !text.empty() && text.back() == ';';
  FUZZ_REQUIRE(result == (well_formed ? 1 : 0));
  const int neurons = vemo::NetworkSize(theme.store);
  std::array<float, vemo::MaxNeurons + 1> inputs{};
  bool unknown = false;
  if (well_formed) {
    std::size_t start = 0;
    while (start < text.size()) {
      const std::size_t end = text.find(';', start);
      const std::string descriptor = vemo::FoldedAsConverted(std::string_view(text).substr(start, end - start));
      start = end + 1;
      if (descriptor.empty()) continue;
      for (int j = 1; j <= neurons; ++j) {
        const std::string_view name = theme.store.SymbolName(j);
        if (name == "FIN") {
          unknown = true;
          break;
        }
        if (name == descriptor) {
          inputs[static_cast<std::size_t>(j)] = vemo::ActiveValue;
          break;
        }
      }
    }
  }
  for (int j = 1; j <= vemo::MaxNeurons; ++j) {
    FUZZ_REQUIRE(theme.net->Inputs[static_cast<std::size_t>(j)] == inputs[static_cast<std::size_t>(j)]);
  }
  if (!well_formed) {
    FUZZ_REQUIRE(theme.status.Line(2) == "il manque un point virgule à la fin");
    return 0;
  }
  FUZZ_REQUIRE((theme.status.Line(4) == " inconnu. Il va être ignoré") == unknown);

  vemo::Generalise(context);
  std::string recalled;
  for (int i = 1; i <= neurons; ++i) {
    if (theme.net->Outputs[static_cast<std::size_t>(i)] == vemo::ActiveValue) {
      recalled += " ";
      recalled += theme.store.SymbolName(i);
    }
  }
  FUZZ_REQUIRE(theme.status.Line(2) == recalled);
  FUZZ_REQUIRE((theme.status.Line(3) != " ") == unknown);
  return 0;
}

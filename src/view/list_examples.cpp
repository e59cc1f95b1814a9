// Reading a table's examples through the engine's own decoder.
#include "view/list_examples.h"

#include <string_view>

#include "engine/example_encoding.h"
#include "theme/theme_store.h"

namespace vemo {

// Selects the table, then has the engine's decoder fill the same scratch network until it reports
// no further example, so a callback must copy whatever it keeps, as ExampleTexts does with each
// text.
void ForEachExample(ThemeStore& theme, int table, NetworkState& scratch,
                    const std::function<void(const NetworkState&)>& each) {
  const int size = NetworkSize(theme);
  theme.SelectTable(table);
  while (NextExample(scratch, theme, size)) each(scratch);
}

std::vector<std::string> ExampleTexts(ThemeStore& theme, int table, NetworkState& scratch) {
  std::vector<std::string> texts;
  ForEachExample(theme, table, scratch, [&texts](const NetworkState& example) {
    std::string_view text = example.ExampleText.View();
    // At most one space is dropped, so a text that does not begin with one stays whole.
    if (text.starts_with(' ')) text.remove_prefix(1);
    texts.emplace_back(text);
  });
  return texts;
}

}  // namespace vemo

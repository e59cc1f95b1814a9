// Stimulation: the parse of the user's descriptors and the generalisation the network
// answers. No dialog and no status line: the command in app/ shows them.
#include "engine/stimulation.h"

#include "engine/example_encoding.h"
#include "engine/learning_rule.h"
#include "platform/utf8.h"
#include "theme/foreign_text.h"
#include "theme/theme_store.h"

namespace vemo {
namespace {

// The position of `descriptor` among the symbols before "FIN", as a scan of the
// symbols table that stops at "FIN" finds it. An empty descriptor equals the empty
// token such a scan starts from: position 0 without a report.
struct Lookup {
  bool recognised;
  int position;
};
Lookup FindDescriptor(const ThemeStore& theme, std::string_view descriptor) {
  if (descriptor.empty()) return {true, 0};
  const int k = theme.FindSymbol(descriptor);
  return {k != 0 && descriptor != TableEnd, k};
}

}  // namespace

std::string AllowedDescriptors(ThemeStore& theme) {
  std::string allowed;
  theme.SelectTable(SymbolsTable);
  for (std::string_view token = theme.NextToken(); token != TableEnd; token = theme.NextToken()) {
    allowed += token;
    allowed += ';';
  }
  return std::string(Utf8Prefix(allowed, EngineTextCharacters));
}

DescriptorParse ParseDescriptorList(ThemeStore& theme, std::string_view list) {
  DescriptorParse parse;
  // Return in the entry field ends the list with a line end the user did not mean.
  list = list.substr(0, list.find_last_not_of(" \r\n") + 1);
  if (list.empty() || list.back() != ';') return parse;
  parse.WellFormed = true;
  std::size_t read = 0;
  while (read < list.size()) {
    const std::size_t end = list.find(';', read);  // the text ends with ";"
    const std::string_view descriptor = list.substr(read, end - read);
    read = end + 1;
    const Lookup found = FindDescriptor(theme, FoldedAsConverted(descriptor));
    if (!found.recognised) {
      parse.Unknown.emplace_back(descriptor);
    } else if (found.position >= 1 && found.position <= NetworkSize(theme)) {
      parse.Inputs.push_back(found.position);
    }
  }
  return parse;
}

bool DescriptorReaches(const ThemeStore& theme, int k) {
  if (k < 1 || k > NetworkSize(theme)) return false;
  const std::string_view name = theme.SymbolName(k);
  if (name.empty() || name.find(';') != std::string_view::npos) return false;
  const Lookup found = FindDescriptor(theme, name);
  return found.recognised && found.position == k;
}

void ApplyDescriptors(NetworkState& net, const DescriptorParse& parse) {
  for (const int position : parse.Inputs) net.Inputs[position] = ActiveValue;
}

void GeneraliseInputs(NetworkState& net, ThemeStore& theme) {
  const int size = NetworkSize(theme);
  Propagate(net, size);
  CollectRecall(net, theme, size);
}

}  // namespace vemo

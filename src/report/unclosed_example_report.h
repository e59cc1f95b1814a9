// The report after a load whose lists or examples end with an example that "FIN" closes
// instead of "*".
#pragma once

#include <string_view>
#include <vector>

namespace vemo {

class StatusPanel;
struct UnclosedExample;

// Sets all four status lines and their colours: which example of which file
// (theme_path + ".LST" or ".EXP") and its lines, what dropping it leaves undone, and the
// line to add. `unclosed` holds one example or two (the lists' and the examples').
void ShowUnclosedExamples(StatusPanel& status, std::string_view theme_path,
                          const std::vector<UnclosedExample>& unclosed);

}  // namespace vemo

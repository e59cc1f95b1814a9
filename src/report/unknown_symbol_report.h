// The report after a load whose lists or examples hold a token that names no symbol.
#pragma once

#include <string_view>

namespace vemo {

class StatusPanel;
struct UnknownToken;

// Sets all four status lines and their colours: the token quoted between "Symbole " and
// " illégal.", then the file (theme_path + ".LST" or ".EXP") and the line that hold it.
void ShowUnknownSymbol(StatusPanel& status, std::string_view theme_path, const UnknownToken& unknown);

}  // namespace vemo

// The theme `vemo THEME` opens at start: in the current folder, else in the user's themes
// folder, and what the status lines say of where it was looked for.
#pragma once

#include <string>

namespace vemo {

class ClientWindowProc;
struct Program;

// Opens `here`, the theme THEME names from the current folder (a full name, a component
// file's theme), `typed` being THEME as the user typed it. A bare name (no "/") whose
// theme is not there, neither its description nor its symbols file, is taken from the
// user's themes folder when that folder holds it, and the status lines say so unless the
// load had more to say; when neither folder holds it, the load's refusal names both
// folders on its third line.
void OpenCommandLineTheme(ClientWindowProc& window, Program& program, const std::string& typed,
                          const std::string& here);

}  // namespace vemo

// What the status lines say when the settings cannot be kept for the next run.
#pragma once

#include <string>

namespace vemo {

struct Program;

// Says on the status lines that the settings changed in this run will be lost, and `why`
// (a sentence naming the file or folder at fault).
void NoteSettingsNotKept(Program& program, const std::string& why);

}  // namespace vemo

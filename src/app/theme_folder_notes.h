// What the status lines say of the folders themes lie in: the sample themes copied into
// the user's folder at start, and a theme loaded from a folder that takes no statistics file.
#pragma once

#include <string>
#include <vector>

namespace vemo {

struct Program;

// Offers the sample themes not offered on an earlier start: copies them into the user's
// themes folder without replacing anything there, records them, and says on the status
// lines where they went, or why they could not be copied. Says nothing when there was
// nothing to copy.
void CopySamplesAtStart(Program& program);

// After a load: when the theme's statistics file cannot be written in its folder, says
// so on the status lines and where a copy of the theme can go. Returns whether it spoke.
bool NoteUnwritableFolder(Program& program);

// After a load: says on the status lines that the saves of `files` were interrupted and
// that their old bytes, kept in `copies`, are not this user's to put back (a teacher's
// beside a theme he reads), instead of asking at every load. Nothing when `files` is empty.
bool NoteUnrestorableCopies(Program& program, const std::vector<std::string>& files,
                            const std::vector<std::string>& copies);

}  // namespace vemo

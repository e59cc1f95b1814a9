// A letter followed by a separate accent, as some systems and word processors write
// é (e and U+0301), composed into the one character code page 850 holds.
#pragma once

namespace vemo {

// The character that `letter` followed by the combining mark `mark` composes into, for
// the letters of code page 850 and the Ÿ of French; 0 when this table composes none.
char32_t ComposedLetter(char32_t letter, char32_t mark);

}  // namespace vemo

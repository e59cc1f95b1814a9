// Component files as other editors write them (UTF-8, lines ended by LF alone, by CR
// alone or by CR CR LF): how they are recognised, and their conversion to code page 850
// with CR LF. Also the plain characters that stand for the typographic ones French text
// holds and code page 850 lacks.
#pragma once

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace vemo {

// A typographic character and the plain text written for it, both UTF-8; the plain text
// has a code page 850 form.
struct PlainReplacement {
  std::string_view Character;
  std::string_view Plain;
};
inline constexpr PlainReplacement PlainReplacements[] = {
    {"\u0153", "oe"}, {"\u0152", "OE"}, {"\u2019", "'"},   {"\u2018", "'"},  {"\u201C", "\""},
    {"\u201D", "\""}, {"\u2026", "..."}, {"\u2013", "-"}, {"\u2014", "-"},
    // What word processors put inside « » and before ; : ! ?.
    {"\u202F", "\u00A0"},
};
inline constexpr std::size_t PlainReplacementCount = std::size(PlainReplacements);

// Which rows of PlainReplacements a text holds.
using ReplacementsMet = std::vector<bool>;

// `text` with every character of PlainReplacements replaced; `met` marks the rows used.
std::string WithPlainCharacters(std::string_view text, ReplacementsMet& met);

// `text` (UTF-8) with its characters as a conversion from UTF-8 writes them, kept in UTF-8:
// each letter followed by a separate accent composed, each character of PlainReplacements
// that code page 850 lacks replaced; every other byte kept. A name typed after a
// conversion then equals the name the converted file holds.
std::string FoldedAsConverted(std::string_view text);

// "« œ » par « oe », « ’ » par « ' »" for the rows of `met`, in table order, an invisible
// character by its name.
std::string ReplacementPhrase(const ReplacementsMet& met);

// What a component file's text shows of another editor. Its text ends at a NUL that
// follows the line "FIN" or stands on it (what follows is never read, and an edited file
// ends so); a NUL before is a byte of the text. Every byte string is code page 850 text,
// so nothing here is proof: a file is only offered for conversion, and taken as code
// page 850 when the user declines.
struct ForeignText {
  // Well-formed UTF-8 throughout, with at least one character of two bytes or more. A
  // French text in code page 850 practically never is: its small accented letters
  // (0x80..0xA5) are UTF-8 continuation bytes, and each would have to follow one of the
  // box-drawing characters or rare capitals that UTF-8 takes for a first byte.
  bool Utf8 = false;
  // At least one LF not preceded by a CR.
  bool LineFeedsAlone = false;
  // At least one CR followed by text other than LF: other editors end a line there,
  // where the loader would drop the byte after it.
  bool CarriageReturnsAlone = false;
  // At least one line ended by two CRs or more, then LF: the loader takes that LF for the
  // next line's first byte.
  bool DoubledCarriageReturns = false;

  bool Any() const { return Utf8 || LineFeedsAlone || CarriageReturnsAlone || DoubledCarriageReturns; }
};

// Recognises ForeignText from bytes fed one at a time, holding nothing but its state, so
// that a load can recognise a file without allocating.
class ForeignTextRecogniser {
 public:
  void Feed(unsigned char byte);
  // What the bytes fed so far show, the last of them ending the text.
  ForeignText Result() const;
  // The NUL that ends the text was fed: whatever follows it is not fed on.
  bool Ended() const { return ended_; }

 private:
  void EndLine();

  char pending_[4] = {};     // the bytes of a character begun
  std::size_t pending_count_ = 0;
  std::size_t expected_ = 0;  // its length, from its first byte
  bool ended_ = false;
  bool malformed_ = false;
  bool multibyte_ = false;
  int carriage_returns_ = 0;  // the CRs just fed, in a row
  bool lone_lf_ = false;
  bool lone_cr_ = false;
  bool doubled_cr_ = false;
  // How much of "FIN" the current line holds up to its first NUL, -1 once it differs.
  int fin_matched_ = 0;
  bool nul_in_line_ = false;
  bool closed_ = false;  // a line "FIN" has ended
};

ForeignText RecogniseForeignText(std::string_view bytes);

// A character that a theme file cannot hold (neither code page 850 nor PlainReplacements
// has it, or a NUL, which would end its line's token), and the line (counted from 1, as
// the user's editor shows them) where it stands.
struct Unconvertible {
  char32_t CodePoint = 0;
  int Line = 0;
};

// A line that the loader would refuse once converted: its bytes then.
struct LongLine {
  int Line = 0;
  std::size_t Bytes = 0;
};

// A file's bytes converted, so that the loader reads the lines the user's editor shows:
// its text in code page 850 (when `found.Utf8`, each letter followed by a separate accent
// composed first), the characters of PlainReplacements replaced, an opening byte-order
// mark dropped; every line end (LF, CR LF, CR CR LF, a CR alone) made CR LF. The NUL that
// ends the text and what follows stay as they were. When Writable() is false, `Bytes`
// means nothing and the file must not be written.
struct ConvertedText {
  std::string Bytes;
  ReplacementsMet Replaced = ReplacementsMet(PlainReplacementCount);
  std::vector<Unconvertible> Refused;
  // The lines over the loader's limit in the converted bytes, up to the line "FIN".
  std::vector<LongLine> TooLong;
  // The lines that a CR alone ends, other text following it: the loader would have
  // dropped the byte after that CR, where the user's editor starts the next line.
  std::vector<int> EndedByCarriageReturn;
  bool ByteOrderMarkDropped = false;

  bool Writable() const { return Refused.empty() && TooLong.empty(); }
};
ConvertedText ConvertForeignText(std::string_view bytes, const ForeignText& found);

}  // namespace vemo

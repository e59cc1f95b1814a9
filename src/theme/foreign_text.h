// Component files as other editors write them (UTF-8, lines ended by LF alone): how
// they are recognised, and their conversion to code page 850 with CR LF. Also the plain
// characters that stand for the typographic ones French text holds and code page 850
// lacks.
#pragma once

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace vemo {

// A typographic character (UTF-8) and the plain text, in code page 850, written for it.
struct PlainReplacement {
  std::string_view Character;
  std::string_view Plain;
};
inline constexpr PlainReplacement PlainReplacements[] = {
    {"\u0153", "oe"}, {"\u0152", "OE"}, {"\u2019", "'"},   {"\u2018", "'"},  {"\u201C", "\""},
    {"\u201D", "\""}, {"\u2026", "..."}, {"\u2013", "-"}, {"\u2014", "-"},
};
inline constexpr std::size_t PlainReplacementCount = std::size(PlainReplacements);

// Which rows of PlainReplacements a text holds.
using ReplacementsMet = std::vector<bool>;

// `text` with every character of PlainReplacements replaced; `met` marks the rows used.
std::string WithPlainCharacters(std::string_view text, ReplacementsMet& met);

// "« œ » par « oe », « ’ » par « ' »" for the rows of `met`, in table order.
std::string ReplacementPhrase(const ReplacementsMet& met);

// What a component file's text (its bytes before the first NUL) shows of another editor.
// Every byte string is code page 850 text, so nothing here is proof: a file is only
// offered for conversion, and taken as code page 850 when the user declines.
struct ForeignText {
  // Well-formed UTF-8 throughout, with at least one character of two bytes or more. A
  // French text in code page 850 practically never is: its small accented letters
  // (0x80..0xA5) are UTF-8 continuation bytes, and each would have to follow one of the
  // box-drawing characters or rare capitals that UTF-8 takes for a first byte.
  bool Utf8 = false;
  // At least one LF not preceded by a CR.
  bool LineFeedsAlone = false;

  bool Any() const { return Utf8 || LineFeedsAlone; }
};

// Recognises ForeignText from bytes fed one at a time, holding nothing but its state, so
// that a load can recognise a file without allocating.
class ForeignTextRecogniser {
 public:
  void Feed(unsigned char byte);
  // What the bytes fed so far show, the last of them ending the text.
  ForeignText Result() const;

 private:
  char pending_[4] = {};     // the bytes of a character begun
  std::size_t pending_count_ = 0;
  std::size_t expected_ = 0;  // its length, from its first byte
  bool ended_ = false;        // a NUL ended the text
  bool malformed_ = false;
  bool multibyte_ = false;
  bool after_cr_ = false;
  bool lone_lf_ = false;
};

ForeignText RecogniseForeignText(std::string_view bytes);

// A character that neither code page 850 nor PlainReplacements holds, and the line
// (counted from 1) where it stands.
struct Unconvertible {
  std::string Character;
  int Line = 0;
};

// A file's bytes converted: its text in code page 850 (when `found.Utf8`), with the
// characters of PlainReplacements replaced, and every lone LF made CR LF (when
// `found.LineFeedsAlone`); an opening byte-order mark is dropped; the NUL that ends the
// text and what follows stay as they were. When `Refused` is not empty, `Bytes` means
// nothing and the file must not be written.
struct ConvertedText {
  std::string Bytes;
  ReplacementsMet Replaced = ReplacementsMet(PlainReplacementCount);
  std::vector<Unconvertible> Refused;
};
ConvertedText ConvertForeignText(std::string_view bytes, const ForeignText& found);

}  // namespace vemo

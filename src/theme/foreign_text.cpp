// Recognising and converting the component files other editors write.
#include "theme/foreign_text.h"

#include <algorithm>
#include <optional>

#include "platform/utf8.h"
#include "theme/cp850.h"

namespace vemo {
namespace {

// Foreign text goes through two stages here: a recogniser that judges the bytes in one pass, then
// a conversion that acts on what was found. The recogniser keeps a few flags and at most one
// unfinished character between calls, so it can be fed from chunks of any size, and Result is
// asked once the last byte is in. ConvertForeignText takes that verdict as given: it first turns
// UTF-8 into code page 850, then mends the line ends of the encoded text. Both treat the first NUL
// as the end of the text.
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// The length of the UTF-8 character that `lead` begins, 0 for a byte no character begins.
std::size_t Utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

}  // namespace

std::string WithPlainCharacters(std::string_view text, ReplacementsMet& met) {
  met.assign(PlainReplacementCount, false);
  std::string plain;
  plain.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    std::size_t k = 0;
    while (k < PlainReplacementCount && !text.substr(i).starts_with(PlainReplacements[k].Character)) ++k;
    if (k == PlainReplacementCount) {
      plain.push_back(text[i++]);
      continue;
    }
    met[k] = true;
    plain += PlainReplacements[k].Plain;
    i += PlainReplacements[k].Character.size();
  }
  return plain;
}

std::string ReplacementPhrase(const ReplacementsMet& met) {
  std::string phrase;
  for (std::size_t k = 0; k < PlainReplacementCount; ++k) {
    if (!met[k]) continue;
    if (!phrase.empty()) phrase += ", ";
    phrase.append("« ").append(PlainReplacements[k].Character).append(" » par « ");
    phrase.append(PlainReplacements[k].Plain).append(" »");
  }
  return phrase;
}

void ForeignTextRecogniser::Feed(unsigned char byte) {
  if (ended_) return;
  if (byte == 0) {
    ended_ = true;
    return;
  }
  // Line ends are tracked before the malformed test, so a file that is not UTF-8 still has its
  // lone LFs found.
  lone_lf_ = lone_lf_ || (byte == '\n' && !after_cr_);
  after_cr_ = byte == '\r';
  if (malformed_) return;
  if (pending_count_ == 0) {
    expected_ = Utf8Length(byte);
    if (expected_ == 0) {
      malformed_ = true;
      return;
    }
  }
  pending_[pending_count_++] = static_cast<char>(byte);
  if (pending_count_ < expected_) return;
  char32_t cp = 0;
  // The bytes after the first are gathered unchecked and judged together here: C3 A9 passes as one
  // character, C3 41 is malformed.
  malformed_ = DecodeUtf8(std::string_view(pending_, pending_count_), 0, cp) == 0;
  multibyte_ = multibyte_ || expected_ > 1;
  pending_count_ = 0;
}

ForeignText ForeignTextRecogniser::Result() const {
  // A character still pending means the text was cut inside it, which rules out UTF-8.
  return {.Utf8 = !malformed_ && pending_count_ == 0 && multibyte_, .LineFeedsAlone = lone_lf_};
}

ForeignText RecogniseForeignText(std::string_view bytes) {
  ForeignTextRecogniser recogniser;
  for (const char c : bytes) recogniser.Feed(static_cast<unsigned char>(c));
  return recogniser.Result();
}

ConvertedText ConvertForeignText(std::string_view bytes, const ForeignText& found) {
  ConvertedText converted;
  const std::size_t end = std::min(bytes.find('\0'), bytes.size());
  std::string_view text = bytes.substr(0, end);
  std::string encoded;
  if (found.Utf8) {
    if (text.starts_with(ByteOrderMark)) text.remove_prefix(ByteOrderMark.size());
    int line = 1;
    std::string byte;
    for (std::size_t i = 0; i < text.size();) {
      char32_t cp = 0;
      // At least one byte is taken, so that the loop advances even where decoding gives 0.
      const std::size_t length = std::max<std::size_t>(DecodeUtf8(text, i, cp), 1);
      const std::string_view character = text.substr(i, length);
      i += length;
      if (character == "\n") ++line;
      if (!Utf8ToCp850(character, byte)) {
        encoded += byte;
        continue;
      }
      ReplacementsMet met;
      const std::string plain = WithPlainCharacters(character, met);
      // A character without a row in the table comes back unchanged, and is then refused with its
      // line.
      if (plain != character) {
        for (std::size_t k = 0; k < PlainReplacementCount; ++k) converted.Replaced[k] = converted.Replaced[k] || met[k];
        encoded += plain;
      } else {
        converted.Refused.push_back({std::string(character), line});
      }
    }
    // `text` now views `encoded`, which is declared outside this block so that it outlives the
    // loop below.
    text = encoded;
  }
  converted.Bytes.reserve(bytes.size() + bytes.size() / 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // With LineFeedsAlone, "a\nb\r\n" becomes "a\r\nb\r\n": an LF that already has its CR gets no
    // second one.
    if (found.LineFeedsAlone && text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) converted.Bytes.push_back('\r');
    converted.Bytes.push_back(text[i]);
  }
  converted.Bytes.append(bytes.substr(end));
  return converted;
}

}  // namespace vemo

// Recognising and converting the component files other editors write.
#include "theme/foreign_text.h"

#include <algorithm>

#include "platform/utf8.h"
#include "theme/character_names.h"
#include "theme/composed_letters.h"
#include "theme/cp850.h"
#include "theme/theme_store.h"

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

// Decodes the character at text[i] as the conversion reads it, a letter and the separate
// accent after it composed into `cp`; returns the bytes read, 1 for a malformed byte.
std::size_t ComposedAt(std::string_view text, std::size_t i, char32_t& cp) {
  std::size_t length = std::max<std::size_t>(DecodeUtf8(text, i, cp), 1);
  char32_t mark = 0;
  if (const std::size_t mark_length = i + length < text.size() ? DecodeUtf8(text, i + length, mark) : 0) {
    if (const char32_t composed = ComposedLetter(cp, mark)) {
      cp = composed;
      length += mark_length;
    }
  }
  return length;
}

// The row of PlainReplacements that replaces `cp`, PlainReplacementCount for none.
std::size_t ReplacementRow(char32_t cp) {
  char character[4];
  const std::string_view encoded(character, EncodeUtf8(cp, character));
  std::size_t k = 0;
  while (k < PlainReplacementCount && PlainReplacements[k].Character != encoded) ++k;
  return k;
}

}  // namespace

std::string FoldedAsConverted(std::string_view text) {
  std::string folded;
  folded.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    if (DecodeUtf8(text, i, cp) == 0) {  // a byte no character holds stays as it is
      folded.push_back(text[i++]);
      continue;
    }
    const std::size_t length = ComposedAt(text, i, cp);
    const std::size_t k = Cp850Byte(cp) >= 0 ? PlainReplacementCount : ReplacementRow(cp);
    if (k < PlainReplacementCount) {
      folded += PlainReplacements[k].Plain;
    } else {
      char character[4];
      folded.append(character, EncodeUtf8(cp, character));
    }
    i += length;
  }
  return folded;
}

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
    phrase.append(QuotedOrNamed(PlainReplacements[k].Character)).append(" par ");
    phrase.append(QuotedOrNamed(PlainReplacements[k].Plain));
  }
  return phrase;
}

void ForeignTextRecogniser::EndLine() {
  closed_ = closed_ || fin_matched_ == 3;
  fin_matched_ = 0;
  nul_in_line_ = false;
}

void ForeignTextRecogniser::Feed(unsigned char byte) {
  if (ended_) return;
  if (byte == 0 && (closed_ || fin_matched_ == 3)) {
    ended_ = true;
    return;
  }
  if (byte == '\n') {
    lone_lf_ = lone_lf_ || carriage_returns_ == 0;
    doubled_cr_ = doubled_cr_ || carriage_returns_ > 1;
    if (carriage_returns_ == 0) EndLine();
    carriage_returns_ = 0;
  } else if (byte == '\r') {
    if (carriage_returns_++ == 0) EndLine();
  } else {
    lone_cr_ = lone_cr_ || carriage_returns_ > 0;
    carriage_returns_ = 0;
    if (byte == 0) {
      nul_in_line_ = true;
    } else if (!nul_in_line_) {
      fin_matched_ = fin_matched_ >= 0 && fin_matched_ < 3 && byte == TableEnd[fin_matched_] ? fin_matched_ + 1 : -1;
    }
  }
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
  malformed_ = DecodeUtf8(std::string_view(pending_, pending_count_), 0, cp) == 0;
  multibyte_ = multibyte_ || expected_ > 1;
  pending_count_ = 0;
}

ForeignText ForeignTextRecogniser::Result() const {
  return {.Utf8 = !malformed_ && pending_count_ == 0 && multibyte_,
          .LineFeedsAlone = lone_lf_,
          .CarriageReturnsAlone = lone_cr_,
          .DoubledCarriageReturns = doubled_cr_};
}

ForeignText RecogniseForeignText(std::string_view bytes) {
  ForeignTextRecogniser recogniser;
  for (const char c : bytes) recogniser.Feed(static_cast<unsigned char>(c));
  return recogniser.Result();
}

namespace {

// Where the text of `bytes` ends: at the NUL the recogniser ends on, or at a NUL that is
// the file's last byte, as an edited file without "FIN" ends.
std::size_t TextEnd(std::string_view bytes) {
  ForeignTextRecogniser recogniser;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    recogniser.Feed(static_cast<unsigned char>(bytes[i]));
    if (recogniser.Ended()) return i;
  }
  return bytes.ends_with('\0') ? bytes.size() - 1 : bytes.size();
}

// The lines of `bytes` that the loader refuses for their length, read as it reads them:
// up to a CR, the byte after it skipped, until the line "FIN" or the table's last slot.
std::vector<LongLine> LinesOverTheLimit(std::string_view bytes) {
  std::vector<LongLine> long_lines;
  int line = 1;
  std::size_t length = 0;
  int fin_matched = 0;  // as ForeignTextRecogniser counts it
  bool nul = false;
  for (std::size_t i = 0; i <= bytes.size(); ++i) {
    if (i < bytes.size() && bytes[i] != '\r') {
      ++length;
      nul = nul || bytes[i] == '\0';
      if (!nul) fin_matched = fin_matched >= 0 && fin_matched < 3 && bytes[i] == TableEnd[fin_matched] ? fin_matched + 1 : -1;
      continue;
    }
    if (length > TokenFileBytes) long_lines.push_back({line, length});
    if (fin_matched == 3 || line == TokenSlots) break;
    ++line;
    ++i;
    length = 0;
    fin_matched = 0;
    nul = false;
  }
  return long_lines;
}

}  // namespace

ConvertedText ConvertForeignText(std::string_view bytes, const ForeignText& found) {
  ConvertedText converted;
  const std::size_t end = TextEnd(bytes);
  const std::string_view text = bytes.substr(0, end);
  std::string& out = converted.Bytes;
  out.reserve(bytes.size() + bytes.size() / 8);
  int line = 1;
  const auto end_line = [&] {
    out += "\r\n";
    ++line;
  };
  std::size_t i = 0;
  if (found.Utf8 && text.starts_with(ByteOrderMark)) {
    converted.ByteOrderMarkDropped = true;
    i = ByteOrderMark.size();
  }
  while (i < text.size()) {
    if (text[i] == '\n') {
      end_line();
      ++i;
      continue;
    }
    if (text[i] == '\r') {
      std::size_t after = i;
      while (after < text.size() && text[after] == '\r') ++after;
      if (after < text.size() && text[after] == '\n') {
        end_line();
        i = after + 1;
        continue;
      }
      // Each CR ends a line, as other editors show it; one that ends the text ends
      // its last line.
      for (; i < after; ++i) {
        if (i + 1 < text.size()) converted.EndedByCarriageReturn.push_back(line);
        end_line();
      }
      continue;
    }
    if (!found.Utf8) {
      if (text[i] == '\0') converted.Refused.push_back({0, line});
      out.push_back(text[i++]);
      continue;
    }
    char32_t cp = 0;
    i += ComposedAt(text, i, cp);
    if (const int byte = cp == 0 ? -1 : Cp850Byte(cp); byte >= 0) {
      out.push_back(static_cast<char>(byte));
      continue;
    }
    const std::size_t k = ReplacementRow(cp);
    std::string plain;
    if (k == PlainReplacementCount || Utf8ToCp850(PlainReplacements[k].Plain, plain)) {
      converted.Refused.push_back({cp, line});
      continue;
    }
    converted.Replaced[k] = true;
    out += plain;
  }
  out.append(bytes.substr(end));
  if (converted.Refused.empty()) converted.TooLong = LinesOverTheLimit(out);
  return converted;
}

}  // namespace vemo

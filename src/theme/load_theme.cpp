// The theme loader: component files read byte by byte into the spare table set, which
// readers see only once the whole theme is good.
#include "theme/load_theme.h"

#include <cassert>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "theme/cp850.h"
#include "theme/theme_path.h"
#include "theme/theme_conversion.h"
#include "theme/theme_storage.h"

namespace vemo {
namespace {

// Bytes of one open component file, through the store's fixed buffer.
class ComponentReader {
 public:
  ComponentReader(Files& files, int fd, char* buffer) : files_(files), fd_(fd), buffer_(buffer) {}

  // The next byte, or -1 at the end of the file or on a read error (see failed()).
  int Next() {
    if (position_ == end_) {
      // Once at the end, stay there: a file without "FIN" is read as empty lines up to
      // the table's last slot, and asking the system again for each would be slow.
      if (at_end_) return -1;
      std::size_t n = 0;
      failed_ = files_.Read(fd_, buffer_, ReadBufferBytes, n) != 0;
      if (failed_ || n == 0) {
        at_end_ = true;
        return -1;
      }
      position_ = 0;
      end_ = n;
    }
    return static_cast<unsigned char>(buffer_[position_++]);
  }
  bool failed() const { return failed_; }
  // Whether a line feed stands in the bytes already read, before the next carriage
  // return: a look at what is at hand, never a further read.
  bool LineFeedAhead() const {
    for (std::size_t k = position_; k < end_ && buffer_[k] != '\r'; ++k) {
      if (buffer_[k] == '\n') return true;
    }
    return false;
  }

 private:
  Files& files_;
  int fd_;
  char* buffer_;
  std::size_t position_ = 0;
  std::size_t end_ = 0;
  bool failed_ = false;
  bool at_end_ = false;
};

enum class LineResult { Token, LineTooLong, ReadError };

// What ReadToken saw of a line besides its token.
struct LineRead {
  // A line feed stood inside the line, the mark of a file whose lines end with LF alone.
  bool BareLineFeed = false;
  bool StartsWithLineFeed = false;
  // Its carriage return was followed by another, where CR CR LF ends a line.
  bool TwoCarriageReturns = false;
  // The file had no byte left for this line.
  bool PastEnd = true;
};

// Reads one line: the bytes before the carriage return, which is followed by one byte
// that is discarded whatever it is. The end of the file ends a line too. The token is
// stored as UTF-8 up to its first NUL. A line is refused at its 25th byte, so that a
// line with no end (a huge file without CR) is not read on: only the bytes already read
// are searched for a line feed.
LineResult ReadToken(ComponentReader& reader, char* slot, LineRead& read) {
  unsigned char line[TokenFileBytes];
  std::size_t length = 0;
  bool too_long = false;
  read = {};
  for (;;) {
    const int byte = reader.Next();
    if (byte < 0) break;
    if (byte == '\n') {
      read.StartsWithLineFeed = read.PastEnd;
      read.BareLineFeed = true;
    }
    read.PastEnd = false;
    if (byte == '\r') {
      read.TwoCarriageReturns = reader.Next() == '\r';
      break;
    }
    if (length == TokenFileBytes) {
      too_long = true;
      read.BareLineFeed = read.BareLineFeed || reader.LineFeedAhead();
      break;
    }
    line[length++] = static_cast<unsigned char>(byte);
  }
  if (reader.failed()) return LineResult::ReadError;
  if (too_long) return LineResult::LineTooLong;
  char* out = slot;
  for (std::size_t i = 0; i < length && line[i] != 0; ++i) out += Cp850ToUtf8(line[i], out);
  *out = '\0';
  return LineResult::Token;
}

// What reading one table found besides its tokens.
struct TableRead {
  bool Closed = false;        // a line "FIN" ended it
  int FirstBareLineFeed = 0;  // the first line holding a lone LF, 0 for none
  // That LF is the one of a CR CR LF ending the line before.
  bool AfterTwoCarriageReturns = false;
  int FileLines = 0;          // the slots filled from the file's bytes, not past its end
};

void LineFeedsAlone(Refusal& refusal, const TableRead& read, const char* name) {
  if (read.AfterTwoCarriageReturns) {
    std::snprintf(refusal.Reason, MessageBytes,
                  "la ligne %d de %s se termine par CR CR LF, là où CR LF est attendu.",
                  read.FirstBareLineFeed - 1, name);
    std::snprintf(refusal.Hint, MessageBytes,
                  "Acceptez sa conversion au chargement, ou enregistrez-le avec un seul CR avant chaque LF.");
    return;
  }
  std::snprintf(refusal.Reason, MessageBytes,
                "la ligne %d de %s se termine par LF seul, là où CR LF est attendu.", read.FirstBareLineFeed, name);
  std::snprintf(refusal.Hint, MessageBytes,
                "Enregistrez ce fichier avec des fins de ligne CR LF (format DOS).");
}

// Fills one table from its file, `written` slots up to its "FIN"; false with the
// reason in `refusal`.
bool ReadTable(ComponentReader& reader, char* table, int& written, const char* name, Refusal& refusal,
               TableRead& read) {
  read = {};
  bool two_carriage_returns = false;  // the line before ended so
  for (int k = 1; k <= TokenSlots; ++k) {
    written = k;
    char* slot = Slot(table, k);
    LineRead line;
    const LineResult result = ReadToken(reader, slot, line);
    if (line.BareLineFeed && read.FirstBareLineFeed == 0) {
      read.FirstBareLineFeed = k;
      read.AfterTwoCarriageReturns = two_carriage_returns && line.StartsWithLineFeed;
    }
    two_carriage_returns = line.TwoCarriageReturns;
    if (!line.PastEnd) read.FileLines = k;
    switch (result) {
      case LineResult::LineTooLong:
        if (read.FirstBareLineFeed != 0) {
          LineFeedsAlone(refusal, read, name);
        } else {
          std::snprintf(refusal.Reason, MessageBytes, "la ligne %d de %s dépasse %zu octets.", k,
                        name, TokenFileBytes);
          std::snprintf(refusal.Hint, MessageBytes,
                        "Un élément tient en %zu octets au plus, sur une ligne terminée par CR LF.",
                        TokenFileBytes);
        }
        return false;
      case LineResult::ReadError:
        std::snprintf(refusal.Reason, MessageBytes, "erreur de lecture de %s.", name);
        refusal.Hint[0] = '\0';
        return false;
      case LineResult::Token:
        break;
    }
    if (SlotText(slot) == TableEnd) {
      read.Closed = true;
      break;
    }
  }
  return true;
}

// The reason a component file cannot be opened, from the Files layer's error.
void OpeningFailed(Refusal& refusal, const char* name, int error) {
  if (error == NotRegularFile) {
    std::snprintf(refusal.Reason, MessageBytes, "%s n'est pas un fichier ordinaire.", name);
    std::snprintf(refusal.Hint, MessageBytes,
                  "Un fichier de thème ne peut être ni un tube ni un dossier.");
    return;
  }
  std::snprintf(refusal.Reason, MessageBytes, "erreur d'ouverture des fichiers");
  const char* why = error == ENOENT                     ? "n'existe pas"
                    : error == EACCES || error == EPERM ? "ne peut être lu : accès refusé"
                                                        : "ne peut être ouvert";
  std::snprintf(refusal.Hint, MessageBytes, "Le fichier %s %s.", name, why);
}

void CloseAll(Files& files, const int (&fds)[3]) {
  for (const int fd : fds) {
    if (fd >= 0) files.Close(fd);
  }
}

}  // namespace

ThemeLoad LoadTheme(ThemeStore& store, const std::string& path, Files& files, ForeignTheme* foreign) {
  const auto refuse = [](std::string_view reason, std::string_view hint) {
    return ThemeLoad{.Loaded = false, .Reason = reason, .Hint = hint};
  };
  if (!store.storage_) return refuse("mémoire insuffisante", {});
  ThemeStore::Storage& storage = *store.storage_;
  Refusal& refusal = storage.Refused;
  // A name cut to fit its buffer would open other files: it is refused before.
  if (ThemePathRefused(path, refusal.Reason, MessageBytes)) return refuse(refusal.Reason, {});
  const char* names[3];
  int fds[3] = {-1, -1, -1};
  int errors[3];
  for (int t = 0; t < 3; ++t) {
    [[maybe_unused]] const int length = std::snprintf(storage.ComponentNames[t], ComponentNameBytes, "%s%s",
                                                      path.c_str(), ComponentExtensions[t]);
    assert(length >= 0 && static_cast<std::size_t>(length) < ComponentNameBytes);
    names[t] = storage.ComponentNames[t];
  }
  if (foreign && RecogniseTheme(files, names, storage.ReadBuffer, ReadBufferBytes, *foreign)) return {};
  for (int t = 0; t < 3; ++t) errors[t] = files.OpenForReading(names[t], fds[t]);
  for (int t = 0; t < 3; ++t) {
    if (errors[t] == 0) continue;
    CloseAll(files, fds);
    OpeningFailed(refusal, names[t], errors[t]);
    return refuse(refusal.Reason, refusal.Hint);
  }

  TableSet& spare = storage.Spare();
  bool good = true;
  TableRead symbols;
  for (int t = 0; t < 3 && good; ++t) {
    ComponentReader reader(files, fds[t], storage.ReadBuffer);
    TableRead read;
    good = ReadTable(reader, spare.Tables[t].get(), spare.Written[t], names[t], refusal, read);
    spare.FromFile[t] = read.FileLines;
    if (t == SymbolsTable) symbols = read;
  }
  CloseAll(files, fds);
  if (!good) return refuse(refusal.Reason, refusal.Hint);

  // SymbolNames: the symbols up to and including "FIN", which the network must hold.
  if (!symbols.Closed) {
    if (symbols.FirstBareLineFeed != 0) {
      LineFeedsAlone(refusal, symbols, names[SymbolsTable]);
    } else {
      std::snprintf(refusal.Reason, MessageBytes,
                    "%s ne contient pas la ligne FIN qui termine les symboles.", names[SymbolsTable]);
      std::snprintf(refusal.Hint, MessageBytes,
                    "Ajoutez une ligne FIN, en majuscules, après le dernier symbole.");
    }
    return refuse(refusal.Reason, refusal.Hint);
  }
  int count = 0;
  spare.Index.Clear();
  for (int k = 1; k <= spare.Written[SymbolsTable]; ++k) {
    const std::string_view token = SlotText(Slot(spare.Tables[SymbolsTable].get(), k));
    if (count == MaxNeurons) {
      std::snprintf(refusal.Reason, MessageBytes, "%s contient plus de %d symboles (FIN compris).",
                    names[SymbolsTable], MaxNeurons);
      std::snprintf(refusal.Hint, MessageBytes,
                    "Le réseau compte au plus %d neurones, un par symbole.", MaxNeurons);
      return refuse(refusal.Reason, refusal.Hint);
    }
    ++count;
    std::memcpy(Slot(spare.Names.get(), count), token.data(), token.size());
    spare.NameLengths[count] = static_cast<std::uint8_t>(token.size());
    spare.NameCount = count;
    spare.Index.Add(token, count, [&spare](int k) { return spare.Name(k); });
    if (token == TableEnd) break;
  }
  storage.Shown = 1 - storage.Shown;
  store.NeuronCount = count;
  store.InputCount = count;
  return {.Loaded = true, .Reason = {}, .Hint = {}};
}

}  // namespace vemo

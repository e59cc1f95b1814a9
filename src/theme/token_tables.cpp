// The token tables and the theme loader: component files read byte by byte into
// storage allocated once, a whole theme at a time.
#include "theme/token_tables.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "platform/utf8.h"
#include "status/status_lines.h"
#include "theme/cp850.h"

namespace vemo {
namespace {

constexpr std::size_t ReadBufferBytes = 4096;
// A component's name: ThemePath (at most 255 characters of UTF-8) and its extension.
constexpr std::size_t ComponentNameBytes = 4 * MaxThemePathCharacters + 5;
constexpr std::size_t MessageBytes = 2 * ComponentNameBytes;
constexpr std::string_view ClosingToken = "FIN";
constexpr const char* Extensions[3] = {".SYM", ".LST", ".EXP"};

char* Slot(char* table, int k) { return table + static_cast<std::size_t>(k - 1) * TokenSlotBytes; }
std::string_view SlotText(const char* slot) { return {slot, ::strnlen(slot, TokenSlotBytes)}; }

}  // namespace

// One complete theme: each table and SymbolNames is one zero-filled block.
struct TableSet {
  std::unique_ptr<char[]> Tables[3];
  std::unique_ptr<char[]> Names;

  bool Allocate() {
    const std::size_t table_bytes = static_cast<std::size_t>(TokenSlots) * TokenSlotBytes;
    Names.reset(new (std::nothrow) char[static_cast<std::size_t>(SymbolSlots) * TokenSlotBytes]());
    bool ok = Names != nullptr;
    for (auto& table : Tables) {
      table.reset(new (std::nothrow) char[table_bytes]());
      ok = ok && table != nullptr;
    }
    return ok;
  }
};

// The theme readers see, the set the next load fills (swapped in only once the whole
// theme is good), and the buffers a load works in, so that it never allocates.
struct ThemeStore::Storage {
  TableSet Sets[2];
  int Shown = 0;
  char ReadBuffer[ReadBufferBytes];
  char ComponentNames[3][ComponentNameBytes];
  char Message[MessageBytes];

  TableSet& Current() { return Sets[Shown]; }
  TableSet& Spare() { return Sets[1 - Shown]; }
};

ThemeStore::ThemeStore() = default;
ThemeStore::~ThemeStore() = default;

bool ThemeStore::AllocateTables() {
  storage_.reset(new (std::nothrow) Storage);
  if (!storage_) return false;
  const bool ok = storage_->Sets[0].Allocate() && storage_->Sets[1].Allocate();
  if (!ok) storage_.reset();
  return ok;
}

void ThemeStore::ReleaseTables() { storage_.reset(); }

void ThemeStore::SelectTable(int table) {
  Cursor.Table = table;
  Cursor.NextSlot = 1;
}

std::string_view ThemeStore::NextToken() {
  if (!storage_ || Cursor.Table < SymbolsTable || Cursor.Table > ExamplesTable ||
      Cursor.NextSlot < 1 || Cursor.NextSlot > TokenSlots) {
    return ClosingToken;  // brings every reader to its end
  }
  char* table = storage_->Current().Tables[Cursor.Table].get();
  return SlotText(Slot(table, Cursor.NextSlot++));
}

std::string_view ThemeStore::SymbolName(int k) const {
  if (!storage_ || k < 1 || k > SymbolSlots) return {};
  return SlotText(Slot(storage_->Sets[storage_->Shown].Names.get(), k));
}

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

// Reads one line: the bytes before the carriage return, which is followed by one byte
// that is discarded whatever it is. The end of the file ends a line too. The token is
// stored as UTF-8 up to its first NUL.
LineResult ReadToken(ComponentReader& reader, char* slot) {
  unsigned char line[TokenFileBytes];
  std::size_t length = 0;
  for (;;) {
    const int byte = reader.Next();
    if (byte < 0) break;
    if (byte == '\r') {
      reader.Next();
      break;
    }
    if (length == TokenFileBytes) return LineResult::LineTooLong;
    line[length++] = static_cast<unsigned char>(byte);
  }
  if (reader.failed()) return LineResult::ReadError;
  char* out = slot;
  for (std::size_t i = 0; i < length && line[i] != 0; ++i) out += Cp850ToUtf8(line[i], out);
  *out = '\0';
  return LineResult::Token;
}

// Fills one table from its file; false with the French reason in `message`.
bool ReadTable(ComponentReader& reader, char* table, const char* name, char (&message)[MessageBytes]) {
  for (int k = 1; k <= TokenSlots; ++k) {
    char* slot = Slot(table, k);
    switch (ReadToken(reader, slot)) {
      case LineResult::LineTooLong:
        std::snprintf(message, MessageBytes, "Chargement refusé : la ligne %d de %s dépasse %zu octets.",
                      k, name, TokenFileBytes);
        return false;
      case LineResult::ReadError:
        std::snprintf(message, MessageBytes, "Chargement refusé : erreur de lecture de %s.", name);
        return false;
      case LineResult::Token:
        break;
    }
    if (SlotText(slot) == ClosingToken) break;
  }
  return true;
}

void CloseAll(Files& files, const int (&fds)[3]) {
  for (const int fd : fds) {
    if (fd >= 0) files.Close(fd);
  }
}

}  // namespace

bool LoadTheme(ThemeStore& store, StatusPanel& status, const std::string& path, Files& files) {
  const auto refuse = [&](std::string_view reason) {
    status.SetStatusLines(NoLine, reason, NoLine, NoLine);
    return false;
  };
  if (!store.storage_) return refuse("mémoire insuffisante");
  ThemeStore::Storage& storage = *store.storage_;
  if (Utf8CharacterCount(path) > MaxThemePathCharacters) {
    std::snprintf(storage.Message, MessageBytes,
                  "Chargement refusé : le nom du thème %.*s… dépasse %zu caractères.",
                  static_cast<int>(Utf8Prefix(path, 60).size()), path.data(), MaxThemePathCharacters);
    return refuse(storage.Message);
  }
  const char* names[3];
  int fds[3] = {-1, -1, -1};
  int errors[3];
  for (int t = 0; t < 3; ++t) {
    std::snprintf(storage.ComponentNames[t], ComponentNameBytes, "%s%s", path.c_str(), Extensions[t]);
    names[t] = storage.ComponentNames[t];
    errors[t] = files.OpenForReading(names[t], fds[t]);
  }
  if (errors[0] != 0 || errors[1] != 0 || errors[2] != 0) {
    CloseAll(files, fds);
    for (int t = 0; t < 3; ++t) {
      if (errors[t] == NotRegularFile) {
        std::snprintf(storage.Message, MessageBytes,
                      "Chargement refusé : %s n'est pas un fichier ordinaire.", names[t]);
        return refuse(storage.Message);
      }
    }
    return refuse("erreur d'ouverture des fichiers");
  }

  TableSet& spare = storage.Spare();
  bool good = true;
  for (int t = 0; t < 3 && good; ++t) {
    ComponentReader reader(files, fds[t], storage.ReadBuffer);
    good = ReadTable(reader, spare.Tables[t].get(), names[t], storage.Message);
  }
  CloseAll(files, fds);
  if (!good) return refuse(storage.Message);

  // SymbolNames: the symbols up to and including "FIN", which the network must hold.
  int count = 0;
  for (int k = 1; k <= TokenSlots; ++k) {
    const char* token = Slot(spare.Tables[SymbolsTable].get(), k);
    if (count == MaxNeurons) {
      std::snprintf(storage.Message, MessageBytes,
                    "Chargement refusé : %s contient plus de %d symboles (FIN compris).",
                    names[SymbolsTable], MaxNeurons);
      return refuse(storage.Message);
    }
    ++count;
    std::memcpy(Slot(spare.Names.get(), count), token, TokenSlotBytes);
    if (SlotText(token) == ClosingToken) break;
  }
  storage.Shown = 1 - storage.Shown;
  store.NeuronCount = count;
  store.InputCount = count;
  return true;
}

}  // namespace vemo

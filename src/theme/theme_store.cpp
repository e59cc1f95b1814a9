// The store's tables: allocated once, read through the one cursor and the symbol index.
#include "theme/theme_store.h"

#include <new>

#include "theme/theme_storage.h"

namespace vemo {

ThemeStore::ThemeStore() = default;
ThemeStore::~ThemeStore() = default;

bool ThemeStore::AllocateTables() {
  storage_.reset(new (std::nothrow) Storage);
  if (!storage_) return false;
  const bool ok = storage_->Sets[0].Allocate() && storage_->Sets[1].Allocate();
  // Both sets or neither: the other methods test only storage_ before they use a set's blocks.
  if (!ok) storage_.reset();
  return ok;
}

void ThemeStore::ReleaseTables() { storage_.reset(); }

void ThemeStore::SelectTable(int table) {
  Cursor.Table = table;
  Cursor.NextSlot = 1;
}

std::string_view ThemeStore::NextToken() {
  // Slots past Written are never filled, so the bound is Written and not TokenSlots; it is 0
  // before a load, which makes the first call yield the end token. The cursor stays put here, so
  // further calls yield it again.
  if (!storage_ || Cursor.Table < SymbolsTable || Cursor.Table > ExamplesTable ||
      Cursor.NextSlot < 1 || Cursor.NextSlot > storage_->Current().Written[Cursor.Table]) {
    return TableEnd;  // brings every reader to its end
  }
  char* table = storage_->Current().Tables[Cursor.Table].get();
  // The view points into the table itself; nothing is copied.
  return SlotText(Slot(table, Cursor.NextSlot++));
}

std::string_view ThemeStore::SymbolName(int k) const {
  if (!storage_ || k < 1 || k > storage_->Current().NameCount) return {};
  return storage_->Current().Name(k);
}

int ThemeStore::FindSymbol(std::string_view token) const {
  if (!storage_) return 0;
  const TableSet& set = storage_->Current();
  // Names come from the same set as the index, so the slot numbers it holds match them.
  return set.Index.Find(token, [&set](int k) { return set.Name(k); });
}

// `table` is used as an index unchecked, so it must be a TableId value.
int ThemeStore::FileLines(int table) const { return storage_ ? storage_->Current().FromFile[table] : 0; }

std::string_view ThemeKeptText(const ThemeStore& store) {
  return store.NeuronCount > 0 ? "Le thème chargé auparavant reste en mémoire."
                               : "Aucun thème n'est chargé.";
}

}  // namespace vemo

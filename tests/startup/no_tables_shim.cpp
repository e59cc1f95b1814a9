// Preloaded into the real program: memory runs out for the token tables (blocks of a
// megabyte and more), and each message box prints its text and is answered at once.
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

constexpr std::size_t TableBlockBytes = std::size_t{1} << 20;

}  // namespace

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  if (size >= TableBlockBytes) return nullptr;
  return std::malloc(size);
}

int QDialog::exec() {
  if (const auto* box = qobject_cast<QMessageBox*>(this)) {
    std::fprintf(stderr, "boîte : %s\n", qPrintable(box->text()));
  }
  return QMessageBox::Ok;
}

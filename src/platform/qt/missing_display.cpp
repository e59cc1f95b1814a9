// A message handler in place while Qt looks for a display: its fatal message becomes the
// program's own exit, and the messages before it are held back.
#include "platform/qt/missing_display.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace vemo::qt {
namespace {

// A message held with what its context named, which may not outlive the call.
struct HeldMessage {
  QtMsgType type;
  QByteArray file;
  int line;
  QByteArray function;
  QByteArray category;
  QString text;
};

std::mutex held_mutex;
std::vector<HeldMessage> held;
std::string_view exit_message;
int exit_code = EXIT_FAILURE;
QtMessageHandler previous = nullptr;

void HoldOrExit(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    // Qt's own lines only say, in English, that the display could not be reached.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(exit_message.size()), exit_message.data());
    std::fflush(stderr);
    std::_Exit(exit_code);
  }
  const std::lock_guard lock(held_mutex);
  held.push_back({type, context.file, context.line, context.function, context.category, text});
}

}  // namespace

MissingDisplayExit::MissingDisplayExit(std::string_view message, int code) {
  exit_message = message;
  exit_code = code;
  previous = qInstallMessageHandler(HoldOrExit);
}

MissingDisplayExit::~MissingDisplayExit() {
  qInstallMessageHandler(previous);
  std::vector<HeldMessage> messages;
  {
    const std::lock_guard lock(held_mutex);
    messages.swap(held);
  }
  for (const HeldMessage& m : messages) {
    const QMessageLogContext context(m.file.isNull() ? nullptr : m.file.constData(), m.line,
                                     m.function.isNull() ? nullptr : m.function.constData(),
                                     m.category.isNull() ? nullptr : m.category.constData());
    previous(m.type, context, m.text);
  }
}

}  // namespace vemo::qt

// A message handler in place while Qt looks for a display: its fatal message becomes the
// program's own exit, followed by the messages held back before it.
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

// The context the message came with, over the held copies of its names.
QMessageLogContext ContextOf(const HeldMessage& m) {
  return QMessageLogContext(m.file.isNull() ? nullptr : m.file.constData(), m.line,
                            m.function.isNull() ? nullptr : m.function.constData(),
                            m.category.isNull() ? nullptr : m.category.constData());
}

std::mutex held_mutex;
std::vector<HeldMessage> held;
std::string_view exit_message;
int exit_code = EXIT_FAILURE;
QtMessageHandler previous = nullptr;

void HoldOrExit(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  const std::lock_guard lock(held_mutex);
  if (type == QtFatalMsg) {
    // The fatal text itself only advises, in English, to reinstall; the lines held before
    // it (the xcb plugin's, say) tell a log why no display was reached, so they follow the
    // user's line, straight to stderr as Qt would have written them.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(exit_message.size()), exit_message.data());
    for (const HeldMessage& m : held) {
      std::fprintf(stderr, "%s\n", qFormatLogMessage(m.type, ContextOf(m), m.text).toLocal8Bit().constData());
    }
    std::fflush(stderr);
    std::_Exit(exit_code);
  }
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
    previous(m.type, ContextOf(m), m.text);
  }
}

}  // namespace vemo::qt

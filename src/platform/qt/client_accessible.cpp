// The accessible interfaces of the main client window and of its painted texts.
#include "platform/qt/client_accessible.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "platform/qt/client_widget.h"
#include "platform/qt/qt_text.h"

namespace vemo::qt {
namespace {

// The help bar's name while no button lies under the pointer: a control is never nameless.
const QString EmptyHelpBarName = QStringLiteral("barre d'aide, vide");

// One painted text of the client, by its place from the top; it reads the client's
// current texts, so it never holds a stale copy.
class PaintedText final : public QAccessibleInterface {
 public:
  PaintedText(ClientWidget* client, int index) : client_(client), index_(index) {}

  // The list can shrink under a registered text: with 5 texts left, index 5 is no longer valid,
  // and it becomes valid again once a sixth returns.
  bool isValid() const override { return client_ != nullptr && index_ < static_cast<int>(client_->Texts().size()); }
  // No QObject stands behind a painted text, so Qt cannot find its interface by object;
  // ClientInterface registers it and keeps its id instead.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return client_ != nullptr ? client_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(client_.data()); }
  QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
  QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}

  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    const ReadableText& line = client_->Texts()[static_cast<std::size_t>(index_)];
    if (t == QAccessible::Name) {
      return line.role == ReadableRole::HelpBar && line.text.empty() ? EmptyHelpBarName : ToQString(line.text);
    }
    if (t != QAccessible::Description) return {};
    switch (line.role) {
      case ReadableRole::Parameter: return QStringLiteral("paramètre courant");
      case ReadableRole::StatusLine: return QStringLiteral("ligne d'état");
      case ReadableRole::HelpBar: return QStringLiteral("aide du bouton sous le pointeur, ou de celui qui a le focus");
    }
    return {};
  }

  QRect rect() const override {
    return client_ != nullptr ? client_->TextOnScreen(static_cast<std::size_t>(index_)) : QRect();
  }

  QAccessible::Role role() const override {
    if (!isValid()) return QAccessible::NoRole;
    switch (client_->Texts()[static_cast<std::size_t>(index_)].role) {
      case ReadableRole::Parameter: return QAccessible::StaticText;
      case ReadableRole::StatusLine: return QAccessible::StatusBar;
      // A label: a help balloon reaches AT-SPI as a dialog, which readers announce as a
      // window of its own.
      case ReadableRole::HelpBar: return QAccessible::StaticText;
    }
    return QAccessible::NoRole;
  }

  QAccessible::State state() const override {
    QAccessible::State state;
    state.readOnly = true;
    state.invisible = !isValid();
    state.offscreen = state.invisible || rect().isEmpty();
    return state;
  }

 private:
  QPointer<ClientWidget> client_;
  int index_;
};

// The client: its painted texts from the top, then its child widgets (the buttons).
class ClientInterface final : public QAccessibleWidget {
 public:
  explicit ClientInterface(ClientWidget* client) : QAccessibleWidget(client, QAccessible::Client) {}

  int childCount() const override { return TextCount() + QAccessibleWidget::childCount(); }

  // With 6 texts, index 5 is the last text and index 7 is child widget 1, counted from 0.
  QAccessibleInterface* child(int index) const override {
    if (index < 0) return nullptr;
    if (index < TextCount()) return Text(index);
    return QAccessibleWidget::child(index - TextCount());
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    for (int k = 0; k < TextCount(); ++k) {
      // Comparing pointers works because Text returns the same registered interface for a place at
      // each call.
      if (Text(k) == child) return k;
    }
    const int widget = QAccessibleWidget::indexOfChild(child);
    // A failed search must stay -1: added to 6 texts it would come out as 5, the last text.
    return widget < 0 ? -1 : TextCount() + widget;
  }

 private:
  ClientWidget* Client() const { return static_cast<ClientWidget*>(widget()); }
  int TextCount() const { return static_cast<int>(Client()->Texts().size()); }
  // Interfaces are made on first demand and their ids kept in the client, in the order of the
  // texts: with 1 id held, asking for index 3 registers 1, 2 and 3. The ids do not shrink with the
  // texts; ClientWidget's destructor deletes the interfaces.
  QAccessibleInterface* Text(int index) const {
    std::vector<QAccessible::Id>& ids = Client()->TextInterfaces();
    while (static_cast<int>(ids.size()) <= index) {
      ids.push_back(QAccessible::registerAccessibleInterface(
          new PaintedText(Client(), static_cast<int>(ids.size()))));
    }
    return QAccessible::accessibleInterface(ids[static_cast<std::size_t>(index)]);
  }
};

// Returning null for another kind of object leaves it to Qt's other factories. The check here is
// also what makes the static_cast in Client() valid.
QAccessibleInterface* ClientFactory(const QString& /*key*/, QObject* object) {
  if (auto* client = dynamic_cast<ClientWidget*>(object)) return new ClientInterface(client);
  return nullptr;
}

// The status lines of `texts` that are not blank, one a line.
QString StatusOf(const std::vector<ReadableText>& texts) {
  QStringList lines;
  for (const ReadableText& text : texts) {
    const QString line = ToQString(text.text).trimmed();
    if (text.role == ReadableRole::StatusLine && !line.isEmpty()) lines << line;
  }
  return lines.join(QLatin1Char('\n'));
}

bool StatusChanged(const std::vector<ReadableText>& before, const std::vector<ReadableText>& after) {
  const auto status = [](const std::vector<ReadableText>& texts) {
    std::vector<ReadableText> lines;
    for (const ReadableText& text : texts) {
      if (text.role == ReadableRole::StatusLine) lines.push_back(text);
    }
    return lines;
  };
  return status(before) != status(after);
}

}  // namespace

void InstallClientAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(ClientFactory);
    return true;
  }();
  (void)installed;
}

void AnnounceTextChanges(ClientWidget& client, const std::vector<ReadableText>& before,
                         const std::vector<ReadableText>& after) {
  if (before == after) return;
  QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(&client);
  if (interface == nullptr) return;
  if (before.size() != after.size()) {
    QAccessibleEvent reorder(interface, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&reorder);
  }
  for (std::size_t k = 0; k < after.size(); ++k) {
    if (k < before.size() && before[k] == after[k]) continue;
    QAccessibleEvent changed(interface->child(static_cast<int>(k)), QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
  }
  if (!StatusChanged(before, after)) return;
  // Qt 6.4 has no announcement event (AT-SPI's object:announcement, or a live region), so
  // the status also becomes the description of the window in focus, whose change a
  // reader that ignores status bars still speaks, and speaks again with the window; the
  // main window keeps it too, to be read once the focus comes back.
  const QString status = StatusOf(after);
  QWidget* main = client.window();
  main->setAccessibleDescription(status);
  QWidget* active = QApplication::activeWindow();
  if (active != nullptr && active != main) active->setAccessibleDescription(status);
}

}  // namespace vemo::qt

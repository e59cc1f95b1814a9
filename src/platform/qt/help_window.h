// Help instances: the help library (an HTML document) loaded once, and the window
// that shows its contents, with working links between its sections.
#pragma once

#include <QString>
#include <memory>

class QWidget;
class QTextBrowser;

namespace vemo::qt {

class AppearanceControl;

class HelpInstance {
 public:
  // Empty (IsLoaded false) when the library is missing or unreadable.
  HelpInstance(const QString& library_path, const QString& window_title);
  ~HelpInstance();
  HelpInstance(const HelpInstance&) = delete;
  HelpInstance& operator=(const HelpInstance&) = delete;

  bool IsLoaded() const { return loaded_; }
  // Opens (or raises) the help window, owned by `owner`, on the library's contents;
  // it first opens beside the owner, and Escape or Ctrl+W closes it.
  void ShowContents(QWidget* owner);
  QWidget* Window() const { return window_.get(); }
  // The window, once opened, follows `appearance`'s zoom (its text and its size) and has
  // its zoom keys; `appearance` outlives this object.
  void FollowAppearance(AppearanceControl& appearance) { appearance_ = &appearance; }

 private:
  QString html_;
  QString folder_;
  QString title_;
  bool loaded_ = false;
  AppearanceControl* appearance_ = nullptr;
  std::unique_ptr<QWidget> window_;
};

}  // namespace vemo::qt

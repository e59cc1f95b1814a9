// Pictures over a QImage, painted through the program's presentation space, and printed
// documents as PDF (printed_pdf.cpp): what both the program's exports and vemo-batch's
// files are made with.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/platform.h"

class QGuiApplication;

namespace vemo::qt {

class ApplicationSetup;

// Each needs a QGuiApplication (the program's, or OffscreenPictures's).
bool RenderPngPicture(int width, int height, const std::function<void(PresentationSpace&)>& paint,
                      std::string& png);
CharBox PictureTextBox();
// `document` on A4 sheets, as PDF through Qt's own writer.
bool RenderPdfDocument(const PrintedDocument& document, std::string& pdf);
Rect DialogClientPixels(const DialogTemplate& dialog);

// Pictures for a program without a screen (vemo-batch): a Qt GUI application on the
// offscreen platform, set up as the program's, made on first use.
class OffscreenPictures final : public Pictures {
 public:
  OffscreenPictures();
  ~OffscreenPictures() override;
  OffscreenPictures(const OffscreenPictures&) = delete;
  OffscreenPictures& operator=(const OffscreenPictures&) = delete;

  bool RenderPng(int width, int height, const std::function<void(PresentationSpace&)>& paint,
                 std::string& png) override;
  CharBox PictureCharBox() override;
  Rect DialogClientSize(const DialogTemplate& dialog) override;
  bool RenderPdf(const PrintedDocument& document, std::string& pdf) override;

 private:
  void Start();

  int argc_ = 1;
  char name_[16] = "vemo-batch";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QGuiApplication> application_;
  std::unique_ptr<ApplicationSetup> setup_;
};

}  // namespace vemo::qt

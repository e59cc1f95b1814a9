// The pictures of chart and diagram, drawn by the module vemo-batch loads for them alone.
#pragma once

#include <memory>
#include <ostream>

#include "platform/platform.h"

namespace vemo {

// The module is found from vemo-batch's own folder as the data is, so that an installed,
// unpacked or built copy finds its own; never from the current folder.
class ModulePictures final : public Pictures {
 public:
  // Loads the module; false with its path and the reason on `errors`, or with the
  // reason alone when vemo-batch cannot tell where its own file is.
  bool Load(std::ostream& errors);

  // Until the module is loaded, no picture can be made and the sizes are empty.
  bool RenderPng(int width, int height, const std::function<void(PresentationSpace&)>& paint,
                 std::string& png) override;
  CharBox PictureCharBox() override;
  Rect DialogClientSize(const DialogTemplate& dialog) override;
  bool RenderPdf(const PrintedDocument& document, std::string& pdf) override;

 private:
  std::unique_ptr<Pictures> pictures_;
};

}  // namespace vemo

// Loading the picture module on demand, and handing it the pictures to draw.
#include "batch/module_pictures.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/pictures_module.h"
#include "status/visible_text.h"

namespace vemo {
namespace {

// From the program's own file, links resolved (without /proc, from the current folder).
std::string PicturesModulePath() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  const std::filesystem::path folder = error ? std::filesystem::path(".") : program.parent_path();
  return (folder / VEMO_MODULES_FROM_BIN / VEMO_PICTURES_MODULE).lexically_normal().string();
}

}  // namespace

bool ModulePictures::Load(std::ostream& errors) {
  const std::string path = PicturesModulePath();
  std::error_code ignored;
  if (!std::filesystem::exists(path, ignored)) {
    errors << VisibleText(path) << " : le module qui dessine les images est introuvable\n";
    return false;
  }
  // Never closed: Qt, once started, stays until the process ends.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  void* entry = module == nullptr ? nullptr : dlsym(module, MakePicturesSymbol);
  if (entry == nullptr) {
    errors << VisibleText(path) << " : le module qui dessine les images n'a pas pu être chargé ("
           << VisibleText(dlerror()) << ")\n";
    return false;
  }
  pictures_.reset(reinterpret_cast<decltype(&vemo_make_pictures)>(entry)());
  return true;
}

bool ModulePictures::RenderPng(int width, int height, const std::function<void(PresentationSpace&)>& paint,
                               std::string& png) {
  return pictures_ != nullptr && pictures_->RenderPng(width, height, paint, png);
}

CharBox ModulePictures::PictureCharBox() { return pictures_ != nullptr ? pictures_->PictureCharBox() : CharBox{}; }

Rect ModulePictures::DialogClientSize(const DialogTemplate& dialog) {
  return pictures_ != nullptr ? pictures_->DialogClientSize(dialog) : Rect{};
}

}  // namespace vemo

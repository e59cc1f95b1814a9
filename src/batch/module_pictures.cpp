// Loading the picture module on demand, and handing it the pictures to draw.
#include "batch/module_pictures.h"

#include <dlfcn.h>
#include <sys/auxv.h>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "platform/pictures_module.h"
#include "status/visible_text.h"

namespace vemo {
namespace {

// The folder of the program's own file, links resolved: from the system's link to it,
// or without /proc (a container, a chroot) from the name it was started by when that
// name is absolute. Never from the current folder, where anyone may have put a module.
std::optional<std::filesystem::path> ProgramFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) return program.parent_path();
  const auto* started_as = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
  if (started_as == nullptr || started_as[0] != '/') return std::nullopt;
  const std::filesystem::path resolved = std::filesystem::canonical(started_as, error);
  if (error) return std::nullopt;
  return resolved.parent_path();
}

}  // namespace

bool ModulePictures::Load(std::ostream& errors) {
  const std::optional<std::filesystem::path> folder = ProgramFolder();
  if (!folder) {
    errors << "vemo-batch ne trouve pas son propre fichier (sans /proc, et lancé par un nom relatif) : "
              "le module qui dessine les images n'est pas cherché. Lancez vemo-batch par son chemin complet.\n";
    return false;
  }
  const std::string path = (*folder / VEMO_MODULES_FROM_BIN / VEMO_PICTURES_MODULE).lexically_normal().string();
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

bool ModulePictures::RenderPdf(const PrintedDocument& document, std::string& pdf) {
  return pictures_ != nullptr && pictures_->RenderPdf(document, pdf);
}

}  // namespace vemo

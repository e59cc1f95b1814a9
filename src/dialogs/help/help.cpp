// The help commands over the platform's help instances.
#include "dialogs/help/help.h"

#include "platform/platform.h"

namespace vemo {
namespace {

constexpr std::string_view HelpBoxTitle = "aide sur Vemo";
constexpr std::uint32_t HelpErrorStyle = MB_MOVEABLE | MB_ERROR | MB_OK;

}  // namespace

void OpenHelp(Platform& platform, HelpState& help) {
  help.HelpReady = 0;
  // One instance at a time: the previous one would otherwise stay open, unreachable.
  CloseHelp(platform, help);
  help.HelpInstance = platform.CreateHelpInstance(HelpLibrary, HelpWindowTitle);
  if (help.HelpInstance == 0 || !platform.AssociateHelpInstance(help.HelpInstance)) {
    platform.MessageBox("erreur de chargement des fichiers d'aide", HelpBoxTitle, MessageBoxId,
                        HelpErrorStyle);
    return;
  }
  help.HelpReady = 1;
}

void ShowHelpContents(Platform& platform, HelpState& help) {
  if (help.HelpReady == 0) return;
  if (platform.ShowHelpContents(help.HelpInstance) != 0) {
    platform.MessageBox("erreur d'affichage de l'aide", HelpBoxTitle, MessageBoxId, HelpErrorStyle);
  }
}

void CloseHelp(Platform& platform, HelpState& help) {
  if (help.HelpInstance != 0) platform.DestroyHelpInstance(help.HelpInstance);
  help.HelpInstance = 0;
  help.HelpReady = 0;
}

}  // namespace vemo

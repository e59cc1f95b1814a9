// Dialogs built from their templates as HTML dialogs of the page, run modally.
#pragma once

#include "platform/dialog.h"

namespace vemo::web {

class WebPlatform;

// The pixel size of the client of `dialog`, at least `least`: its dialog units taken from
// the controls' font (a quarter of its average character's width, an eighth of its height).
PixelSize DialogPixels(const DialogTemplate& dialog, PixelSize least = {});

// Shows `dialog`, runs `procedure` on it (Init, then Command for each button and 2 for
// Escape) and returns once it has called Dismiss; `platform` keeps the main window painted.
void RunTemplateDialog(WebPlatform& platform, const DialogTemplate& dialog, DialogProc& procedure);

}  // namespace vemo::web

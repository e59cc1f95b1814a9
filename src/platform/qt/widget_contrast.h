// Qt's own widgets in high contrast: a palette of dark texts on pale areas, and a style
// that draws the borders of controls and the focus frame dark enough to be seen.
#pragma once

#include <QPalette>

#include "platform/qt/colours.h"

namespace vemo::qt {

// The palette Qt's widgets take in high contrast: every text at 7:1 or more on the areas
// it is drawn on, disabled ones too, and a dark blue highlight under white text.
QPalette HighContrastPalette();

// Gives every widget of the application the palette and borders of `contrast`. The first
// change to high contrast sets a style over the desktop's one, drawing as it does in
// standard contrast; standard contrast gives back the desktop's palette.
void ApplyWidgetContrast(Contrast contrast);

}  // namespace vemo::qt

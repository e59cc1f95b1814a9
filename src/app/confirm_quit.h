// The confirmation every way of closing the main window passes through.
#pragma once

namespace vemo {

class Platform;

// "Etes vous certains ?"; true only for Yes.
bool ConfirmQuit(Platform& platform);

}  // namespace vemo

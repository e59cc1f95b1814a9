// The main client window for assistive technology: what it paints as text (the parameter
// lines, the four status lines, the help bar) becomes children of its accessible
// interface, before its push buttons, which Qt exposes itself.
#pragma once

#include <vector>

#include "platform/client_events.h"

namespace vemo::qt {

class ClientWidget;

// Installs, once for the application, the factory that gives every ClientWidget its
// accessible interface.
void InstallClientAccessibility();

// Tells assistive technology what changed between the client's texts `before` and
// `after`: a changed line raises NameChanged on its child, so that a screen reader
// speaks a new status line; a changed number of lines a reorder of the client; a changed
// status the accessible description of the main window and of the window in focus,
// which becomes the status lines that are not blank, one a line.
void AnnounceTextChanges(ClientWidget& client, const std::vector<ReadableText>& before,
                         const std::vector<ReadableText>& after);

}  // namespace vemo::qt

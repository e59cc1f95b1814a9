// The painted tables for assistive technology: the weight diagram of the network view is
// itself a table, and a template dialog whose procedure paints one (the cycle chart) has
// it as its first child, before its buttons. Rows, columns, headers and cells are read
// from the procedure at each question, so they never go stale.
#pragma once

namespace vemo::qt {

// Installs, once for the application, the factory that gives the diagram and such
// dialogs their accessible interfaces.
void InstallTableAccessibility();

}  // namespace vemo::qt

// The About dialog's procedure and the coprocessor query it shows.
#include "dialogs/about/about_dialog.h"

#include <limits>

#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#endif

#include "dialogs/templates.h"
#include "platform/platform.h"

namespace vemo {

// Processor detection feeds the About dialog: ShowAbout queries once, the procedure keeps the
// answer, and Init turns it into the French line.
bool QueryCoprocessor() {
#if defined(__i386__) || defined(__x86_64__)
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  // Zero means CPUID leaf 1 is unavailable, so the registers hold no answer.
  if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0) return false;
  return (edx & 1u) != 0;  // the FPU bit
#else
  // Fixed at compile time: tells the format of double, not what hardware computes it.
  return std::numeric_limits<double>::is_iec559;
#endif
}

std::string CoprocessorText(bool available) {
  return std::string("coprocesseur disponible : ") + (available ? "oui" : "non");
}

void AboutDlgProc::Init(DialogWindow& dialog) {
  dialog.SetItemText(CoprocessorItem, CoprocessorText(coprocessor_));
  // Replaces the template's text, the file name about.png.
  dialog.SetItemText(AboutPictureItem, AboutPictureDescription);
}

void AboutDlgProc::Command(DialogWindow& dialog, int id) {
  if (id == DID_OK) dialog.Dismiss(1);
}

void ShowAbout(Platform& platform) {
  // Lives on this stack frame, so RunDialog must be done with it on returning.
  AboutDlgProc procedure(QueryCoprocessor());
  platform.RunDialog(AboutDialog, procedure);
}

}  // namespace vemo

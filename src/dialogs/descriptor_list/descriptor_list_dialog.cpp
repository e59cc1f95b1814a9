// The descriptor-list dialog's procedure.
#include "dialogs/descriptor_list/descriptor_list_dialog.h"

#include "platform/utf8.h"

namespace vemo {

// Hands the typed list to the shared state on OK, and leaves that state untouched on cancel.
void DescriptorListDlgProc::Command(DialogWindow& dialog, int id) {
  if (id == DID_OK) {
    state_.DescriptorListText =
        std::string(Utf8Prefix(dialog.ItemText(DescriptorListItem), DescriptorListCharacters));
    state_.DescriptorListConfirmed = 1;
    dialog.Dismiss(1);
  } else if (id == DID_CANCEL) {
    // Same result as OK: only DescriptorListConfirmed tells them apart, and nothing here clears
    // it.
    dialog.Dismiss(1);
  }
}

}  // namespace vemo

// The status lines about settings that cannot be kept.
#include "app/settings_note.h"

#include "app/program.h"

namespace vemo {

void NoteSettingsNotKept(Program& p, const std::string& why) {
  p.status.ShowFault("Les réglages ne pourront pas être gardés pour le prochain démarrage :", why,
                     "Le zoom, le contraste et le dossier des thèmes choisis valent pour cette séance seulement.",
                     "Tout le reste marche comme d'habitude.");
}

}  // namespace vemo

// The status lines about the samples' copy at start and about unwritable theme folders.
#include "app/theme_folder_notes.h"

#include "app/program.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "stats/statistics_file.h"
#include "theme/sample_themes.h"

namespace vemo {
namespace {

// Fills the four status lines with news about the folders themes lie in. Each of the three public
// functions first tests whether there is anything to say and returns with the lines untouched when
// there is not. Otherwise it builds its sentence from folder and file names and sets the lines
// once. The two notes made after a load also return whether they spoke, so that the caller knows
// the lines are taken.
std::string Joined(const std::vector<std::string>& names) {
  std::string joined;
  for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name;
  return joined;
}

// The last component of each path: "a/b.SYM" gives "b.SYM". Without a slash, rfind gives npos, and
// npos + 1 wraps to 0, so the whole path is kept.
std::vector<std::string> NamesOf(const std::vector<std::string>& paths) {
  std::vector<std::string> names;
  for (const std::string& path : paths) names.push_back(path.substr(path.rfind('/') + 1));
  return names;
}

}  // namespace

void CopySamplesAtStart(Program& p) {
  const std::string samples = p.platform.SampleFolder();
  const std::string destination = p.platform.UserThemeFolder();
  if (samples.empty() || destination.empty() || samples == destination) return;
  const SampleOffer offer = OfferSampleThemes(p.files, samples, destination, p.platform.OfferedSamples());
  // Recorded before the outcome is looked at, so a start with failures stores its list too.
  p.platform.SetOfferedSamples(offer.Offered);
  // Failures is cut as entries that each follow one separator: in "\nab\ncd" the search from 1
  // finds 3, and substr(1, 2) gives "ab". With a single entry the count is huge, and substr stops
  // at the end.
  if (!offer.Failures.empty()) {
    // The first failure names the cause; the next start tries again.
    const std::string first = offer.Failures.substr(1, offer.Failures.find('\n', 1) - 1);
    p.status.ShowFault("Les thèmes d'exemple n'ont pas pu être copiés dans " + destination + " :", first,
                       "Ils restent dans " + samples + " ; copiez-les dans un dossier à vous pour les ouvrir.",
                       "La copie sera tentée de nouveau au prochain démarrage.");
  } else if (!offer.Copied.empty()) {
    p.status.SetColours(CLR_NEUTRAL, CLR_NEUTRAL, CLR_NEUTRAL, CLR_NEUTRAL);
    p.status.SetStatusLines("Thèmes d'exemple copiés dans " + destination + " :", Joined(offer.Copied),
                            "Thème > Charger (F5) s'ouvre dans ce dossier : choisissez un thème,",
                            "puis Apprend (F9) entraîne le réseau.");
  }
}

bool NoteUnwritableFolder(Program& p) {
  const std::string& theme = p.theme.ThemePath;
  if (StatisticsFileWritable(p.files, theme)) return false;
  const std::size_t slash = theme.rfind('/');
  const std::string name = theme.substr(slash == std::string::npos ? 0 : slash + 1);
  const std::string own = p.platform.UserThemeFolder();
  std::string copy = "Copiez ses quatre fichiers (" + name + ", " + name + ".SYM, .LST et .EXP) dans un dossier à vous";
  FileStatus status;
  // IsRegular is read only once Status has returned 0, so the unset status of a failed call is
  // never used.
  if (!own.empty() && p.files.Status(own + "/" + name, status) == 0 && status.IsRegular) {
    copy = "Une copie de ce thème est dans " + own + " : chargez-la pour garder ses statistiques.";
  } else {
    // With no user folder the advice stays general; with "/u/t" it goes on ", /u/t par exemple"
    // before the closing words.
    copy += own.empty() ? "" : ", " + own + " par exemple";
    copy += ", puis chargez cette copie.";
  }
  p.status.SetColours(CLR_NEUTRAL, CLR_RED, CLR_NEUTRAL, CLR_NEUTRAL);
  p.status.SetStatusLines("Thème chargé, mais son dossier est protégé en écriture :",
                          "le fichier des statistiques " + name + ".STA ne pourra pas y être écrit (Cycles, F11).",
                          copy, "Apprendre, stimuler et la démonstration marchent sans lui.");
  return true;
}

bool NoteUnrestorableCopies(Program& p, const std::vector<std::string>& files,
                            const std::vector<std::string>& copies) {
  if (files.empty()) return false;
  // The number of files, not of copies, chooses between the singular and plural sentences.
  const bool one = files.size() == 1;
  p.status.SetColours(CLR_NEUTRAL, CLR_RED, CLR_NEUTRAL, CLR_NEUTRAL);
  const std::string kept = Joined(NamesOf(copies));
  p.status.SetStatusLines(
      "Thème chargé, mais l'enregistrement de " + Joined(NamesOf(files)) + " a été interrompu :",
      one ? "ce fichier peut être incomplet ; son ancien contenu, gardé dans " + kept + ","
          : "ces fichiers peuvent être incomplets ; leur ancien contenu, gardé dans " + kept + ",",
      one ? "ne peut être remis que par qui peut écrire ce fichier (son propriétaire),"
          : "ne peut être remis que par qui peut écrire ces fichiers (leur propriétaire),",
      "en chargeant ce thème : rien ne vous sera demandé.");
  return true;
}

}  // namespace vemo

// Finding the sample themes and copying them without ever replacing a user's file.
#include "theme/sample_themes.h"

#include <algorithm>
#include <cerrno>

#include "platform/files.h"
#include "theme/load_theme.h"

namespace vemo {
namespace {

// Finds whole themes in a folder and copies those not yet offered into the user's folder, leaving
// files already there untouched. OfferSampleThemes lists the samples through ThemesIn, drops the
// names offered before, makes the destination, then copies four files for each theme. The caller
// has to keep the returned Offered list and pass it to the next call, since nothing here remembers
// it.
bool IsRegularFile(Files& files, const std::string& path) {
  FileStatus status;
  return files.Status(path, status) == 0 && status.IsRegular;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Why the samples may not go into `destination`, or nothing: its name must be no link
// and, when it is a folder, a folder of this user's, since another user may have planted
// either in a shared documents folder to read the copies or lead them onto other files.
std::string RefusedDestination(Files& files, const std::string& destination) {
  FileStatus status;
  if (files.Status(destination, status) != 0) return {};
  if (status.IsLink) return "c'est un lien symbolique, qui n'est pas suivi";
  if (status.IsFolder && status.Owner != files.UserId()) return "ce dossier appartient à un autre utilisateur";
  return {};
}

}  // namespace

int CreateFolderAndParent(Files& files, const std::string& folder) {
  int error = files.CreateFolder(folder);
  const std::size_t slash = folder.rfind('/');
  // Only one missing level is made up for. A slash at position 0 is left out because the parent
  // would then be the root.
  if (error == ENOENT && slash != std::string::npos && slash > 0) {
    error = files.CreateFolder(folder.substr(0, slash));
    if (error == 0 || error == EEXIST) error = files.CreateFolder(folder);
  }
  return error == EEXIST ? 0 : error;
}

std::vector<std::string> ThemesIn(Files& files, const std::string& folder) {
  std::vector<std::string> names;
  std::vector<std::string> themes;
  if (files.ListFolder(folder, names) != 0) return themes;
  for (const std::string& name : names) {
    // A dot in the name rules out the component files themselves, so NAME.SYM is never taken for a
    // description file.
    if (name.find('.') != std::string::npos || !IsRegularFile(files, folder + "/" + name)) continue;
    bool whole = true;
    for (const char* extension : ComponentExtensions) {
      whole = whole && IsRegularFile(files, folder + "/" + name + extension);
    }
    if (whole) themes.push_back(name);
  }
  std::sort(themes.begin(), themes.end());
  return themes;
}

SampleOffer OfferSampleThemes(Files& files, const std::string& samples, const std::string& destination,
                              const std::vector<std::string>& offered_before) {
  SampleOffer offer;
  offer.Offered = offered_before;
  std::vector<std::string> themes;
  for (const std::string& theme : ThemesIn(files, samples)) {
    if (!Contains(offered_before, theme)) themes.push_back(theme);
  }
  if (themes.empty()) return offer;
  if (const int error = CreateFolderAndParent(files, destination)) {
    offer.Failures = "\n" + destination + " : " + FileErrorText(error);
    return offer;
  }
  if (const std::string refused = RefusedDestination(files, destination); !refused.empty()) {
    offer.Failures = "\n" + destination + " : " + refused;
    return offer;
  }
  for (const std::string& theme : themes) {
    bool whole = true;
    bool copied = false;
    const auto copy = [&](const std::string& file) {
      std::string bytes;
      int error = ReadWholeFile(files, samples + "/" + file, bytes);
      if (error == 0) error = CreateExclusively(files, destination + "/" + file, bytes);
      if (error == 0) copied = true;
      if (error != 0 && error != EEXIST) {
        whole = false;
        offer.Failures += "\n" + destination + "/" + file + " : " + FileErrorText(error);
      }
    };
    copy(theme);  // the description file
    for (const char* extension : ComponentExtensions) copy(theme + extension);
    if (whole) offer.Offered.push_back(theme);
    if (copied) offer.Copied.push_back(theme);
  }
  std::sort(offer.Offered.begin(), offer.Offered.end());
  return offer;
}

}  // namespace vemo

// The sample themes the program brings, copied once into the user's own folder.
#pragma once

#include <string>
#include <vector>

namespace vemo {

class Files;

// The themes of `folder`, sorted by name: each regular file NAME without an extension
// that has the regular files NAME.SYM, NAME.LST and NAME.EXP beside it. Empty when the
// folder cannot be read.
std::vector<std::string> ThemesIn(Files& files, const std::string& folder);

// Creates `folder` and, when missing, its parent (a fresh account has no documents
// folder); 0 when it exists already, else the failure.
int CreateFolderAndParent(Files& files, const std::string& folder);

struct SampleOffer {
  std::vector<std::string> Offered;  // every theme offered now or before, sorted
  std::vector<std::string> Copied;   // the themes that got at least one file now
  std::string Failures;              // "\nFILE : reason" for each file not copied
};

// Copies each theme of `samples` not named in `offered_before` into `destination`,
// created (with its parent) when missing; a `destination` that is a symbolic link, or a
// folder of another user's, is refused and gets nothing. Every file is created exclusively: a name
// already taken in `destination`, by a file or a link, keeps what it holds and counts as
// copied. A theme one of whose files could not be copied stays unoffered, to be tried
// again on the next call.
SampleOffer OfferSampleThemes(Files& files, const std::string& samples, const std::string& destination,
                              const std::vector<std::string>& offered_before);

}  // namespace vemo

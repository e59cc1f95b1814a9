// Where themes are found outside the one open: the sample themes the program brings, and
// the user's own folder, into which they are copied once.
#pragma once

#include <string>
#include <vector>

namespace vemo {

class ThemeFolders {
 public:
  virtual ~ThemeFolders() = default;
  // The folder of the bundled sample themes; empty when the program has none at hand.
  virtual std::string SampleFolder() = 0;
  // The user's own themes folder ("Vemo" in the documents folder), which may not exist
  // yet; empty when the system names no such folder.
  virtual std::string UserThemeFolder() = 0;
  // The names of the sample themes offered to this user on earlier starts, kept between
  // runs, and their record.
  virtual std::vector<std::string> OfferedSamples() = 0;
  virtual void SetOfferedSamples(const std::vector<std::string>& names) = 0;
};

}  // namespace vemo

// The ways a save can fail, for the editors' table tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/failing_files.h"

namespace vemo::test {

struct SaveFailure {
  const char* name;
  void (*arrange)(FailingFiles&);
  const char* reason;  // must appear in the message box
  friend void PrintTo(const SaveFailure& f, std::ostream* os) { *os << f.name; }
};

inline const SaveFailure SaveFailures[] = {
    {"NoRoomForANewFile", [](FailingFiles& f) { f.fail_create = true, f.create_error = ENOSPC; },
     "le disque est plein"},
    {"DiskFullAfterTwoBytes", [](FailingFiles& f) { f.bytes_before_failure = 2; }, "le disque est plein"},
    {"CloseFails", [](FailingFiles& f) { f.fail_close = true; }, "erreur d'entrée-sortie"},
    {"RenameFails", [](FailingFiles& f) { f.fail_rename = true; }, "accès refusé"},
};

inline std::string SaveFailureName(const ::testing::TestParamInfo<SaveFailure>& info) {
  return info.param.name;
}

}  // namespace vemo::test

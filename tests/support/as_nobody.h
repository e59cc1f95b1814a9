// Runs a check as the unprivileged user nobody (65534), for behaviours that only a
// permission shows: as root (CI) in a forked child that drops its rights, otherwise here.
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>

namespace vemo::test {

inline constexpr uid_t NobodyId = 65534;

// The check's result, or nullopt with `why` set when rights cannot be dropped here.
template <typename Check>
std::optional<bool> AsNobody(Check check, std::string& why) {
  if (::geteuid() != 0) return check();
  const pid_t child = ::fork();
  if (child < 0) {
    why = "fork failed";
    return std::nullopt;
  }
  if (child == 0) {
    // The group first: without root, the group can no longer be changed.
    if (::setgroups(0, nullptr) != 0 || ::setgid(NobodyId) != 0 || ::setuid(NobodyId) != 0) ::_exit(2);
    ::_exit(check() ? 0 : 1);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
    why = "the child did not finish";
    return std::nullopt;
  }
  if (WEXITSTATUS(status) == 2) {
    why = "cannot become user 65534 here";
    return std::nullopt;
  }
  return WEXITSTATUS(status) == 0;
}

}  // namespace vemo::test

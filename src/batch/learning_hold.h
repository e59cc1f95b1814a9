// A hold on vemo-batch's learning for the tests of its progress line, which need a run
// that cannot end before they have read what it shows, however fast the machine.
#pragma once

#include <string_view>

namespace vemo {

// The variable in which a test names a socket of its own to the program.
inline constexpr std::string_view LearningHoldVariable = "VEMO_BATCH_TEST_HOLD_FD";

// When LearningHoldVariable names an open file descriptor, the first example learnt
// writes one byte to it, then waits before its first propagation until the other end is
// closed; otherwise nothing changes. Before any learning.
void HoldLearningWhereTestsAsk();

}  // namespace vemo

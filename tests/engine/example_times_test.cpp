// When a run's examples are long enough for other threads to pay: a moving mean of their
// times, with a lower bar to stay on several threads than to start, and always where a
// count of threads is set.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "engine/concurrent_examples.h"

namespace vemo::test {
namespace {

struct TimesCase {
  const char* name;
  std::vector<double> microseconds;  // noted in turn
  bool start;                        // Pay(false) after them
  bool stay;                         // Pay(true)
};

void PrintTo(const TimesCase& c, std::ostream* os) { *os << c.name; }

class ExampleTimesPay : public ::testing::TestWithParam<TimesCase> {};

TEST_P(ExampleTimesPay, FollowsTheMeanOfTheLastExamples) {
  ExampleTimes times;
  for (const double us : GetParam().microseconds) times.Note(us);
  EXPECT_EQ(times.Pay(false), GetParam().start);
  EXPECT_EQ(times.Pay(true), GetParam().stay);
}

std::vector<double> Repeated(double us, int count, std::vector<double> before = {}) {
  before.insert(before.end(), static_cast<std::size_t>(count), us);
  return before;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExampleTimesPay,
    ::testing::Values(TimesCase{"nothing timed yet", {}, false, false},
                      TimesCase{"short examples", Repeated(2, 40), false, false},
                      TimesCase{"long examples", Repeated(100, 3), true, true},
                      TimesCase{"between the bars", Repeated(15, 40), false, true},
                      // One long example among short ones moves the mean only by a sixteenth.
                      TimesCase{"one long among short", Repeated(2, 20, Repeated(150, 1, Repeated(2, 20))), false, false},
                      TimesCase{"short after long", Repeated(1, 60, Repeated(100, 20)), false, false}),
    [](const auto& info) {
      std::string name = info.param.name;
      for (char& c : name) c = c == ' ' ? '_' : c;
      return name;
    });

TEST(ExampleTimes, ACountOfThreadsSetForTheTests_AlwaysPays) {
  UseLearningThreads(3);
  const ExampleTimes times;
  EXPECT_TRUE(times.Pay(false));
  UseLearningThreads(0);
  EXPECT_FALSE(times.Pay(false));
}

// Ticks read the clock once every few examples: a burst of ticks over nothing gives a
// mean far below the bar.
TEST(ExampleTimes, TicksOverShortExamples_DoNotPay) {
  ExampleTimes times;
  for (int k = 0; k < 200; ++k) times.Tick();
  EXPECT_FALSE(times.Pay(true));
}

// The clock a test sets.
struct SetClock {
  static inline std::chrono::steady_clock::time_point now{};
  static std::chrono::steady_clock::time_point Read() { return now; }
};

// However many ticks pass between two readings of the clock, the mean is of each
// example's own time.
TEST(ExampleTimes, TicksTimeEachExample) {
  const TimesCase cases[] = {{"short", {5}, false, false}, {"between the bars", {15}, false, true},
                             {"long", {25}, true, true}};
  for (const TimesCase& c : cases) {
    ExampleTimes times(SetClock::Read);
    const auto each = std::chrono::microseconds(static_cast<int>(c.microseconds[0]));
    for (int k = 0; k < 200; ++k) {
      SetClock::now += each;  // an example learnt
      times.Tick();
    }
    EXPECT_EQ(times.Pay(false), c.start) << c.name;
    EXPECT_EQ(times.Pay(true), c.stay) << c.name;
  }
}

}  // namespace
}  // namespace vemo::test

// The examples of a learning cycle on several threads. An example reads and writes only
// the weight rows of its own active inputs, and its rate and targets depend on it alone,
// so two examples whose active inputs are disjoint commute exactly: an example may start
// while earlier ones are still being learnt when its inputs are disjoint from all of
// theirs, and the examples end in the order of the lists, as one thread learns them.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "engine/learning_rule.h"
#include "engine/network_state.h"

namespace vemo {

class ThemeStore;

// How many threads learning runs may use, process-wide. 0 (the default): the run decides
// from the processors this process may run on and from the lists (see
// LearningThreadsFor), and learns on them only while examples take long enough to pay
// for it (see ExampleTimes); n >= 1: exactly n wherever a run's examples allow, 1 being
// the run on its own thread alone: for the tests and benchmarks, while no learning runs.
void UseLearningThreads(int count);
int LearningThreadsSetting();
// The threads a run on these lists uses under the setting.
int LearningThreadsFor(int examples, int size);

// Starts one of a run's threads beyond its own, running `work`; throws std::system_error
// when the system gives none (a process or memory limit), as std::thread does. A run
// whose threads are refused learns on those it has, down to its own alone.
using ThreadStarter = std::thread (*)(std::function<void()> work);
// Makes runs start their threads with `starter` (nullptr: std::thread): for the tests
// that refuse threads, while no learning runs.
void UseThreadStarter(ThreadStarter starter);

// How long a run's examples take to learn, as it goes: waking other threads pays only
// for long ones.
class ExampleTimes {
 public:
  // What examples are timed by: the steady clock, or a test's.
  using Clock = std::chrono::steady_clock::time_point (*)();
  explicit ExampleTimes(Clock clock = std::chrono::steady_clock::now) : clock_(clock) {}

  // One example's time, as the thread that learnt it measured it.
  void Note(double microseconds);
  // One more example learnt on the run's own thread: the clock is read once every few,
  // since on short examples reading it for each would cost as much as a tenth of the run.
  void Tick();
  // Something else ran since the last example: the next few are timed afresh.
  void Restart() { timing_ = false; }
  // Whether examples now take long enough for other threads to pay, `concurrent` telling
  // whether they are learnt on several already (the bar to stay is lower than the bar to
  // start, so that a run near it does not go back and forth); always, where the tests set
  // a count of threads.
  bool Pay(bool concurrent) const;

 private:
  double mean_ = -1;  // a moving mean, in microseconds; none yet
  bool timing_ = false;
  int ticks_ = 0;
  std::chrono::steady_clock::time_point since_;
  Clock clock_;
};

// How a concurrent stretch of a cycle ended.
enum class ConcurrentEnd {
  // The examples went as far as the cursor now stands (to the table's end, a stop asked
  // before an example, an example that left a non-finite weight, or examples too short
  // for threads to pay): the network holds what the last of them left, and the cursor is
  // after it, where the next one starts.
  AfterLast,
  // Stopped within the example at ExampleIndex: the network holds what the stop left of
  // it, as one thread would, and the cursor is after it.
  StoppedWithin,
};

// Called with each example's outcome in the order of the lists, the network holding
// what that example left as if it alone had been learnt last: it must note the example
// and move ExampleIndex on.
using ExampleEnded = std::function<void(LearnOutcome)>;

// Learns the examples of the selected lists from the cursor, the first at ExampleIndex,
// on `threads` (2 or more) threads, until the table's end or a stop, noting in `times`
// how long they take. The weights must be finite. Reports into `under_way` (null:
// nowhere) the position of the first example not yet ended, the one a stop would land in
// or before.
ConcurrentEnd LearnConcurrently(ThemeStore& theme, NetworkState& net, int size, int threads,
                                const std::atomic<bool>* stop, std::atomic<int>* under_way,
                                ExampleTimes& times, const ExampleEnded& ended);

}  // namespace vemo

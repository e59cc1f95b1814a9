// The examples of a learning cycle on several threads. The thread that calls decodes the
// examples in the order of the lists and starts each one whose active inputs are disjoint
// from those of every earlier example still being learnt, so that no two examples being
// learnt share a weight row and each reads its rows as the earlier examples left them;
// it learns some itself, and ends them in the order of the lists. Before an example
// starts, its rows are saved: a stop within an example rolls back every later one, the
// last started first, and the weights are those of one thread stopped in that example.
#include "engine/concurrent_examples.h"

#include <sched.h>

#include <algorithm>
#include <bitset>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/active_rows.h"
#include "engine/example_encoding.h"
#include "theme/theme_store.h"

namespace vemo {
namespace {

std::atomic<int>& Setting() {
  static std::atomic<int> setting{0};
  return setting;
}

// The processors this process may run on (taskset narrows them).
int UsableProcessors() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return CPU_COUNT(&set);
}

// Where threads pay (see LearningThreadsFor).
constexpr int MinConcurrentExamples = 1000;
constexpr int MinConcurrentNeurons = 60;
constexpr int MaxConcurrentThreads = 8;

using InputSet = std::bitset<MaxNeurons + 1>;

// An example from its decoding to its end.
struct Slot {
  std::int32_t index = 0;
  std::array<int, MaxNeurons> active;
  int count = 0;
  InputSet inputs;
  NetworkState::Vector input_values;  // Inputs and Targets as the decoding left them
  NetworkState::Vector targets;
  EngineText text;
  TokenCursor after;  // the cursor past its "*"
  long long saved_at = 0;  // where its rows are saved, as they were when it started
  NetworkState::Vector sums;
  RowsOutcome result{LearnOutcome::Converged, 0};
  bool done = false;  // under the mutex
};

class Stretch {
 public:
  Stretch(ThemeStore& theme, NetworkState& net, int size, int threads, const std::atomic<bool>* stop,
          std::atomic<int>* under_way, const ExampleEnded& ended)
      : theme_(theme),
        net_(net),
        size_(size),
        threads_(threads),
        epsilon_(net.Epsilon),
        stop_(stop),
        under_way_(under_way),
        ended_(ended),
        slots_(static_cast<std::size_t>(8 * threads)),
        saved_(std::make_unique<SavedRows>()) {}

  ConcurrentEnd Run();

 private:
  Slot& At(long long sequence) { return slots_[static_cast<std::size_t>(sequence % static_cast<long long>(slots_.size()))]; }
  OwnRows Own(const Slot& slot) const {
    return {slot.active.data(), slot.count, size_, slot.targets.data(), slot.index, epsilon_,
            Shrinks(slot.count, slot.index), stop_, {}};
  }
  bool Decode(Slot& slot);
  void Learn(Slot& slot) { slot.result = LearnOwnRows(net_.WeightRows, Own(slot), slot.sums.data()); }
  void Leave(const Slot& slot);
  bool Schedule();
  void Work();

  ThemeStore& theme_;
  NetworkState& net_;
  const int size_;
  const int threads_;
  const float epsilon_;
  const std::atomic<bool>* stop_;
  std::atomic<int>* under_way_;
  const ExampleEnded& ended_;
  std::vector<Slot> slots_;
  // The rows of each example started and not yet ended, as it found them, in the order
  // the examples started: [saved_head_, saved_end_), wrapping.
  using SavedRows = std::array<NetworkState::Vector, 4 * MaxNeurons>;
  NetworkState::Vector& Saved(long long position) { return (*saved_)[static_cast<std::size_t>(position) % saved_->size()]; }
  std::unique_ptr<SavedRows> saved_;
  long long saved_head_ = 0;
  long long saved_end_ = 0;

  std::mutex mutex_;
  std::condition_variable work_;  // an example to learn, or the end
  // Everything below, the network but the rows being learnt, the cursor and what
  // `ended_` reaches, under the mutex. Sequence numbers of the examples: [head_, started_) started and not yet ended, of
  // which [taken_, started_) still wait for a thread; decoded_ - started_ is the one
  // decoded that waits for its inputs to be free.
  long long head_ = 0;
  long long taken_ = 0;
  long long started_ = 0;
  long long decoded_ = 0;
  InputSet busy_;  // the inputs of the examples being learnt
  TokenCursor resume_;  // past the last example ended
  bool table_end_ = false;
  bool stopping_ = false;  // asked to stop before the next example started
  long long stopped_ = -1;  // the example stopped within, if any
  bool quit_ = false;
};

// The next example into `slot`, as NextExample leaves it in the network; false at the
// table's end.
bool Stretch::Decode(Slot& slot) {
  if (!NextExample(net_, theme_, size_)) return false;
  slot.index = net_.ExampleIndex + static_cast<std::int32_t>(decoded_ - head_);
  slot.count = 0;
  slot.inputs.reset();
  for (int j = 1; j <= size_; ++j) {
    if (net_.Inputs[j] == InactiveValue) continue;
    slot.active[slot.count++] = j;
    slot.inputs.set(static_cast<std::size_t>(j));
  }
  slot.input_values = net_.Inputs;
  slot.targets = net_.Targets;
  slot.text.Assign(net_.ExampleText.View());
  slot.after = theme_.Cursor;
  slot.done = false;
  return true;
}

// The network as one thread leaves it after the example.
void Stretch::Leave(const Slot& slot) {
  net_.Inputs = slot.input_values;
  net_.Targets = slot.targets;
  net_.ExampleText.Assign(slot.text.View());
  net_.CurrentToken.Assign(ExampleEnd);
  net_.ExampleIndex = slot.index;
  StoreLearnt(net_, Own(slot), slot.sums.data(), slot.result);
}

// Under the lock: ends the examples learnt at the head, in the order of the lists, and
// starts the next ones as far as their inputs are free; false once the stretch is over.
bool Stretch::Schedule() {
  while (head_ < started_ && At(head_).done) {
    const Slot& slot = At(head_);
    if (slot.result.outcome == LearnOutcome::Stopped) {
      stopped_ = head_;
      return false;
    }
    Leave(slot);
    resume_ = slot.after;
    ended_(slot.result.outcome);
    ++head_;
    saved_head_ += slot.count;
    // Every later example must now see that weight as one thread would: in the plain loops.
    if (net_.NonFiniteWeights) return false;
  }
  const long long capacity = static_cast<long long>(slots_.size());
  while (!stopping_) {
    if (decoded_ == started_) {
      if (table_end_ || decoded_ - head_ >= capacity) break;
      if (!Decode(At(decoded_))) {
        table_end_ = true;
        break;
      }
      ++decoded_;
    }
    if (StopAsked(stop_)) {
      stopping_ = true;
      break;
    }
    Slot& next = At(started_);
    if ((next.inputs & busy_).any() || saved_end_ + next.count - saved_head_ > static_cast<long long>(saved_->size())) {
      break;
    }
    next.saved_at = saved_end_;
    for (int k = 0; k < next.count; ++k) Saved(saved_end_++) = net_.WeightRows[next.active[k]];
    busy_ |= next.inputs;
    ++started_;
    if (under_way_ != nullptr) under_way_->store(next.index + 1, std::memory_order_relaxed);
    work_.notify_one();
  }
  return !((table_end_ || stopping_) && head_ == started_);
}

// Each thread's loop: whoever ends an example schedules the next ones, then learns one.
void Stretch::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (!quit_ && !Schedule()) {
      quit_ = true;
      work_.notify_all();
    }
    if (quit_) return;
    if (taken_ < started_) {
      Slot& slot = At(taken_++);
      lock.unlock();
      Learn(slot);
      lock.lock();
      slot.done = true;
      busy_ &= ~slot.inputs;
      continue;
    }
    // Every example started is being learnt: the thread that ends one schedules.
    work_.wait(lock, [this] { return quit_ || taken_ < started_; });
  }
}

ConcurrentEnd Stretch::Run() {
  resume_ = theme_.Cursor;
  std::vector<std::thread> workers;
  for (int t = 1; t < threads_; ++t) workers.emplace_back([this] { Work(); });
  Work();
  // Every example started has ended before any is rolled back.
  for (std::thread& worker : workers) worker.join();
  for (long long s = started_ - 1; s >= head_ + (stopped_ >= 0 ? 1 : 0); --s) {
    const Slot& later = At(s);
    for (int k = 0; k < later.count; ++k) net_.WeightRows[later.active[k]] = Saved(later.saved_at + k);
  }
  if (stopped_ >= 0) {
    const Slot& slot = At(stopped_);
    Leave(slot);
    theme_.Cursor = slot.after;
    return ConcurrentEnd::StoppedWithin;
  }
  theme_.Cursor = resume_;
  return ConcurrentEnd::AfterLast;
}

}  // namespace

void UseLearningThreads(int count) { Setting().store(std::max(count, 0), std::memory_order_relaxed); }

int LearningThreadsSetting() { return Setting().load(std::memory_order_relaxed); }

int LearningThreadsFor(int examples, int size) {
  const int setting = LearningThreadsSetting();
  if (setting > 0) return setting;
  // Measured: on lists of 4000 short examples over 120 neurons an example takes about
  // 100 µs and most neighbours are disjoint, and threads pay up to about 8; at 240
  // examples, or over few neurons, where nearly every example shares an input with the
  // one before, starting them costs more than they save.
  if (examples < MinConcurrentExamples || size < MinConcurrentNeurons) return 1;
  return std::min(UsableProcessors(), MaxConcurrentThreads);
}

ConcurrentEnd LearnConcurrently(ThemeStore& theme, NetworkState& net, int size, int threads,
                                const std::atomic<bool>* stop, std::atomic<int>* under_way,
                                const ExampleEnded& ended) {
  Stretch stretch(theme, net, size, threads, stop, under_way, ended);
  return stretch.Run();
}

}  // namespace vemo

// The examples of a learning cycle on several threads. The thread that calls decodes the
// examples in the order of the lists, a window ahead, and starts each one whose active
// inputs are disjoint from those of every earlier example not yet learnt, whether being
// learnt or still waiting: no two examples being learnt share a weight row, and each reads
// its rows as the earlier examples, and only they, left them. An example held back by an
// earlier one lets later disjoint ones start past it. The examples end in the order of
// the lists. An example started behind unended ones saves its rows first: a stop rolls
// back every example past the one it landed in, the last started first, and the weights
// are those of one thread stopped there.
#include "engine/concurrent_examples.h"

#include <sched.h>

#include <algorithm>
#include <bitset>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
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

std::thread PlainThread(std::function<void()> work) { return std::thread(std::move(work)); }

std::atomic<ThreadStarter>& Starter() {
  static std::atomic<ThreadStarter> starter{PlainThread};
  return starter;
}

// The processors this process may run on (taskset narrows them).
int UsableProcessors() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return CPU_COUNT(&set);
}

// Where threads pay. Waking a thread costs tens of microseconds, and handing examples
// over one or two: examples shorter than this on average are learnt sooner by the run's
// own thread alone. Measured on lists of 4500 examples that repeat 40 pairs, each learnt
// in one propagation after the first cycle: on threads the run took 1.3x to 1.7x as long.
constexpr double StartConcurrentMicroseconds = 20;
constexpr double StayConcurrentMicroseconds = 10;
// Shorter lists, or lists over fewer neurons (where nearly every example shares an input
// with the one before), stay on the run's own thread: nothing to gain, and no thread or
// window of examples to set up.
constexpr int MinConcurrentExamples = 1000;
constexpr int MinConcurrentNeurons = 60;
// Measured on lists of 4000 short examples: more threads than this gain nothing.
constexpr int MaxConcurrentThreads = 8;

using InputSet = std::bitset<MaxNeurons + 1>;

// How far ahead of the first unended example examples are decoded, for each thread.
constexpr int WindowPerThread = 8;

// An example of more symbols than this starts only at the head, where it needs no copy
// of its rows: short examples are the ones worth learning side by side.
constexpr int SavedRowsPerSlot = 16;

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
  NetworkState::Vector sums;
  RowsOutcome result{LearnOutcome::Converged, 0};
  // Under the mutex: started, handed to a thread, learnt; when it started, among all.
  bool started = false;
  bool taken = false;
  bool done = false;
  long long start_rank = 0;
  // Its rows as it found them, when it started behind examples not yet ended (one that
  // starts at the head is never rolled back).
  std::array<NetworkState::Vector, SavedRowsPerSlot> saved_rows;
};

class Stretch {
 public:
  Stretch(ThemeStore& theme, NetworkState& net, int size, int threads, const std::atomic<bool>* stop,
          std::atomic<int>* under_way, ExampleTimes& times, const ExampleEnded& ended)
      : theme_(theme),
        net_(net),
        size_(size),
        threads_(threads),
        epsilon_(net.Epsilon),
        stop_(stop),
        under_way_(under_way),
        ended_(ended),
        times_(times),
        slots_(static_cast<std::size_t>(WindowPerThread * threads)) {
    // A thread started can always be kept: no allocation stands between its start and its join.
    workers_.reserve(static_cast<std::size_t>(threads - 1));
  }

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
  void Start(Slot& slot, long long sequence);
  bool Schedule();
  Slot* Take();
  void Wake();
  void Work();
  void RollBackPast(long long sequence);

  ThemeStore& theme_;
  NetworkState& net_;
  const int size_;
  const int threads_;
  const float epsilon_;
  const std::atomic<bool>* stop_;
  std::atomic<int>* under_way_;
  const ExampleEnded& ended_;
  ExampleTimes& times_;  // under the mutex
  std::vector<Slot> slots_;

  std::mutex mutex_;
  std::condition_variable work_;  // an example to learn, or the end
  // Everything below, the network but the rows being learnt, the cursor and what
  // `ended_` reaches, under the mutex. Sequence numbers of the examples: [head_, decoded_)
  // decoded and not yet ended, in slots_, each started or not.
  long long head_ = 0;
  long long decoded_ = 0;
  long long ranks_ = 0;   // examples started so far
  int waiting_ = 0;       // started and not yet handed to a thread
  int idle_ = 0;          // threads waiting for one
  std::vector<std::thread> workers_;  // started once two examples wait, as many as the system gives
  bool started_ = false;              // whether they were
  TokenCursor resume_;    // past the last example ended
  bool table_end_ = false;
  bool closing_ = false;  // asked to stop, or examples too short: no example starts any more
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
  slot.started = false;
  slot.taken = false;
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

void Stretch::Start(Slot& slot, long long sequence) {
  if (sequence != head_) {
    for (int k = 0; k < slot.count; ++k) slot.saved_rows[static_cast<std::size_t>(k)] = net_.WeightRows[slot.active[k]];
  }
  slot.started = true;
  slot.start_rank = ranks_++;
  ++waiting_;
}

// Under the lock: ends the examples learnt at the head, in the order of the lists, and
// starts every waiting one whose inputs no earlier unended example holds; false once the
// stretch is over.
bool Stretch::Schedule() {
  while (head_ < decoded_ && At(head_).done) {
    const Slot& slot = At(head_);
    if (slot.result.outcome == LearnOutcome::Stopped) {
      stopped_ = head_;
      return false;
    }
    Leave(slot);
    resume_ = slot.after;
    ended_(slot.result.outcome);
    ++head_;
    // Every later example must now see that weight as one thread would: in the plain loops.
    if (net_.NonFiniteWeights) return false;
  }
  // The example under way is the first not yet ended: where a stop would land.
  if (under_way_ != nullptr && (head_ < decoded_ || !table_end_)) {
    under_way_->store(net_.ExampleIndex + 1, std::memory_order_relaxed);
  }
  const long long capacity = static_cast<long long>(slots_.size());
  while (!table_end_ && decoded_ - head_ < capacity) {
    if (!Decode(At(decoded_))) {
      table_end_ = true;
      break;
    }
    ++decoded_;
  }
  if (!closing_ && (StopAsked(stop_) || !times_.Pay(true))) closing_ = true;
  if (!closing_) {
    InputSet held;  // the inputs of the earlier examples not yet learnt
    for (long long s = head_; s < decoded_; ++s) {
      Slot& slot = At(s);
      if (slot.done) continue;
      if (!slot.started && (slot.inputs & held).none() && (s == head_ || slot.count <= SavedRowsPerSlot)) {
        Start(slot, s);
      }
      held |= slot.inputs;
    }
  }
  if (head_ == decoded_) return !table_end_ && !closing_;
  return !(closing_ && !At(head_).started);
}

// Under the lock: the earliest example started and not yet handed to a thread, if any.
Slot* Stretch::Take() {
  if (waiting_ == 0) return nullptr;
  for (long long s = head_; s < decoded_; ++s) {
    Slot& slot = At(s);
    if (slot.started && !slot.taken) {
      slot.taken = true;
      --waiting_;
      return &slot;
    }
  }
  return nullptr;
}

// Under the lock: this thread takes one of the examples waiting; an idle thread is woken
// for each other, the threads started the first time. The examples end as they would on
// any number of threads, so a thread the system refuses only leaves fewer to learn them.
void Stretch::Wake() {
  if (waiting_ < 2) return;
  if (!started_) {
    started_ = true;
    const ThreadStarter start = Starter().load(std::memory_order_relaxed);
    try {
      for (int t = 1; t < threads_; ++t) workers_.push_back(start([this] { Work(); }));
    } catch (const std::system_error&) {
      // Those already started learn with this one.
    }
    return;
  }
  for (int woken = 1; woken < waiting_ && woken <= idle_; ++woken) work_.notify_one();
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
    Wake();
    if (Slot* slot = Take()) {
      lock.unlock();
      const auto start = std::chrono::steady_clock::now();
      Learn(*slot);
      const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
      lock.lock();
      times_.Note(took.count());
      slot->done = true;
      continue;
    }
    // Every example started is being learnt: the thread that ends one schedules.
    ++idle_;
    work_.wait(lock, [this] { return quit_ || waiting_ > 0; });
    --idle_;
  }
}

// Every example started past `sequence` back to the rows it found, the last started
// first: of two that share a row, the later started found it as the earlier left it.
void Stretch::RollBackPast(long long sequence) {
  std::vector<const Slot*> later;
  for (long long s = sequence + 1; s < decoded_; ++s) {
    if (At(s).started) later.push_back(&At(s));
  }
  std::sort(later.begin(), later.end(), [](const Slot* a, const Slot* b) { return a->start_rank > b->start_rank; });
  for (const Slot* slot : later) {
    for (int k = 0; k < slot->count; ++k) net_.WeightRows[slot->active[k]] = slot->saved_rows[static_cast<std::size_t>(k)];
  }
}

ConcurrentEnd Stretch::Run() {
  resume_ = theme_.Cursor;
  Work();
  // Every example started has ended before any is rolled back; no thread starts once
  // the stretch is over.
  for (std::thread& worker : workers_) worker.join();
  if (stopped_ >= 0) {
    RollBackPast(stopped_);
    const Slot& slot = At(stopped_);
    Leave(slot);
    theme_.Cursor = slot.after;
    return ConcurrentEnd::StoppedWithin;
  }
  RollBackPast(head_ - 1);
  theme_.Cursor = resume_;
  return ConcurrentEnd::AfterLast;
}

}  // namespace

void UseThreadStarter(ThreadStarter starter) {
  Starter().store(starter != nullptr ? starter : PlainThread, std::memory_order_relaxed);
}

void UseLearningThreads(int count) { Setting().store(std::max(count, 0), std::memory_order_relaxed); }

int LearningThreadsSetting() { return Setting().load(std::memory_order_relaxed); }

int LearningThreadsFor(int examples, int size) {
  const int setting = LearningThreadsSetting();
  if (setting > 0) return setting;
  if (examples < MinConcurrentExamples || size < MinConcurrentNeurons) return 1;
  return std::min(UsableProcessors(), MaxConcurrentThreads);
}

void ExampleTimes::Note(double microseconds) {
  mean_ = mean_ < 0 ? microseconds : mean_ + (microseconds - mean_) / 16;
}

void ExampleTimes::Tick() {
  constexpr int Batch = 16;
  const bool read = !timing_ || ++ticks_ == Batch;
  if (!read) return;
  const auto now = clock_();
  if (timing_) Note(std::chrono::duration<double, std::micro>(now - since_).count() / Batch);
  timing_ = true;
  ticks_ = 0;
  since_ = now;
}

bool ExampleTimes::Pay(bool concurrent) const {
  if (LearningThreadsSetting() > 0) return true;
  return mean_ >= (concurrent ? StayConcurrentMicroseconds : StartConcurrentMicroseconds);
}

ConcurrentEnd LearnConcurrently(ThemeStore& theme, NetworkState& net, int size, int threads,
                                const std::atomic<bool>* stop, std::atomic<int>* under_way,
                                ExampleTimes& times, const ExampleEnded& ended) {
  Stretch stretch(theme, net, size, threads, stop, under_way, times, ended);
  return stretch.Run();
}

}  // namespace vemo

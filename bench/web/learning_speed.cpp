// The learning at the format's limit and on long lists by each build this machine runs,
// one thread: one source for the desktop and for node (WebAssembly), so that the
// browser's builds are timed against the same code compiled natively. Each line gives
// a build's median over its runs and a digest of the cycle table and the weights, which
// every build of both must share.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/active_rows.h"
#include "engine/concurrent_examples.h"
#include "engine/cycle_table.h"
#include "engine/learning_run.h"
#include "generated_theme.h"
#include "support/temp_dir.h"
#include "theme/load_theme.h"
#include "theme/theme_store.h"

namespace {

struct Case {
  const char* name;
  vemo::bench::ThemeShape shape;
  int runs;  // by default; the command line may give others
};

constexpr Case Cases[] = {
    {"largest", {119, 240, 8}, 21},  // the format's limit: 119 symbols and FIN, 240 examples
    {"long", {119, 4000, 3}, 3},     // lists near their 14400 tokens
};

// FNV-1a over bytes: equal digests, equal cycle tables and weights.
std::uint64_t Digest(std::uint64_t hash, const void* bytes, std::size_t size) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  for (std::size_t k = 0; k < size; ++k) hash = (hash ^ p[k]) * 0x100000001b3ull;
  return hash;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

// learning_speed [RUNS_LARGEST [RUNS_LONG]]
int main(int argc, char** argv) {
  vemo::UseLearningThreads(1);
  vemo::test::TempDir folder;
  for (std::size_t c = 0; c < std::size(Cases); ++c) {
    const Case& named = Cases[c];
    const int runs = static_cast<int>(c) + 1 < argc ? std::atoi(argv[c + 1]) : named.runs;
    if (runs < 1) continue;
    const std::string base = vemo::bench::WriteGeneratedTheme(folder.path(), named.name, named.shape, 1);
    auto store = std::make_unique<vemo::ThemeStore>();
    if (!store->AllocateTables()) {
      std::fprintf(stderr, "mémoire insuffisante\n");
      return 1;
    }
    if (const vemo::ThemeLoad load = vemo::LoadTheme(*store, base); !load.Loaded) {
      std::fprintf(stderr, "%s : %s\n", named.name, std::string(load.Reason).c_str());
      return 1;
    }
    auto net = std::make_unique<vemo::NetworkState>();
    auto cycles = std::make_unique<vemo::CycleTable>();
    for (const vemo::RowsKernel& kernel : vemo::RowsKernels()) {
      vemo::UseRowsKernel(kernel);
      std::vector<double> seconds;
      for (int run = 0; run < runs; ++run) {
        vemo::ClearCycleTable(*cycles);
        const auto start = std::chrono::steady_clock::now();
        vemo::RunLearning(*store, *net, *cycles);
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
      }
      std::uint64_t digest = Digest(0xcbf29ce484222325ull, cycles->Cells.data(), sizeof cycles->Cells);
      digest = Digest(digest, net->WeightRows.data(), sizeof net->WeightRows);
      std::printf("%-8s %-8s %9.4f s  (%d runs, %.4f to %.4f)  digest %016llx\n", named.name, kernel.name,
                  Median(seconds), runs, *std::min_element(seconds.begin(), seconds.end()),
                  *std::max_element(seconds.begin(), seconds.end()), static_cast<unsigned long long>(digest));
      std::fflush(stdout);
    }
  }
  vemo::UseRowsKernel(vemo::RowsKernels().back());
  return 0;
}

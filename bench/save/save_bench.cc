// The cost of a save of the settings file, idle and under load: the locks a
// save takes when nobody else holds them (tried once each: one system call),
// a whole save that writes (locks, read, write, flushes, rename), and a save
// with nothing edited since the last one (a focus change: no lock, no read).
// Under load, twice as many busy threads as cores run beside the save, as at
// a logout that ends many programs at once.
#include <benchmark/benchmark.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/FileLock.h"
#include "platform/Folders.h"
#include "services/Module1.h"
#include "services/VeskEasyPrefs.h"
#include "services/desktop/Module1Desktop.h"
#include "support/TempDir.h"

namespace {

// Busy threads, twice as many as cores, while it lives; none for `busy` false.
class Load {
 public:
  explicit Load(bool busy) {
    const unsigned count = busy ? 2 * std::max(1u, std::thread::hardware_concurrency()) : 0;
    for (unsigned i = 0; i < count; ++i) {
      m_threads.emplace_back([this] {
        unsigned long spin = 0;
        while (!m_done.load(std::memory_order_relaxed)) benchmark::DoNotOptimize(++spin);
      });
    }
  }
  ~Load() {
    m_done = true;
    for (std::thread& thread : m_threads) thread.join();
  }

 private:
  std::atomic<bool> m_done = false;
  std::vector<std::thread> m_threads;
};

// A scratch home with a settings file holding every key, read.
class Home {
 public:
  Home() {
    platform::SetHomeFolderForTesting(m_dir.path());
    std::ofstream(m_dir.path() / ".Quorvane")
        << "EmailAddress=me@example.org\nLinkText=Mail\nLinkTextHelp=\nSubject=Hi\n"
           "BodyString=\nSubjectOn=false\nBodyOn=false\n";
    Module1::ResetInputsForTesting();
    Module1::PrefsRead();
  }
  ~Home() { platform::SetHomeFolderForTesting(std::nullopt); }

  std::filesystem::path File() const { return m_dir.path() / ".Quorvane"; }

 private:
  TempDir m_dir;
};

void BM_LocksNobodyHolds(benchmark::State& state) {
  const Home home;
  const Load load(state.range(0) != 0);
  for (auto _ : state) {
    platform::FileLock lock =
        platform::LockFileForReplacing(home.File(), VeskEasyPrefs::kSaveLockWait);
    benchmark::DoNotOptimize(lock.outcome);
  }
}

void BM_SaveOfAnEdit(benchmark::State& state) {
  const Home home;
  const Load load(state.range(0) != 0);
  bool flip = false;
  for (auto _ : state) {
    Module1::LinkText = (flip = !flip) ? "Write" : "Mail";
    benchmark::DoNotOptimize(Module1::PrefsWrite());
  }
}

void BM_SaveWithNothingEdited(benchmark::State& state) {
  const Home home;
  const Load load(state.range(0) != 0);
  for (auto _ : state) benchmark::DoNotOptimize(Module1::PrefsWrite());
}

// Argument: 0 idle, 1 under load.
BENCHMARK(BM_LocksNobodyHolds)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SaveOfAnEdit)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SaveWithNothingEdited)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

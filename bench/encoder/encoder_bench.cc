// Cost of one conversion and of one preview URL, for a typical input and for inputs from 1 KiB to
// 1 MiB, to show that the cost per output byte stays flat as the inputs grow.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "mainwindow/logic/AddressEncoder.h"
#include "mainwindow/logic/MailLinkInputs.h"
#include "mainwindow/logic/PreviewURL.h"

namespace {

constexpr std::size_t kLongestAddress = 254;
constexpr std::string_view kDomain = "@mail.example.com";

// Repeats `pattern` up to `bytes` bytes without cutting a character in two.
std::string Fill(std::string_view pattern, std::size_t bytes) {
  std::string out;
  out.reserve(bytes);
  for (std::size_t i = 0; out.size() < bytes; i = (i + 1) % pattern.size()) {
    const auto lead = static_cast<unsigned char>(pattern[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (out.size() + length > bytes) break;
    out.append(pattern.substr(i, length));
    i += length - 1;
  }
  out.resize(bytes, 'x');
  return out;
}

std::string Address(std::size_t bytes) {
  return Fill("first.last+tag_", bytes - kDomain.size()) + std::string(kDomain);
}

mainwindow::MailLinkInputs Inputs(std::size_t addressBytes, std::size_t linkTextBytes,
                                  std::size_t titleBytes, std::size_t subjectBytes,
                                  std::size_t bodyBytes) {
  mainwindow::MailLinkInputs in;
  in.address = Address(addressBytes);
  in.linkText = Fill("Write to <b>J\u00f6rg</b> ", linkTextBytes);
  in.title = Fill("Mail J\u00f6rg & Co \u2014 \u20ac ", titleBytes);
  in.subjectOn = true;
  in.subject = Fill("Q&A #1: 100% sure? \u00e4\u00f6\u00fc ", subjectBytes);
  in.bodyOn = true;
  in.body = Fill("Dear J\u00f6rg,\r\nsee <https://x.example/?a=1&b=2>\t\"ok\" 50%\n", bodyBytes);
  return in;
}

void Report(benchmark::State& state, std::size_t outputBytes) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * outputBytes));
  state.counters["out_bytes"] = static_cast<double>(outputBytes);
  // Seconds per output byte: kInvert turns the per-second rate into its reciprocal.
  state.counters["s_per_out_byte"] = benchmark::Counter(
      static_cast<double>(outputBytes),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Convert(benchmark::State& state, const mainwindow::MailLinkInputs& in) {
  std::size_t outputBytes = 0;
  for (auto _ : state) {
    auto result = mainwindow::ConvertAddress(in);
    outputBytes = result.withMailto.size() + result.withoutMailto.size();
    benchmark::DoNotOptimize(result);
  }
  Report(state, outputBytes);
}

// What the window sees: a longest-possible address, 1 KiB title and subject, 4 KiB body.
void BM_ConvertTypical(benchmark::State& state) {
  Convert(state, Inputs(kLongestAddress, 32, 1024, 1024, 4096));
}
BENCHMARK(BM_ConvertTypical)->Unit(benchmark::kMicrosecond);

// Every input, address included, at state.range(0) bytes.
void BM_ConvertScaled(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  Convert(state, Inputs(n, n, n, n, n));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ConvertScaled)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 20)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

void BM_PreviewScaled(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const auto in = Inputs(n, n, n, n, n);
  std::size_t outputBytes = 0;
  for (auto _ : state) {
    auto url = mainwindow::PreviewMailtoURL(in);
    outputBytes = url.size();
    benchmark::DoNotOptimize(url);
  }
  Report(state, outputBytes);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PreviewScaled)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 20)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

// glibc hands large freed blocks back to the kernel and maps fresh pages for the next call,
// depending on adaptive thresholds and on which runs came before; the page faults then swamp
// the conversion and make the figures depend on run order. Keeping freed memory in the process
// (as a long-running window does after its first large paste) times the conversion itself.
// Run with QUORVANE_BENCH_SYSTEM_MALLOC=1 to see the default behaviour.
void KeepFreedMemory() {
#ifdef __GLIBC__
  constexpr int kMaxMmapThreshold = 32 << 20;  // glibc's ceiling on 64-bit systems
  constexpr int kNeverTrim = 1 << 30;
  mallopt(M_MMAP_THRESHOLD, kMaxMmapThreshold);
  mallopt(M_TRIM_THRESHOLD, kNeverTrim);
#endif
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QUORVANE_BENCH_SYSTEM_MALLOC")) KeepFreedMemory();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

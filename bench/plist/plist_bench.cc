// Writes and reads a dictionary of 100,000 mixed, nested entries (about 10 MB as an
// indented property list) and does the same work with Python's plistlib and with
// libplist's plistutil, then prints the times and how many times faster we are.
//
// plistutil only converts files, so its "read" is XML to binary and its "write" is
// binary to XML, each timed as a whole process (start and file access included), and
// compared with our reading and writing of files.
#include <glib.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "plist/MemoryBlock.h"
#include "plist/XMLDictionary.h"

namespace {

// Make stops once this many values exist, and nested array and dictionary members count too, so
// there are fewer top-level entries than this. They are spread round-robin over kGroups group
// dictionaries.
constexpr int kEntries = 100000;
constexpr int kGroups = 1000;
// Each timing is the best of this many runs. Peers run fewer times because each of their runs
// starts a whole process.
constexpr int kOurRuns = 5;
constexpr int kPeerRuns = 3;

using Clock = std::chrono::steady_clock;

// A reproducible mix of every kind a property list carries, nested two to four deep.
class TreeMaker {
 public:
  // Each pass adds one entry to group g, and g wraps at kGroups. Keys stay unique because m_made
  // only grows. The loop checks m_made only between entries, so the last entry's subtree can push
  // the total past kEntries.
  std::shared_ptr<plist::Dictionary> Make() {
    auto top = std::make_shared<plist::Dictionary>();
    for (int g = 0; m_made < kEntries; g = (g + 1) % kGroups) {
      std::string name = "group" + std::to_string(g);
      // A false result is taken to mean this group has not been made yet, which happens on the
      // first kGroups passes.
      auto group = top->Lookup(name).ObjectAs<plist::Dictionary>();
      if (!group) {
        group = std::make_shared<plist::Dictionary>();
        top->SetValue(name, group);
      }
      group->SetValue("entry" + std::to_string(m_made), Value(0));
    }
    return top;
  }

 private:
  // Below depth 2, Pick(10) can reach the array case (8) and the dictionary case (9 via default).
  // From depth 2 on, Pick(8) gives only scalars, so nesting ends at depth 2. Text is twice as
  // likely as any other kind.
  plist::Variant Value(int depth) {
    ++m_made;
    switch (Pick(depth < 2 ? 10 : 8)) {
      case 0:
      case 1:
        return Text();
      case 2:
        return static_cast<std::int64_t>(m_random());
      case 3:
        // Shifting right by 11 leaves 53 random bits, which a double holds exactly. Scaling by
        // 2^-40 gives a fractional value below 8192.
        return std::ldexp(static_cast<double>(m_random() >> 11), -40);
      case 4:
        return Pick(2) == 0;
      case 5:
        // Days stop at 28, so every month is valid.
        return plist::Date(2000 + Pick(30), 1 + Pick(12), 1 + Pick(28), Pick(24), Pick(60),
                           Pick(60));
      case 6: {
        // Holds 48 to 143 random bytes.
        std::string bytes(48 + Pick(96), '\0');
        for (char& b : bytes) b = static_cast<char>(m_random());
        return std::make_shared<plist::MemoryBlock>(bytes);
      }
      case 7:
        return static_cast<std::int64_t>(Pick(1000));
      case 8: {
        std::vector<plist::Variant> items;
        for (int i = 2 + Pick(4); i > 0; --i) items.push_back(Value(depth + 1));
        return plist::MakeArray(std::move(items));
      }
      default: {
        auto dict = std::make_shared<plist::Dictionary>();
        for (int i = 2 + Pick(4); i > 0; --i)
          dict->SetValue(std::string(1, 'k').append(std::to_string(i)), Value(depth + 1));
        return dict;
      }
    }
  }

  std::string Text() {
    // The words include <, & and multibyte UTF-8, so the writer's escaping and encoding are part
    // of the timed work.
    static const char* const kWords[] = {"alpha", "beta",   "mail",        "link",
                                         "<tag>", "a&b",    "caf\xC3\xA9", "\xE2\x82\xAC",
                                         "title", "subject"};
    std::string text;
    // Each text is 20 to 39 words, and each word is followed by a blank.
    for (int i = 20 + Pick(20); i > 0; --i) {
      text += kWords[Pick(10)];
      text += ' ';
    }
    return text;
  }

  int Pick(int n) { return static_cast<int>(m_random() % static_cast<unsigned>(n)); }

  // A fixed seed gives the same tree on every run and every machine.
  std::mt19937_64 m_random{20240229};
  int m_made = 0;
};

// Returns seconds. With runs of zero or fewer it returns 1e300.
double Best(int runs, const std::function<void()>& work) {
  double best = 1e300;
  for (int i = 0; i < runs; ++i) {
    auto start = Clock::now();
    work();
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
  }
  return best;
}

// Runs a command; its standard output, or nullopt when it cannot run or fails.
std::optional<std::string> Run(const std::vector<std::string>& args) {
  // argv borrows the strings in args, so args must outlive the spawn. const_cast only fits the
  // gchar** that g_spawn_sync takes.
  std::vector<gchar*> argv;
  for (const auto& a : args) argv.push_back(const_cast<gchar*>(a.c_str()));
  argv.push_back(nullptr);
  gchar* out = nullptr;
  gint status = 0;
  // The child's standard error is not captured. G_SPAWN_SEARCH_PATH finds python3 and plistutil on
  // PATH.
  bool ran = g_spawn_sync(nullptr, argv.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr,
                          &out, nullptr, &status, nullptr);
  std::string text = out ? out : "";
  g_free(out);
  // A child that exits nonzero or is killed by a signal counts as not run, even when it printed
  // output.
  if (!ran || !g_spawn_check_wait_status(status, nullptr)) return std::nullopt;
  return text;
}

// Each ratio is the peer's time over ours, so 2.0 means we took half as long.
void Row(const char* name, double read, double write, double ourRead, double ourWrite) {
  std::printf("%-22s %9.3f %9.3f   %6.1fx %6.1fx\n", name, read, write, read / ourRead,
              write / ourWrite);
}

}  // namespace

int main() {
  gchar* made = g_dir_make_tmp("plist-bench-XXXXXX", nullptr);
  if (!made) return 1;
  std::filesystem::path dir = made;
  g_free(made);

  auto tree = TreeMaker().Make();
  std::string text;
  // The last run's output stays in text. It is the document that is read back, written to disk and
  // given to the peers.
  double ourWrite = Best(kOurRuns, [&] { text = plist::ExportXMLString(*tree, true, true); });
  double ourRead = Best(kOurRuns, [&] {
    plist::Dictionary read;
    if (!plist::LoadXML(read, text)) std::abort();
  });
  plist::Dictionary check;
  // The export must survive a read and export unchanged, or the timings would compare unlike work.
  if (!plist::LoadXML(check, text) || plist::ExportXMLString(check, true, true) != text) {
    std::fprintf(stderr, "the document did not read back to itself\n");
    return 1;
  }

  std::filesystem::path xml = dir / "bench.plist";
  std::filesystem::path bin = dir / "bench.bin";
  std::filesystem::path out = dir / "out.plist";
  std::ofstream(xml, std::ios::binary) << text;

  std::printf("%d entries, %.1f MB indented property list; best of %d (ours), %d (peers)\n",
              kEntries, text.size() / 1e6, kOurRuns, kPeerRuns);
  std::printf("ratio: the peer's time over ours (above 1: we are faster)\n\n");
  std::printf("%-22s %9s %9s   %7s %7s\n", "", "read s", "write s", "read", "write");
  std::printf("%-22s %9.3f %9.3f\n", "Quorvane (in memory)", ourRead, ourWrite);
  // With the files, as plistutil works: SaveXML also flushes the file to disk.
  plist::FolderItem saved(dir / "saved.plist");
  double fileWrite = Best(kOurRuns, [&] {
    if (!plist::SaveXML(*tree, saved, true, true)) std::abort();
  });
  double fileRead = Best(kOurRuns, [&] {
    plist::Dictionary read;
    if (!plist::LoadXML(read, saved)) std::abort();
  });
  std::printf("%-22s %9.3f %9.3f\n", "Quorvane (files)", fileRead, fileWrite);

  // The script is expected to print two numbers, read seconds then write seconds. Anything else
  // counts as not run.
  std::optional<std::string> python =
      Run({"python3", QUORVANE_PLISTLIB_TIMING, xml.string(), std::to_string(kPeerRuns)});
  double pyRead = 0, pyWrite = 0;
  if (python && std::sscanf(python->c_str(), "%lf %lf", &pyRead, &pyWrite) == 2) {
    Row("plistlib (in memory)", pyRead, pyWrite, ourRead, ourWrite);
  } else {
    std::printf("plistlib: python3 did not run\n");
  }

  bool plistutilRan = true;
  // One failed run marks plistutil as not run for the whole row.
  double utilRead = Best(kPeerRuns, [&] {
    plistutilRan &=
        Run({"plistutil", "-i", xml.string(), "-o", bin.string(), "-f", "bin"}).has_value();
  });
  // Converts the binary file the read runs produced, so it has to run after them.
  double utilWrite = Best(kPeerRuns, [&] {
    plistutilRan &=
        Run({"plistutil", "-i", bin.string(), "-o", out.string(), "-f", "xml"}).has_value();
  });
  if (plistutilRan) {
    Row("plistutil (process)", utilRead, utilWrite, fileRead, fileWrite);
  } else {
    std::printf("plistutil: did not run\n");
  }

  // Passing ec keeps a failed cleanup from throwing, and it does not change the exit status.
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return 0;
}

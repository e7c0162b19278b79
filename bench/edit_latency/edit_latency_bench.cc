// Opens the real main window in-process with large inputs (a 254-character
// address, 1 KiB title and subject, 4 KiB body), then changes the address
// field again and again and times each change until both outputs are written.
// Run under an X server: xvfb-run -a build/bench/edit_latency/edit_latency_bench
#include <gtkmm.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "app/Module1.h"
#include "mainwindow/Window1.h"
#include "platform/Folders.h"
#include "support/TempDir.h"

int main() {
  Gtk::Main::init_gtkmm_internals();
  if (!gtk_init_check(nullptr, nullptr)) {
    std::fprintf(stderr, "needs an X server (try xvfb-run -a)\n");
    return 1;
  }
  TempDir home;
  platform::SetHomeFolderForTesting(home.path());
  struct Case {
    const char* name;
    size_t address, title, subject, body;
  };
  for (Case c : {Case{"typical (30-char address, short texts)", 30, 20, 20, 200},
                 Case{"large (254-char address, 1 KiB title and subject, 4 KiB body)", 254, 1024,
                      1024, 4096}}) {
    Module1::ResetInputsForTesting();
    Module1::PrefsRead();
    Module1::LinkText = "Write to us";
    Module1::LinkTextHelp = std::string(c.title, 't');
    Module1::Subject = std::string(c.subject, 's');
    Module1::BodyString = std::string(c.body, 'b');
    Module1::SubjectOn = Module1::BodyOn = true;
    mainwindow::Window1& w = Window1();
    while (Gtk::Main::events_pending()) Gtk::Main::iteration(false);

    const std::string local(c.address - 12, 'a');
    const std::string addresses[] = {local + "@example.org", local + "@example.net"};
    std::vector<double> us;
    size_t outputBytes = 0;
    for (int i = 0; i < 400; ++i) {
      auto start = std::chrono::steady_clock::now();
      w.tfEmail.set_text(addresses[i % 2]);  // the handlers run before set_text returns
      us.push_back(
          std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
              .count());
      outputBytes =
          w.EmailConverted.get_text().bytes() + w.EmailConvertedWithout.get_text().bytes();
    }
    std::sort(us.begin(), us.end());
    std::printf("%s: %zu output bytes\n  median %.1f us   p90 %.1f us   max %.1f us\n", c.name,
                outputBytes, us[us.size() / 2], us[us.size() * 9 / 10], us.back());
    w.close();
    while (Gtk::Main::events_pending()) Gtk::Main::iteration(false);
  }
  platform::SetHomeFolderForTesting(std::nullopt);
  return 0;
}

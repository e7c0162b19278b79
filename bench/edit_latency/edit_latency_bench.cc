// Opens the real main window in-process and times what a user waits for:
// - typical and large inputs (a 254-character address, 1 KiB title and
//   subject, 4 KiB body): changing the address field again and again, until
//   both outputs are written;
// - a stored body of 100,000 characters without blanks: the time until the
//   window has opened and drawn, then keystrokes typed at the body's end, each
//   until the window has handled and redrawn everything it queued; the same
//   for a body of 70,000 characters in ordinary lines.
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

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void RunPendingEvents() {
  while (Gtk::Main::events_pending()) Gtk::Main::iteration(false);
}

void Report(const char* what, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  std::printf("  %s: median %.3f ms   p90 %.3f ms   max %.3f ms\n", what, ms[ms.size() / 2],
              ms[ms.size() * 9 / 10], ms.back());
}

void SeedInputs(size_t title, size_t subject, const std::string& body) {
  Module1::ResetInputsForTesting();
  Module1::PrefsRead();
  Module1::LinkText = "Write to us";
  Module1::LinkTextHelp = std::string(title, 't');
  Module1::Subject = std::string(subject, 's');
  Module1::BodyString = body;
  Module1::SubjectOn = Module1::BodyOn = true;
}

void AddressEdits(const char* name, size_t address, size_t title, size_t subject, size_t body) {
  SeedInputs(title, subject, std::string(body, 'b'));
  mainwindow::Window1& w = Window1();
  RunPendingEvents();

  const std::string local(address - 12, 'a');
  const std::string addresses[] = {local + "@example.org", local + "@example.net"};
  std::vector<double> ms;
  size_t outputBytes = 0;
  for (int i = 0; i < 400; ++i) {
    auto start = Clock::now();
    w.tfEmail.set_text(addresses[i % 2]);  // the handlers run before set_text returns
    ms.push_back(MsSince(start));
    outputBytes = w.EmailConverted.get_text().bytes() + w.EmailConvertedWithout.get_text().bytes();
  }
  std::printf("%s: %zu output bytes shown\n", name, outputBytes);
  Report("address edit", ms);
  w.close();
  RunPendingEvents();
}

// A key press on `view`, as the keyboard delivers it: the input method commits
// the character at the cursor and the view scrolls to keep the cursor in sight.
void PressKey(Gtk::TextView& view, guint keyval) {
  GdkEvent* press = gdk_event_new(GDK_KEY_PRESS);
  press->key.window = GDK_WINDOW(g_object_ref(view.get_window(Gtk::TEXT_WINDOW_TEXT)->gobj()));
  press->key.time = GDK_CURRENT_TIME;
  press->key.keyval = keyval;
  GdkKeymapKey* keys = nullptr;
  gint count = 0;
  if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(gdk_display_get_default()),
                                        keyval, &keys, &count) &&
      count > 0) {
    press->key.hardware_keycode = static_cast<guint16>(keys[0].keycode);
    press->key.group = static_cast<guint8>(keys[0].group);
  }
  g_free(keys);
  gdk_event_set_device(press, gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_display_get_default())));
  gtk_widget_event(GTK_WIDGET(view.gobj()), press);
  gdk_event_free(press);
}

void LongBody(const char* name, const std::string& body) {
  SeedInputs(20, 20, body);
  auto start = Clock::now();
  mainwindow::Window1& w = Window1();
  RunPendingEvents();
  std::printf("%s\n  window open and drawn: %.1f ms\n", name, MsSince(start));

  auto buffer = w.TextAreaBody.View().get_buffer();
  std::vector<double> ms, handlers;
  for (int i = 0; i < 40; ++i) {
    auto keystroke = Clock::now();
    buffer->insert(buffer->end(), "y");  // the window's handlers run before insert returns
    handlers.push_back(MsSince(keystroke));
    RunPendingEvents();
    ms.push_back(MsSince(keystroke));
  }
  Report("keystroke at the body's end, handled and redrawn", ms);
  Report("  of which the window's handlers", handlers);

  // Typed with the cursor at the end, so the view follows it there.
  w.TextAreaBody.View().grab_focus();
  buffer->place_cursor(buffer->end());
  RunPendingEvents();
  ms.clear();
  handlers.clear();
  for (int i = 0; i < 40; ++i) {
    auto keystroke = Clock::now();
    PressKey(w.TextAreaBody.View(), GDK_KEY_z);
    handlers.push_back(MsSince(keystroke));
    RunPendingEvents();
    ms.push_back(MsSince(keystroke));
  }
  Report("key typed at the cursor at the body's end, handled and redrawn", ms);
  std::printf("length %d\n", buffer->get_char_count());
  ms.clear();
  handlers.clear();
  for (int i = 0; i < 40; ++i) {
    auto keystroke = Clock::now();
    PressKey(w.TextAreaBody.View(), GDK_KEY_BackSpace);
    handlers.push_back(MsSince(keystroke));
    RunPendingEvents();
    ms.push_back(MsSince(keystroke));
  }
  Report("backspace at the cursor at the body's end, handled and redrawn", ms);
  std::printf("length %d\n", buffer->get_char_count());
  Report("  of which the key press", handlers);
  w.close();
  RunPendingEvents();
}

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  Gtk::Main::init_gtkmm_internals();
  if (!gtk_init_check(nullptr, nullptr)) {
    std::fprintf(stderr, "needs an X server (try xvfb-run -a)\n");
    return 1;
  }
  TempDir home;
  platform::SetHomeFolderForTesting(home.path());
  if (!getenv("ONLYLONG")) AddressEdits("typical (30-char address, short texts)", 30, 20, 20, 200);
  if (!getenv("ONLYLONG")) AddressEdits("large (254-char address, 1 KiB title and subject, 4 KiB body)", 254, 1024, 1024,
               4096);
  LongBody("long body (100,000 characters without blanks)", std::string(100000, 'x'));
  std::string lines;
  while (lines.size() < 70000) lines += "Dear reader, this line of the body is one of many.\n";
  LongBody("long body (70,000 characters in lines of 52)", lines);
  platform::SetHomeFolderForTesting(std::nullopt);
  return 0;
}

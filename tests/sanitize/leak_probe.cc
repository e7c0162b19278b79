// Loses a block in a main-loop callback, where every handler, idle callback
// and timer of ours runs: scripts/test-sanitize runs it before the tests and
// fails unless the leak checker, with its suppressions, reports the block.
// A suppression that named GLib, or anything else under the main loop, would
// hide it.
#include <glib.h>

#include <cstddef>
#include <cstdlib>

namespace {

constexpr std::size_t kLostBytes = 4000;

// The only place the block's address is kept, cleared at once.
void* volatile lastBlock = nullptr;

// Not inlined, so that the report names it.
[[gnu::noinline]] void LoseBlockInIdleCallback() {
  lastBlock = std::malloc(kLostBytes);
  lastBlock = nullptr;
}

gboolean LoseBlockAndQuit(gpointer loop) {
  LoseBlockInIdleCallback();
  g_main_loop_quit(static_cast<GMainLoop*>(loop));
  return G_SOURCE_REMOVE;
}

}  // namespace

int main() {
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  g_idle_add(LoseBlockAndQuit, loop);
  g_main_loop_run(loop);
  g_main_loop_unref(loop);
  return 0;
}

// Waiting in window tests: the main loop runs until a condition holds, never
// for a fixed number of passes.
#pragma once

#include <glib.h>

#include <chrono>
#include <functional>

// Runs the default main context until `done` holds or `limit` has passed;
// returns whether `done` held.
inline bool RunMainLoopUntil(const std::function<bool()>& done,
                             std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  bool expired = false;
  guint timer = g_timeout_add(
      static_cast<guint>(limit.count()),
      [](gpointer flag) {
        *static_cast<bool*>(flag) = true;
        return G_SOURCE_REMOVE;
      },
      &expired);
  while (!done() && !expired) g_main_context_iteration(nullptr, TRUE);
  if (!expired) g_source_remove(timer);
  return done();
}

// Runs the main context for `span`, so late callbacks get their chance.
inline void RunMainLoopFor(std::chrono::milliseconds span) {
  RunMainLoopUntil([] { return false; }, span);
}

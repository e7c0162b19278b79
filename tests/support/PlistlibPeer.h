// Runs tests/data/plist/plistlib_peer.py: Python's plistlib as the peer of the
// property-list tests.
#pragma once

#include <glib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// Runs the peer in `mode` on `file`; a failure carries its output.
inline ::testing::AssertionResult RunPlistlibPeer(const std::string& mode,
                                                  const std::filesystem::path& file) {
  // A string-literal macro, joined to the relative path at compile time.
  static const char* const kPeer = QUORVANE_TEST_DATA "/plist/plistlib_peer.py";

  // Looked up here because the spawn below does not search PATH. The result is owned, so it is
  // copied and then freed.
  gchar* python = g_find_program_in_path("python3");
  if (!python) return ::testing::AssertionFailure() << "python3 is not installed";
  std::string program = python;
  g_free(python);
  std::string path = file.string();
  const gchar* argv[] = {program.c_str(), kPeer, mode.c_str(), path.c_str(), nullptr};
  gchar* out = nullptr;
  gchar* err = nullptr;
  gint status = 0;
  GError* error = nullptr;
  bool ran = g_spawn_sync(nullptr, const_cast<gchar**>(argv), nullptr, G_SPAWN_DEFAULT, nullptr,
                          nullptr, &out, &err, &status, &error);
  // Standard output, then standard error, so a failure message shows both.
  std::string output = std::string(out ? out : "") + (err ? err : "");
  g_free(out);
  g_free(err);
  if (!ran) {
    // Set only when the spawn itself failed.
    std::string why = error->message;
    g_error_free(error);
    return ::testing::AssertionFailure() << "cannot run python3: " << why;
  }
  // False for a nonzero exit status or death by a signal.
  if (!g_spawn_check_wait_status(status, nullptr))
    return ::testing::AssertionFailure() << "plistlib " << mode << ":\n" << output;
  return ::testing::AssertionSuccess();
}

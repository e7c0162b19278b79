// A whole file as bytes, for tests that check what the program wrote.
#pragma once

#include <glib.h>

#include <filesystem>
#include <string>

// The file's bytes; empty when it cannot be read.
inline std::string FileContents(const std::filesystem::path& file) {
  gchar* contents = nullptr;
  gsize length = 0;
  if (!g_file_get_contents(file.c_str(), &contents, &length, nullptr)) return {};
  std::string bytes(contents, length);
  g_free(contents);
  return bytes;
}

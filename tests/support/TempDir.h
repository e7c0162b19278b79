// A fresh folder for one test, removed with everything in it afterwards.
#pragma once

#include <glib.h>

#include <filesystem>

class TempDir {
 public:
  TempDir() {
    gchar* made = g_dir_make_tmp("quorvane-test-XXXXXX", nullptr);
    m_path = made ? made : "";
    g_free(made);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return m_path; }

 private:
  std::filesystem::path m_path;
};

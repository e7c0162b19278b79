// The temporaries a save leaves beside a file, and the user's files that only
// look like them, for the tests of what a save may remove.
#pragma once

#include <fcntl.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "support/FileContents.h"

// The name of a temporary of `target` that has given way to a hash of it:
// ".quorvane-tmp-", the first 16 hex digits of the SHA-256 of the target's name,
// "-" and six letters or digits.
inline std::filesystem::path HashedTemporary(const std::filesystem::path& target,
                                             const std::string& random = "Ab12Cd") {
  const std::string name = target.filename().string();
  gchar* hash = g_compute_checksum_for_string(G_CHECKSUM_SHA256, name.data(),
                                              static_cast<gssize>(name.size()));
  const std::string digits(hash, 16);
  g_free(hash);
  return target.parent_path() / (".quorvane-tmp-" + digits + "-" + random);
}

// The name of a temporary as platform::WriteFileAtomically makes it beside
// `target`: the target's name, a fixed marker and six letters or digits, or
// HashedTemporary where that would be longer than a name may be.
inline std::filesystem::path OwnTemporary(const std::filesystem::path& target,
                                          const std::string& random = "Ab12Cd") {
  constexpr std::size_t kUsualExtra = 14 + 6;
  if (target.filename().string().size() + kUsualExtra > 255) return HashedTemporary(target, random);
  return target.string() + ".quorvane-tmp-" + random;
}

// Moves the times of `path` (not of what a link points at) `seconds` back.
inline void SetBack(const std::filesystem::path& path, int seconds) {
  struct stat st {};
  ASSERT_EQ(::lstat(path.c_str(), &st), 0) << path;
  struct timespec times[2] = {st.st_atim, st.st_mtim};
  times[0].tv_sec -= seconds;
  times[1].tv_sec -= seconds;
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// A file the user made beside the settings file: `prefix` + the file's name +
// `suffix`. None is the program's own, however old.
struct LookAlike {
  const char* name;
  const char* prefix;
  const char* suffix;
};

inline void PrintTo(const LookAlike& l, std::ostream* os) {
  *os << l.name;
}

inline const LookAlike kLookAlikes[] = {
    {"Backup", "", ".backup"},
    {"DateStamp", "", ".240101"},
    {"LettersAndDigits", "", ".orig01"},
    {"AnySixLetters", "", ".AbCdEf"},
    {"AnEarlierReleasesTemporary", "", ".Ab12Cd"},
    {"ShortSuffix", "", ".bak"},
    {"Tilde", "", "~"},
    {"MarkerWithFiveLetters", "", ".quorvane-tmp-Ab12C"},
    {"MarkerWithSevenLetters", "", ".quorvane-tmp-Ab12Cde"},
    {"MarkerWithAnUnderscore", "", ".quorvane-tmp-Ab_2Cd"},
    {"MarkerInCapitals", "", ".QUORVANE-TMP-Ab12Cd"},
    {"AnotherFilesTemporary", "old", ".quorvane-tmp-Ab12Cd"},
};

// Test names for a table of LookAlike cases.
inline std::string LookAlikeName(const ::testing::TestParamInfo<LookAlike>& info) {
  return info.param.name;
}

// The user's file of `l` beside `target`.
inline std::filesystem::path LookAlikeOf(const std::filesystem::path& target, const LookAlike& l) {
  return target.parent_path() / (l.prefix + target.filename().string() + l.suffix);
}

// Beside a settings file: the user's look-alike file, an hour old, and two of
// the program's own temporaries, one left by a save killed long ago and one that
// may belong to a save running now in another process.
class BesideASettingsFile {
 public:
  BesideASettingsFile(const std::filesystem::path& target, const LookAlike& lookAlike)
      : m_users(LookAlikeOf(target, lookAlike)),
        m_stale(OwnTemporary(target, "Ab12Cd")),
        m_fresh(OwnTemporary(target, "Ef34Gh")) {
    for (const std::filesystem::path& made : {m_users, m_stale, m_fresh}) {
      std::ofstream(made, std::ios::binary) << made.filename().string();
    }
    SetBack(m_users, 3600);
    SetBack(m_stale, 3600);
  }

  // After a save: only the stale temporary is gone, the rest as they were.
  void ExpectOnlyTheStaleTemporaryRemoved() const {
    EXPECT_EQ(FileContents(m_users), m_users.filename().string()) << m_users;
    EXPECT_FALSE(std::filesystem::exists(m_stale)) << m_stale;
    EXPECT_TRUE(std::filesystem::exists(m_fresh)) << m_fresh;
  }

 private:
  std::filesystem::path m_users, m_stale, m_fresh;
};

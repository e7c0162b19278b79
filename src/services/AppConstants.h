// Fixed values of the application shell.
#pragma once

#include <cstddef>

namespace services {

inline constexpr const char* kProductName = "Quorvane";
inline constexpr const char* kCompanyName = "Holtwerk";
inline constexpr const char* kApplicationId = "org.holtwerk.quorvane";

inline constexpr int kMajorVersion = 1;
inline constexpr int kMinorVersion = 8;
inline constexpr int kBugVersion = 0;
inline constexpr int kNonReleaseVersion = 0;
inline constexpr int kStageCode = 3;  // final release

// The moment this release was built, a wall-clock value shown as stored.
struct BuildMoment {
  int day, month, year, hour, minute, second;
};
inline constexpr BuildMoment kBuildDate{15, 3, 2021, 22, 11, 0};

// Settings file keys, in the order a new file lists them.
inline constexpr const char* kKeyEmailAddress = "EmailAddress";
inline constexpr const char* kKeyLinkText = "LinkText";
inline constexpr const char* kKeyLinkTextHelp = "LinkTextHelp";
inline constexpr const char* kKeySubject = "Subject";
inline constexpr const char* kKeyBodyString = "BodyString";
inline constexpr const char* kKeySubjectOn = "SubjectOn";
inline constexpr const char* kKeyBodyOn = "BodyOn";

// The largest settings file read or written. It holds seven short values and a
// body typed by hand: a larger one is no file of ours, and reading it whole
// could fill the memory.
inline constexpr std::size_t kMaxSettingsFileBytes = std::size_t{16} << 20;

// The most a one-line field holds: GTK's entry keeps 65,535 bytes, its
// terminating NUL among them. A longer stored value is shown cut there.
inline constexpr std::size_t kOneLineFieldBytes = 65534;

// The most of a stored body its field is given. One paragraph of words is
// the slowest kind of body to lay out: at this length the window opens 0.25 s
// later than with a short body, and a keystroke in it takes 80 ms; at twice
// the length 0.65 s and 0.45 s. Runs without a blank and bodies in paragraphs
// of ordinary length cost less than a tenth of a second at either length. A
// longer stored body is shown cut, as a one-line value is, and text pasted or
// dropped into the body is cut to fit.
inline constexpr std::size_t kBodyFieldBytes = std::size_t{64} << 10;

// The style sheet applied to the whole screen at start.
inline constexpr const char* kStyleSheet =
    "GtkWidget:not(GtkMenuItem) { padding-left: 1; padding-right: 1; padding-top: 1; "
    "padding-bottom: 1;}";
inline constexpr unsigned kStyleSheetPriority = 600;

// Limit for the commands whose output the texts quote.
inline constexpr int kShellTimeoutMs = 10000;

}  // namespace services

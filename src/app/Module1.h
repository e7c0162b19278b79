// State the windows share for the whole run, and the shell's helpers: the
// settings round trip, the status line, the release, platform and hardware
// texts, the prepared support mails and the web links.
#pragma once

#include <string>

#include "platform/Color.h"

namespace Gtk {
class Window;
}

namespace Module1 {

// The seven inputs of the main window that survive a restart.
extern std::string EmailAddress;
extern std::string LinkText;
extern std::string LinkTextHelp;
extern std::string Subject;
extern std::string BodyString;
extern bool SubjectOn;
extern bool BodyOn;

// Texts composed by the helpers below.
extern std::string BuildString;
extern std::string PlatformString;
extern std::string ReportString;

// Preview link colours: _dm for the dark appearance, _ndm for the light one.
extern const platform::Color colorURL_dm;
extern const platform::Color colorOverURL_dm;
extern const platform::Color colorURL_ndm;
extern const platform::Color colorOverURL_ndm;

// Reads the seven inputs from the settings file; an input the file lacks keeps
// its value. A file that cannot be read is logged, the inputs stay as they
// were, and until one read has succeeded saving is refused.
void PrefsRead();
// Re-reads the settings file, puts the seven inputs into it and rewrites it.
// Before a successful read, or when the file cannot be written, it saves
// nothing, leaves the old file as it was and reports why as ReportProblem does.
void PrefsWrite();

// Back to the state of a fresh run: inputs empty, settings not read yet.
void ResetInputsForTesting();

// Shows `message` in the open main window's status line and starts its timer;
// with no main window open it does nothing (it never builds one).
void ShowInfoLine(const std::string& message);
// Tells the user of a failure in one line of the open main window's status
// line (and the debug log). With no main window open, or one that is closing,
// a message box says it; without a display only the log has it.
void ReportProblem(const std::string& message);
// The desktop could not open `url`: no program handles its kind of link
// (`noProgram`), or another `reason`.
void ReportURLFailure(const std::string& url, bool noProgram, const std::string& reason);
// Centres `window` over `reference`.
void CenterWindow(Gtk::Window& reference, Gtk::Window& window);
// How far a window `size` long is moved from the reference's edge to centre
// it over a reference `referenceSize` long: half the difference, truncated
// toward zero.
int CenterOffset(int referenceSize, int size);

// Sets BuildString. Mode 0: "Release: 1.8.0  64 Bit"; any other mode adds
// the build date.
void MakeBuildString(int mode);
// Sets PlatformString: "Platform: " and the system's name and release.
void MakePlatformString();
// Sets ReportString: the screens and the hardware profile, for the problem
// report. Waits for the profile command, at most the shell's time limit.
void GetHWDetails();

// The prepared mails to the maker's support, handed to the desktop's mail
// program; a failure to open one is reported as for any link.
void SendSupportRequest();
void SendFeatureRequest();

// Web pages: donation, sharing and the maker's social pages, opened in the
// browser; a failure is reported as for any link.
void OpenDonationURL();
void ShareOnTwitter();
void ShareOnFacebook();
void LikeOnFacebook();
void FollowOnTwitter();

}  // namespace Module1

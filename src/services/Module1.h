// State the windows share for the whole run, and the shell's helpers that need
// no window: the release and platform texts, the prepared support mails and the
// web links. The prepared mails, the settings round trip, the status line and the helpers that need
// the desktop are in services/desktop/Module1Desktop.h.
#pragma once

#include <string>

#include "core/Color.h"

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
extern const core::Color colorURL_dm;
extern const core::Color colorOverURL_dm;
extern const core::Color colorURL_ndm;
extern const core::Color colorOverURL_ndm;

// How far a window `size` long is moved from the reference's edge to centre
// it over a reference `referenceSize` long: half the difference, truncated
// toward zero.
int CenterOffset(int referenceSize, int size);

// Sets BuildString. Mode 0: "Release: 1.8.0  64 Bit"; any other mode adds
// the build date.
void MakeBuildString(int mode);
// Sets PlatformString: "Platform: " and the system's name and release.
void MakePlatformString();

// Web pages: donation, sharing and the maker's social pages, opened in the
// browser; a failure is reported as for any link.
void OpenDonationURL();
void ShareOnTwitter();
void ShareOnFacebook();
void LikeOnFacebook();
void FollowOnTwitter();

}  // namespace Module1

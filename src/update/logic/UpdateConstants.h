// Fixed values of the update check: result codes, their messages, and the
// update window's colours and design sizes.
#pragma once

#include "core/Color.h"

namespace update {

// Result codes of a finished check.
inline constexpr int kNoNewVersion = 0;
inline constexpr int kMissingArgument = 1;
inline constexpr int kSocketError = 2;
inline constexpr int kNotFound = 3;  // status 404, or no XML in the page
inline constexpr int kNoReleaseEntry = 4;
inline constexpr int kNewVersion = 5;

// The checker's messages for the results.
inline constexpr const char* kMsgNoNewVersion = "No new version";
inline constexpr const char* kMsgNoURL = "URL was not given";
inline constexpr const char* kMsgNoCurrentVersion = "Current version was not given";
inline constexpr const char* kMsgSocketError = "Socket error ";
inline constexpr const char* kMsg404 = "404 error returned from server";
inline constexpr const char* kMsgNotXML = "File was not valid XML";
inline constexpr const char* kMsgNoReleaseEntry = "productVersion tag was not found";
inline constexpr const char* kMsgNewVersion = "New version found";
inline constexpr const char* kMsgXMLError = "XML error: ";

// Where the page's XML starts, the text that shows a release entry is there,
// and the query that finds its elements.
inline constexpr const char* kXmlStart = "<?xml";
inline constexpr const char* kReleaseTag = "<productData";
inline constexpr const char* kReleaseQuery = "//productData";

// Socket error that only says the peer closed an idle connection.
inline constexpr int kPeerClosedError = 102;

// The update window.
using core::Color;
inline constexpr Color kRed{0xFF, 0x00, 0x00};
inline constexpr Color kBlack{0x00, 0x00, 0x00};
inline constexpr Color kWhite{0xFF, 0xFF, 0xFF};
inline constexpr int kWindowWidth = 626;
inline constexpr int kWindowHeight = 429;
inline constexpr int kMinWidth = 450;
inline constexpr int kMinHeight = 200;
// The largest the window may grow.
inline constexpr int kMaxSize = 32000;
inline constexpr int kButtonHeight = 35;  // buttons grow upward to this height
// How much shorter the notes field is made, for the buttons grown upward.
inline constexpr int kButtonRaise = 15;
// The notes language for which the German notes are shown.
inline constexpr const char* kGermanCode = "de";
// Each one starts a line of its own in the release notes.
inline constexpr const char* kBullet = "\u2022";

}  // namespace update

// Constants of the main window: its sizes and colours, and the fixed pieces of the two anchor
// snippets and of the preview's mailto URL.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/Color.h"

namespace mainwindow {

using core::Color;

// Snippets. Every piece below is written as it stands, never encoded.
inline constexpr std::string_view kAnchorStart = "<a href=";
// "mailto:" spelled as character references.
inline constexpr std::string_view kEncodedMailto = "&#109&#97&#105&#108&#116&#111&#58";
inline constexpr std::string_view kSnippetSubject = "?subject=";
inline constexpr std::string_view kSnippetBody = "&body=";
// With only the body on, the snippet still carries an empty subject.
inline constexpr std::string_view kSnippetEmptySubjectBody = "?subject=&body=";
inline constexpr std::string_view kTitleAttribute = " title=";
inline constexpr std::string_view kTagEnd = ">";
inline constexpr std::string_view kAnchorEnd = "</a>";

// Fewest characters after the "@" that pass as a domain.
inline constexpr std::size_t kMinDomainLength = 4;

// Preview URL; its parameter names are capitalised, unlike the snippets'.
inline constexpr std::string_view kMailtoScheme = "mailto:";
inline constexpr std::string_view kPreviewSubject = "?Subject=";
inline constexpr std::string_view kPreviewBody = "&Body=";
inline constexpr std::string_view kPreviewBodyOnly = "?Body=";

// Characters written as "%XX". Once a browser has decoded the page, "%", "&" and "#" would
// otherwise end or split a query value.
inline constexpr std::string_view kQueryDelimiters = "%&#";
// In the address, "#" and "?" would end the address in the decoded link and "%" would start an
// escape.
inline constexpr std::string_view kAddressDelimiters = "%#?";
inline constexpr std::string_view kBlankAndAddressDelimiters = " %#?";
inline constexpr std::string_view kBlankAndQueryDelimiters = " %&#";
// The snippet's body stands raw in an unquoted attribute, where these break the markup.
inline constexpr std::string_view kSnippetBodyEscapes = " %&#<>\"'`=";

// The form's size in pixels.
inline constexpr int kWidth = 694;
inline constexpr int kHeight = 487;
// How long a status message stays.
inline constexpr int kStatusPeriodMs = 3000;
// Room between the donate button and the form's right edge.
inline constexpr int kDonateRightMargin = 20;
// The donate button's design size and top. Where its word needs more, it
// grows to the word, its right edge staying put, keeping this much room
// beside the word and above and below it.
inline constexpr int kDonateWidth = 85;
inline constexpr int kDonateHeight = 25;
inline constexpr int kDonateTop = 7;
inline constexpr int kDonateWordSides = 8;
inline constexpr int kDonateWordEnds = 2;
inline constexpr int kOutputNarrowing = 30;  // room for the copy button beside each output
// Where the donate button's word stands, from the button's top, while its
// line fits the button there; a larger word is centred.
inline constexpr double kDonateBaseline = 15.0;

// Preview link when the label opens.
inline constexpr Color kPreviewOpenDark{0x2C, 0xAA, 0xE7};
inline constexpr Color kPreviewOpenLight{0x00, 0x00, 0x82};

// Body field by check box state and appearance: text on background.
inline constexpr Color kBodyOnDarkText{0xFF, 0xFF, 0xFF}, kBodyOnDarkBack{0x16, 0x16, 0x16};
inline constexpr Color kBodyOnLightText{0x00, 0x00, 0x00}, kBodyOnLightBack{0xFF, 0xFF, 0xFF};
inline constexpr Color kBodyOffDarkText{0x79, 0x79, 0x79}, kBodyOffDarkBack{0x21, 0x21, 0x21};
inline constexpr Color kBodyOffLightText{0x79, 0x79, 0x79}, kBodyOffLightBack{0xF8, 0xF8, 0xF8};

// Status bar: fill and top line.
inline constexpr Color kStatusFillDark{0x25, 0x25, 0x25}, kStatusLineDark{0x3E, 0x3E, 0x3E};
inline constexpr Color kStatusFillLight{0xD5, 0xD5, 0xD5}, kStatusLineLight{0xA9, 0xA9, 0xA9};

// The word on the donate button, in both appearances: the face is the same light orange in both.
inline constexpr Color kDonateText{0x00, 0x00, 0x00};

// The maker's pages that the window itself holds.
inline constexpr const char* kStorePagePath = "/mac/holtwerk";

}  // namespace mainwindow

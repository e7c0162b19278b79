// Sizes, places and colours of the About window and the description window.
#pragma once

#include "core/Color.h"

namespace about {

using core::Color;

// The About window's content area.
inline constexpr int kAboutWidth = 600;
inline constexpr int kAboutHeight = 300;
// The application icon drawn from the top left corner, at its nominal size.
inline constexpr int kBackdropSize = 256;

// The dark band along the bottom edge, under the homepage, copyright and mail labels.
inline constexpr int kBandHeight = 50;
inline constexpr Color kBandFillDark{0x2A, 0x2A, 0x2A}, kBandLineDark{0x4C, 0x4C, 0x4C};
inline constexpr Color kBandFillLight{0x3E, 0x3E, 0x3E}, kBandLineLight{0x66, 0x66, 0x66};

// The two links in the band, in both appearances.
inline constexpr Color kLinkColor{0xFF, 0xFF, 0xFF};
inline constexpr Color kLinkHoverColor{0x2C, 0xAA, 0xE7};

// The QR code: small in the corner, large under the pointer, the bottom right
// corner staying where it is.
inline constexpr int kQRLeft = 524;
inline constexpr int kQRTop = 180;
inline constexpr int kQRSmall = 64;
inline constexpr int kQRLarge = 236;
inline constexpr int kQRShift = kQRLarge - kQRSmall;

// The description window.
inline constexpr int kAppInfoWidth = 600;
inline constexpr int kAppInfoHeight = 250;
inline constexpr int kAppInfoMinimum = 64;
inline constexpr Color kAppInfoTextDark{0xFF, 0xFE, 0xFE}, kAppInfoBackDark{0x25, 0x25, 0x25};
inline constexpr Color kAppInfoTextLight{0x00, 0x00, 0x00}, kAppInfoBackLight{0xE6, 0xE6, 0xE6};

// The copyright line's first year; the last is the year the window opens.
inline constexpr int kCopyrightFirstYear = 2021;
inline constexpr const char* kCopyrightHolder = "Holtwerk";

}  // namespace about

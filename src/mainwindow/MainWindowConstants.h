// Sizes and colours of the main window.
#pragma once

#include <cstdint>

namespace mainwindow {

inline constexpr int kWidth = 694;
inline constexpr int kHeight = 487;
inline constexpr int kStatusPeriodMs = 3000;
inline constexpr int kDonateRightMargin = 20;
inline constexpr int kOutputNarrowing = 30;  // room for the copy button beside each output
inline constexpr double kDonateBaseline = 15.0;

struct RGB {
  std::uint8_t red, green, blue;
};

// Preview link when the label opens.
inline constexpr RGB kPreviewOpenDark{0x2C, 0xAA, 0xE7};
inline constexpr RGB kPreviewOpenLight{0x00, 0x00, 0x82};

// Body field by check box state and appearance: text on background.
inline constexpr RGB kBodyOnDarkText{0xFF, 0xFF, 0xFF}, kBodyOnDarkBack{0x16, 0x16, 0x16};
inline constexpr RGB kBodyOnLightText{0x00, 0x00, 0x00}, kBodyOnLightBack{0xFF, 0xFF, 0xFF};
inline constexpr RGB kBodyOffDarkText{0x79, 0x79, 0x79}, kBodyOffDarkBack{0x21, 0x21, 0x21};
inline constexpr RGB kBodyOffLightText{0x79, 0x79, 0x79}, kBodyOffLightBack{0xF8, 0xF8, 0xF8};

// Status bar: fill and top line.
inline constexpr RGB kStatusFillDark{0x25, 0x25, 0x25}, kStatusLineDark{0x3E, 0x3E, 0x3E};
inline constexpr RGB kStatusFillLight{0xD5, 0xD5, 0xD5}, kStatusLineLight{0xA9, 0xA9, 0xA9};

// The maker's pages that the window itself holds.
inline constexpr const char* kStorePagePath = "/mac/holtwerk";

}  // namespace mainwindow

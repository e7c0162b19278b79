// Names and debug-log texts of the settings object and the Core Foundation wrappers.
#pragma once

#include <string_view>

namespace prefs {

// The settings file in the application's folder, and the name a damaged one is kept
// under: "Preferences.plist.damaged", then ".damaged.1" and so on, this many at most.
inline constexpr std::string_view kPrefsFileName = "Preferences.plist";
inline constexpr std::string_view kDamagedSuffix = ".damaged";
inline constexpr int kMaxDamagedCopies = 5;

// Debug-log lines; a path follows those that end in ": ".
inline constexpr std::string_view kLogNoAppDataFolder = "Can't locate app data folder";
inline constexpr std::string_view kLogCantCreateFolder = "Can't create App data folder at: ";
inline constexpr std::string_view kLogNotAFolder = "App data folder not a dir at: ";
inline constexpr std::string_view kLogCantSave = "Can't save prefs at: ";
inline constexpr std::string_view kLogCantRead = "Can't read prefs at: ";
inline constexpr std::string_view kLogMovedDamaged = "Moved damaged prefs to: ";
inline constexpr std::string_view kLogCantMoveDamaged = "Can't move damaged prefs to: ";

// The bundle identifier of the Carbon framework, which has no bundle here.
inline constexpr std::string_view kCarbonBundleID = "com.apple.Carbon";

// Data symbols of Core Foundation constants.
inline constexpr std::string_view kSymbolBooleanTrue = "kCFBooleanTrue";
inline constexpr std::string_view kSymbolBooleanFalse = "kCFBooleanFalse";
inline constexpr std::string_view kSymbolNaN = "kCFNumberNaN";
inline constexpr std::string_view kSymbolPositiveInfinity = "kCFNumberPositiveInfinity";
inline constexpr std::string_view kSymbolNegativeInfinity = "kCFNumberNegativeInfinity";
inline constexpr std::string_view kSymbolArrayCallBacks = "kCFTypeArrayCallBacks";

}  // namespace prefs

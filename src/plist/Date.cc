/*
 * Validates calendar dates with clock times, and reads and writes their SQL text form. The
 * constructor and the parser both check the fields with IsValid, which limits years to 1 to 9999
 * and enforces the real lengths of months, including 29 February in leap years. The parser checks
 * the fields first, so bad text raises FormatError rather than std::invalid_argument.
 */
#include "plist/Date.h"

#include <cstdio>
#include <stdexcept>

#include "plist/Errors.h"

namespace plist {
namespace {

bool IsLeapYear(int year) {
  // 1900 is not a leap year; 2000 is.
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must be 1 to 12. IsValid tests the month before calling this, so the index stays in
  // range.
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsValid(int year, int month, int day, int hour, int minute, int second) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 &&
         minute <= 59 && second >= 0 && second <= 59;
}

// Reads exactly `width` decimal digits at `pos`.
bool ReadDigits(std::string_view text, std::size_t pos, std::size_t width, int& out) {
  // This is checked before any index, so a short text fails instead of reading past its end.
  if (pos + width > text.size()) return false;
  out = 0;
  for (std::size_t i = pos; i < pos + width; ++i) {
    char c = text[i];
    if (c < '0' || c > '9') return false;
    out = out * 10 + (c - '0');
  }
  return true;
}

}  // namespace

Date::Date(int year, int month, int day, int hour, int minute, int second) {
  if (!IsValid(year, month, day, hour, minute, second))
    throw std::invalid_argument("not a date of the years 1 to 9999");
  m_year = static_cast<std::int16_t>(year);
  m_month = static_cast<std::int8_t>(month);
  m_day = static_cast<std::int8_t>(day);
  m_hour = static_cast<std::int8_t>(hour);
  m_minute = static_cast<std::int8_t>(minute);
  m_second = static_cast<std::int8_t>(second);
}

Date Date::FromSQLDateTime(std::string_view text) {
  // "YYYY-MM-DD" is 10 characters, "YYYY-MM-DD HH:MM:SS" 19.
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  // The size test comes first, so the fixed indices 4 and 7 are always within the text.
  bool ok = (text.size() == 10 || text.size() == 19) && ReadDigits(text, 0, 4, year) &&
            text[4] == '-' && ReadDigits(text, 5, 2, month) && text[7] == '-' &&
            ReadDigits(text, 8, 2, day);
  if (ok && text.size() == 19) {
    ok = text[10] == ' ' && ReadDigits(text, 11, 2, hour) && text[13] == ':' &&
         ReadDigits(text, 14, 2, minute) && text[16] == ':' && ReadDigits(text, 17, 2, second);
  }
  // Only the first 40 characters of the text go into the error message.
  if (!ok || !IsValid(year, month, day, hour, minute, second))
    throw FormatError("not a date: \"" + std::string(text.substr(0, 40)) + "\"");
  return Date(year, month, day, hour, minute, second);
}

std::string Date::SQLDateTime() const {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", m_year, m_month, m_day,
                m_hour, m_minute, m_second);
  return buffer;
}

}  // namespace plist

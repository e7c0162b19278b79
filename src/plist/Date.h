// A date and wall-clock time in the local time zone, to the second.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace plist {

class Date {
 public:
  // The given local date and time; raises std::invalid_argument unless it is a real
  // moment of the years 1 to 9999.
  Date(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

  // Reads the SQL date-time form "YYYY-MM-DD HH:MM:SS" (or the date alone, meaning
  // midnight) as local time; raises FormatError for any other text.
  static Date FromSQLDateTime(std::string_view text);

  // Year, 1 to 9999.
  int Year() const { return m_year; }
  // Month, 1 to 12.
  int Month() const { return m_month; }
  // Day of the month, from 1.
  int Day() const { return m_day; }
  // Hour, 0 to 23.
  int Hour() const { return m_hour; }
  // Minute, 0 to 59.
  int Minute() const { return m_minute; }
  // Second, 0 to 59.
  int Second() const { return m_second; }

  // The SQL date-time form "YYYY-MM-DD HH:MM:SS".
  std::string SQLDateTime() const;

  // Dates are equal when they show the same date and clock time.
  friend bool operator==(const Date&, const Date&) = default;

 private:
  std::int16_t m_year;
  std::int8_t m_month;
  std::int8_t m_day;
  std::int8_t m_hour;
  std::int8_t m_minute;
  std::int8_t m_second;
};

}  // namespace plist

// The About window's copyright line.
#pragma once

#include <string>

namespace about {

// "© 2021–<year> Holtwerk"; `year` is the year the window opens.
std::string CopyrightLine(int year);

}  // namespace about

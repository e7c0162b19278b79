#include "about/logic/Copyright.h"

#include "about/logic/AboutConstants.h"

namespace about {

std::string CopyrightLine(int year) {
  return "\u00a9 " + std::to_string(kCopyrightFirstYear) + "\u2013" + std::to_string(year) + " " +
         kCopyrightHolder;
}

}  // namespace about

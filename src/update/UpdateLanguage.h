// The update check's texts, looked up like the program's other texts.
#pragma once

#include <string>

namespace UpdateLanguage {

std::string langCheckForUpdate(const std::string& language = "");

}  // namespace UpdateLanguage

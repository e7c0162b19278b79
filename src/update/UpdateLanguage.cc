#include "update/UpdateLanguage.h"

#include "platform/Localization.h"

namespace UpdateLanguage {

std::string langCheckForUpdate(const std::string& language) {
  return platform::LocalizedString("UpdateLanguage.langCheckForUpdate", "Check for update",
                                   language);
}

}  // namespace UpdateLanguage

// The localisation lookup: a text by its qualified name, with the English
// default when no translation is installed.
#pragma once

#include <string>

namespace platform {

inline constexpr const char* kTextDomain = "quorvane";

// Binds the program's message catalogue; safe to call more than once.
void InitLocalization();

// `qualifiedName` is the context (such as "ModuleLanguage.langAbout"),
// `english` the message and default. `language` empty means the user's own.
std::string LocalizedString(const char* qualifiedName, const char* english,
                            const std::string& language = "");

}  // namespace platform

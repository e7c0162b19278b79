// The localisation lookup: a text by its qualified name, with the English
// default when no translation is installed.
#pragma once

#include <filesystem>
#include <string>

namespace platform {

inline constexpr const char* kTextDomain = "quorvane";

// Where the message catalogues are read from: the build tree's locale folder
// when the running program lies in the tree it was built in, else the locale
// folder of the prefix it is installed in.
std::filesystem::path LocaleFolder();
// As LocaleFolder, for the program at `executable`.
std::filesystem::path LocaleFolderFor(const std::filesystem::path& executable);

// Binds the program's message catalogue; safe to call more than once.
void InitLocalization();

// `qualifiedName` is the context (such as "ModuleLanguage.langAbout"),
// `english` the message and default. `language` empty means the user's own.
std::string LocalizedString(const char* qualifiedName, const char* english,
                            const std::string& language = "");

}  // namespace platform

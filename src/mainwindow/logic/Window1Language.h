// The main window's own texts beyond the catalogue: a small table like the
// catalogue's, looked up the same way.
#pragma once

#include <string>
#include <vector>

#include "services/ModuleLanguage.h"

namespace mainwindow::Window1Language {

// Every entry, in declaration order.
const std::vector<ModuleLanguage::Entry>& Catalogue();

// The tooltip of an output field that shows only a snippet's beginning; holds
// "^0" for the snippet's length in characters.
std::string langSnippetCut(const std::string& language = "");
// The message when text pasted or dropped into the body did not fit in its
// field; holds "^0" for the number of its characters that went in.
std::string langBodyPasteCut(const std::string& language = "");

}  // namespace mainwindow::Window1Language

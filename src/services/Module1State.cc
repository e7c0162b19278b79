/*
 * Defines the run-wide state declared in Module1.h: the main window's saved inputs and the
 * composed texts start empty and false, and the four preview link colours are fixed constants.
 */
#include "services/Module1.h"

namespace Module1 {

std::string EmailAddress;
std::string LinkText;
std::string LinkTextHelp;
std::string Subject;
std::string BodyString;
bool SubjectOn = false;
bool BodyOn = false;

std::string BuildString;
std::string PlatformString;
std::string ReportString;

const core::Color colorURL_dm{0x00, 0xFC, 0xFF};
const core::Color colorOverURL_dm{0xFF, 0xD1, 0x52};
const core::Color colorURL_ndm{0x04, 0x32, 0xFF};
const core::Color colorOverURL_ndm{0xFF, 0x26, 0x00};

}  // namespace Module1

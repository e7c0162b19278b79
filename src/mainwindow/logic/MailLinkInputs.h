// The values the main window reads from its input controls for one conversion or one click on
// the preview. Plain data, so the conversion and the preview URL stay free of widgets.
#pragma once

#include <string>

namespace mainwindow {

// Each value with the control it is read from.
struct MailLinkInputs {
  std::string address;     // tfEmail
  std::string linkText;    // tfLinkText
  std::string title;       // tfLinkTextHelp
  bool subjectOn = false;  // CheckBoxSubject
  std::string subject;     // tfSubject
  bool bodyOn = false;     // CheckBoxBody
  std::string body;        // TextAreaBody
};

}  // namespace mainwindow

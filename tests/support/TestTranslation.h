// Installs a translation of some catalogue texts for one test, in a made-up
// language, and puts the user's language back afterwards.
#pragma once

#include <glib.h>
#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include "platform/Localization.h"
#include "support/TempDir.h"

// Writes a .po catalogue with one msgctxt entry per map pair and compiles it with msgfmt into
// xx/LC_MESSAGES/quorvane.mo in a scratch folder. It then binds the program's text domain there
// and sets LANGUAGE to xx, so the program's lookups return the translations. The constructor saves
// LC_MESSAGES and LANGUAGE before changing them, and the destructor puts both back and binds the
// domain to platform::LocaleFolder again. When msgfmt is missing or fails, nothing is changed or
// restored, and installed() stays false.
class TestTranslation {
 public:
  // `texts` maps a qualified name (the context) to its English text and the
  // translation.
  struct Text {
    std::string english;
    std::string translated;
  };
  explicit TestTranslation(const std::map<std::string, Text>& texts) {
    if (std::system("command -v msgfmt >/dev/null") != 0) return;
    std::filesystem::create_directories(m_dir.path() / "xx" / "LC_MESSAGES");
    {
      std::ofstream po(m_dir.path() / "t.po");
      // This header entry declares the catalogue as UTF-8 so msgfmt accepts non-ASCII
      // translations.
      po << "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";
      for (const auto& [context, text] : texts) {
        po << "msgctxt \"" << context << "\"\nmsgid \"" << Escape(text.english) << "\"\nmsgstr \""
           << Escape(text.translated) << "\"\n\n";
      }
    }
    const std::string mo = (m_dir.path() / "xx" / "LC_MESSAGES" / "quorvane.mo").string();
    if (std::system(("msgfmt -o " + mo + " " + (m_dir.path() / "t.po").string()).c_str()) != 0) {
      return;
    }
    platform::InitLocalization();
    // setlocale's returned text may be overwritten by the next call, so it is copied into a string
    // here.
    m_savedLocale = std::setlocale(LC_MESSAGES, nullptr);
    if (const char* language = std::getenv("LANGUAGE")) m_savedLanguage = language;
    // An unset LANGUAGE is restored by unsetting it, not by setting it empty, so whether it
    // existed is kept apart from its value.
    m_hadLanguage = std::getenv("LANGUAGE") != nullptr;
    std::setlocale(LC_MESSAGES, "C.UTF-8");
    g_setenv("LANGUAGE", "xx", TRUE);
    bindtextdomain(platform::kTextDomain, m_dir.path().c_str());
    m_installed = true;
  }
  ~TestTranslation() {
    if (!m_installed) return;
    bindtextdomain(platform::kTextDomain, platform::LocaleFolder().c_str());
    if (m_hadLanguage)
      g_setenv("LANGUAGE", m_savedLanguage.c_str(), TRUE);
    else
      g_unsetenv("LANGUAGE");
    std::setlocale(LC_MESSAGES, m_savedLocale.c_str());
  }
  TestTranslation(const TestTranslation&) = delete;
  TestTranslation& operator=(const TestTranslation&) = delete;

  // False when msgfmt is missing: the test should skip.
  bool installed() const { return m_installed; }

 private:
  static std::string Escape(const std::string& s) {
    std::string out;
    // Backslashes and quotes are escaped for the .po format, so a"b is written as a\"b.
    for (char c : s) out += (c == '"' || c == '\\') ? std::string("\\") + c : std::string(1, c);
    return out;
  }

  TempDir m_dir;
  bool m_installed = false;
  bool m_hadLanguage = false;
  std::string m_savedLanguage;
  std::string m_savedLocale;
};

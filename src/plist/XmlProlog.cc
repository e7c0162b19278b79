#include "plist/XmlProlog.h"

#include <glib.h>

#include "core/Text.h"
#include "core/Utf8.h"
#include "plist/XmlName.h"

namespace plist {
namespace {

// The characters that may stand in a public identifier.
bool IsPubidChar(char c) {
  return c == ' ' || c == '\r' || c == '\n' || g_ascii_isalpha(c) || core::IsDigit(c) ||
         std::string_view("-'()+,./:=?;!*#@$_%").find(c) != std::string_view::npos;
}

// Reads the prolog from its start, one production at a time.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : m_text(text) {}

  bool StartsWith(std::string_view prefix) const { return m_text.starts_with(prefix); }

  // Whether the text starts with `prefix` followed by white space.
  bool StartsWithWord(std::string_view prefix) const {
    return m_text.starts_with(prefix) && m_text.size() > prefix.size() &&
           IsXmlSpace(m_text[prefix.size()]);
  }

  // Skips `prefix` if the text starts with it.
  bool Skip(std::string_view prefix) {
    if (!m_text.starts_with(prefix)) return false;
    m_text.remove_prefix(prefix.size());
    return true;
  }

  // Skips white space; false when there was none.
  bool SkipWhiteSpace() {
    std::size_t n = 0;
    while (n < m_text.size() && IsXmlSpace(m_text[n])) ++n;
    m_text.remove_prefix(n);
    return n > 0;
  }

  // Skips past the first `end`; false when there is none.
  bool SkipPast(std::string_view end) {
    std::size_t at = m_text.find(end);
    if (at == std::string_view::npos) return false;
    m_text.remove_prefix(at + end.size());
    return true;
  }

  // A quoted value, in double or single quotes, without its quotes.
  bool Quoted(std::string_view& value) {
    if (m_text.empty() || (m_text[0] != '"' && m_text[0] != '\'')) return false;
    std::size_t close = m_text.find(m_text[0], 1);
    if (close == std::string_view::npos) return false;
    value = m_text.substr(1, close - 1);
    m_text.remove_prefix(close + 1);
    return true;
  }

  // `S? '=' S?`.
  bool Equals() {
    SkipWhiteSpace();
    if (!Skip("=")) return false;
    SkipWhiteSpace();
    return true;
  }

  // The run of characters up to white space, ">" or "[".
  std::string_view Word() {
    std::size_t n = 0;
    while (n < m_text.size() && !IsXmlSpace(m_text[n]) && m_text[n] != '>' && m_text[n] != '[') ++n;
    std::string_view word = m_text.substr(0, n);
    m_text.remove_prefix(n);
    return word;
  }

 private:
  std::string_view m_text;
};

// The version's characters. Any version is read as 1.0, as expat reads it: XML 1.0 reads a
// later 1.x as 1.0, and documents that other readers take are kept.
bool VersionAllowed(std::string_view version) {
  for (char c : version) {
    if (!g_ascii_isalpha(c) && !core::IsDigit(c) && c != '.' && c != '_' && c != '-') return false;
  }
  return true;
}

// EncName: a letter, then letters, digits, ".", "_" and "-".
bool EncodingNameAllowed(std::string_view name) {
  if (name.empty() || !g_ascii_isalpha(name[0])) return false;
  return VersionAllowed(name);
}

// `S name Eq quoted-value`, the name given; `found` tells whether it was there at all.
bool PseudoAttribute(Scanner& scanner, std::string_view name, std::string_view& value,
                     bool& found) {
  Scanner ahead = scanner;
  found = false;
  if (!ahead.SkipWhiteSpace() || !ahead.Skip(name)) return true;
  found = true;
  scanner = ahead;
  return scanner.Equals() && scanner.Quoted(value);
}

// The declaration after "<?xml": version, then optional encoding and standalone, then "?>".
bool DeclarationAllowed(Scanner& scanner, std::string_view& encoding) {
  std::string_view value;
  bool found = false;
  if (!PseudoAttribute(scanner, "version", value, found) || !found || !VersionAllowed(value))
    return false;
  if (!PseudoAttribute(scanner, "encoding", value, found)) return false;
  if (found) {
    if (!EncodingNameAllowed(value)) return false;
    encoding = value;
  }
  if (!PseudoAttribute(scanner, "standalone", value, found)) return false;
  if (found && value != "yes" && value != "no") return false;
  scanner.SkipWhiteSpace();
  return scanner.Skip("?>");
}

// The DOCTYPE after "<!DOCTYPE": a name, an optional external identifier, no internal subset.
bool DoctypeAllowed(Scanner& scanner) {
  if (!scanner.SkipWhiteSpace() || !IsXmlName(scanner.Word())) return false;
  bool space = scanner.SkipWhiteSpace();
  std::string_view literal;
  if (scanner.StartsWith("SYSTEM") || scanner.StartsWith("PUBLIC")) {
    if (!space) return false;
    if (scanner.Skip("PUBLIC")) {
      if (!scanner.SkipWhiteSpace() || !scanner.Quoted(literal)) return false;
      for (char c : literal) {
        if (!IsPubidChar(c)) return false;  // a single-quoted one cannot hold "'" anyway
      }
    } else {
      scanner.Skip("SYSTEM");
    }
    if (!scanner.SkipWhiteSpace() || !scanner.Quoted(literal)) return false;
    scanner.SkipWhiteSpace();
  }
  return scanner.Skip(">");
}

}  // namespace

bool PrologAllowed(std::string_view text, std::string_view& encoding) {
  encoding = {};
  Scanner scanner(text);
  scanner.Skip(core::kByteOrderMark);
  // "<?xml-stylesheet" and the like are processing instructions; "<?xml?>" is a
  // declaration without its version.
  if (scanner.StartsWith("<?xml?") || scanner.StartsWithWord("<?xml")) {
    scanner.Skip("<?xml");
    if (!DeclarationAllowed(scanner, encoding)) return false;
  }
  // The rest of the prolog: pugixml has checked its comments and processing instructions.
  for (;;) {
    scanner.SkipWhiteSpace();
    if (scanner.Skip("<!--")) {
      if (!scanner.SkipPast("-->")) return false;
    } else if (scanner.Skip("<?")) {
      if (!scanner.SkipPast("?>")) return false;
    } else if (scanner.Skip("<!DOCTYPE")) {
      if (!DoctypeAllowed(scanner)) return false;
    } else {
      return true;
    }
  }
}

}  // namespace plist

#include "plist/WellFormed.h"

#include <glib.h>

#include <string>
#include <unordered_set>

#include "core/Hex.h"
#include "core/Text.h"
#include "plist/XmlEncoding.h"
#include "plist/XmlName.h"
#include "plist/XmlProlog.h"

namespace plist {
namespace {

// pugixml checks the markup. References are left as written, so that they can be
// checked here; whitespace, comments, processing instructions, the declaration, the
// DOCTYPE and text outside the root are kept, so that their places can be checked.
constexpr unsigned kParseOptions = pugi::parse_cdata | pugi::parse_wconv_attribute |
                                   pugi::parse_eol | pugi::parse_ws_pcdata | pugi::parse_comments |
                                   pugi::parse_pi | pugi::parse_declaration | pugi::parse_doctype |
                                   pugi::parse_fragment;

// The Char production of XML 1.0.
bool IsXmlChar(gunichar c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
         (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// True when `text` is UTF-8 and holds only characters that XML allows.
bool CharactersAllowed(std::string_view text) {
  // A NUL byte also makes the text invalid here.
  if (!g_utf8_validate_len(text.data(), text.size(), nullptr)) return false;
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  for (std::size_t i = 0; i < text.size();) {
    if (p[i] < 0x80) {
      if (!IsXmlChar(p[i])) return false;
      ++i;
    } else {
      if (!IsXmlChar(g_utf8_get_char(text.data() + i))) return false;
      i += static_cast<std::size_t>(g_utf8_skip[p[i]]);
    }
  }
  return true;
}

bool OnlyWhiteSpace(std::string_view text) {
  for (char c : text)
    if (!IsXmlSpace(c)) return false;
  return true;
}

// The value of a character reference's digits ("65" or "x41"); 0 when they are no number.
gunichar CharacterReference(std::string_view digits) {
  bool hex = !digits.empty() && digits[0] == 'x';
  if (hex) digits.remove_prefix(1);
  if (digits.empty()) return 0;
  gunichar value = 0;
  for (char c : digits) {
    const int digit = hex ? core::HexDigitValue(c) : core::IsDigit(c) ? c - '0' : -1;
    if (digit < 0) return 0;
    value = value * (hex ? 16 : 10) + static_cast<gunichar>(digit);
    if (value > 0x10FFFF) return 0;
  }
  return value;
}

// Resolves the references of `raw` into `out`. False for a "&" that starts no
// reference, a reference to another entity than XML's five, and a character
// reference to a character that XML does not allow.
bool ResolveReferences(std::string_view raw, std::string& out) {
  out.clear();
  std::size_t at = 0;
  for (;;) {
    std::size_t amp = raw.find('&', at);
    if (amp == std::string_view::npos) {
      out.append(raw.substr(at));
      return true;
    }
    out.append(raw.substr(at, amp - at));
    std::size_t semicolon = raw.find(';', amp + 1);
    if (semicolon == std::string_view::npos) return false;
    std::string_view name = raw.substr(amp + 1, semicolon - amp - 1);
    if (name == "amp") {
      out += '&';
    } else if (name == "lt") {
      out += '<';
    } else if (name == "gt") {
      out += '>';
    } else if (name == "quot") {
      out += '"';
    } else if (name == "apos") {
      out += '\'';
    } else if (!name.empty() && name[0] == '#') {
      gunichar c = CharacterReference(name.substr(1));
      if (!IsXmlChar(c)) return false;
      char bytes[6];
      out.append(bytes, static_cast<std::size_t>(g_unichar_to_utf8(c, bytes)));
    } else {
      return false;
    }
    at = semicolon + 1;
  }
}

// One root element; before it an optional declaration (first of all) and DOCTYPE;
// around it only white space, comments and processing instructions.
bool DocumentLevelAllowed(const pugi::xml_document& document) {
  int elements = 0;
  bool doctype = false;
  bool first = true;
  for (pugi::xml_node child = document.first_child(); child; child = child.next_sibling()) {
    switch (child.type()) {
      case pugi::node_declaration:
        if (!first) return false;
        break;
      case pugi::node_doctype:
        if (doctype || elements > 0) return false;
        doctype = true;
        break;
      case pugi::node_element:
        if (++elements > 1) return false;
        break;
      case pugi::node_pcdata:
        if (!OnlyWhiteSpace(child.value())) return false;
        break;
      case pugi::node_comment:
      case pugi::node_pi:
        break;
      default:
        return false;
    }
    first = false;
  }
  return elements == 1;
}

// Checks one node and resolves the references in its text and attribute values.
bool NodeAllowed(pugi::xml_node node, std::string& resolved) {
  if (node.type() == pugi::node_pcdata) {
    std::string_view text = node.value();
    if (text.find("]]>") != std::string_view::npos) return false;
    if (text.find('&') == std::string_view::npos) return true;
    return ResolveReferences(text, resolved) && node.set_value(resolved.c_str());
  }
  if (node.type() == pugi::node_comment) {
    // XML keeps "--" out of comments, and a comment may not end in "-".
    std::string_view text = node.value();
    return text.find("--") == std::string_view::npos && !text.ends_with('-');
  }
  // pugixml takes "<?XML" for the declaration too; XML reserves every case of the name.
  if (node.type() == pugi::node_declaration) return std::string_view(node.name()) == "xml";
  if (node.type() == pugi::node_pi) return IsXmlName(node.name());
  if (node.type() != pugi::node_element) return true;
  if (!IsXmlName(node.name())) return false;
  std::unordered_set<std::string_view> names;
  for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
    if (!IsXmlName(a.name())) return false;
    if (a.next_attribute() || !names.empty()) {
      if (!names.insert(a.name()).second) return false;
    }
    std::string_view value = a.value();
    if (value.find('<') != std::string_view::npos) return false;  // must be written "&lt;"
    if (value.find('&') == std::string_view::npos) continue;
    if (!ResolveReferences(value, resolved) || !a.set_value(resolved.c_str())) return false;
  }
  return true;
}

// Walks the whole tree in document order without recursion: nesting has no limit here.
bool TreeAllowed(const pugi::xml_document& document) {
  std::string resolved;
  pugi::xml_node node = document.first_child();
  while (node) {
    if (!NodeAllowed(node, resolved)) return false;
    if (pugi::xml_node child = node.first_child()) {
      node = child;
      continue;
    }
    while (node && !node.next_sibling()) node = node.parent();
    if (node) node = node.next_sibling();
  }
  return true;
}

// The checks pugixml leaves to us, on the document parsed from the UTF-8 `text`, which was
// in `encoding` before.
bool ParsedAllowed(std::string_view text, pugi::xml_encoding encoding,
                   const pugi::xml_document& document) {
  std::string_view declared;
  return DocumentLevelAllowed(document) && PrologAllowed(text, declared) &&
         DeclaredEncodingHonoured(encoding, declared, text) && TreeAllowed(document);
}

bool ParseUtf8(std::string_view text, pugi::xml_encoding encoding, pugi::xml_document& document) {
  if (!CharactersAllowed(text)) return false;
  if (!document.load_buffer(text.data(), text.size(), kParseOptions, pugi::encoding_utf8))
    return false;
  return ParsedAllowed(text, encoding, document);
}

// The names by which GLib converts the other encodings that pugixml recognises.
const char* EncodingName(pugi::xml_encoding encoding) {
  switch (encoding) {
    case pugi::encoding_utf16_le:
      return "UTF-16LE";
    case pugi::encoding_utf16_be:
      return "UTF-16BE";
    case pugi::encoding_utf32_le:
      return "UTF-32LE";
    case pugi::encoding_utf32_be:
      return "UTF-32BE";
    case pugi::encoding_latin1:
      return "ISO-8859-1";
    default:
      return nullptr;
  }
}

}  // namespace

bool ParseWellFormed(std::string_view text, pugi::xml_document& document) {
  // A first look tells the encoding, from a byte-order mark or the declaration.
  pugi::xml_parse_result result =
      document.load_buffer(text.data(), text.size(), kParseOptions, pugi::encoding_auto);
  if (!result) return false;
  if (result.encoding == pugi::encoding_utf8) {
    return CharactersAllowed(text) && ParsedAllowed(text, result.encoding, document);
  }
  // Other encodings become UTF-8 first, strictly: a byte sequence that is not in the
  // declared encoding, such as a lone UTF-16 surrogate, refuses the document.
  const char* from = EncodingName(result.encoding);
  if (!from) return false;
  gsize written = 0;
  GError* error = nullptr;
  gchar* utf8 = g_convert(text.data(), static_cast<gssize>(text.size()), "UTF-8", from, nullptr,
                          &written, &error);
  if (!utf8) {
    g_clear_error(&error);
    return false;
  }
  std::string converted(utf8, written);
  g_free(utf8);
  return ParseUtf8(converted, result.encoding, document);
}

}  // namespace plist

// The writer: a Dictionary tree to document text, laid out with line ends and tabs.
#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "core/Hex.h"
#include "platform/AtomicFile.h"
#include "plist/Base64.h"
#include "plist/Constants.h"
#include "plist/Errors.h"
#include "plist/MemoryBlock.h"
#include "plist/Numbers.h"
#include "plist/XMLDictionary.h"
#include "plist/XmlText.h"

namespace plist {
namespace {

// Unindented documents count levels from here, so whitespace is never written.
constexpr int kUnindentedStartLevel = -1000;

// What one walk writes into: a dictionary or an array of variants.
struct Storage {
  const Dictionary* dict = nullptr;
  const VariantArray* array = nullptr;
  const void* Identity() const { return dict ? static_cast<const void*>(dict) : array; }
};

std::size_t StorageCount(Storage storage) {
  return storage.dict ? storage.dict->Count() : storage.array->size();
}

// Arrays have no keys.
const Variant& StorageKey(Storage storage, std::size_t index) {
  static const Variant kNil;
  return storage.dict ? storage.dict->Key(index) : kNil;
}

const Variant& StorageValue(Storage storage, std::size_t index) {
  return storage.dict ? storage.dict->ValueAt(index) : (*storage.array)[index];
}

void CheckDocumentSize(const std::string& text) {
  if (text.size() > kMaxDocumentBytes)
    throw ExportError("cannot write a document larger than " +
                      std::to_string(kMaxDocumentBytes >> 20) + " MiB");
}

class Writer {
 public:
  Writer(std::string& out, bool propertyList) : m_out(out), m_propertyList(propertyList) {}

  // Writes the entries of `storage` at `level`; `depth` counts containers from the top.
  void ParseStorage(Storage storage, int level, int depth) {
    // A container met again inside itself (a cycle) stays empty there. One held twice
    // side by side is written in full both times: it is only "seen" while being written.
    if (!m_seen.insert(storage.Identity()).second) return;
    std::size_t count = StorageCount(storage);
    for (std::size_t i = 0; i < count; ++i) {
      const Variant& key = StorageKey(storage, i);
      if (!key.IsNil()) {
        if (key.Type() == VarType::kObject || key.IsArray())
          throw ExportError("cannot write a dictionary key that is an object or array");
        IndentNode(level);
        m_out += "<key>";
        AppendEscapedText(m_out, key.ToString());
        m_out += "</key>";
      }
      IndentNode(level);
      WriteValue(StorageValue(storage, i), level, depth);
      CheckDocumentSize(m_out);
    }
    m_seen.erase(storage.Identity());
  }

 private:
  // The whitespace before a node, or before a container's end tag.
  void IndentNode(int level) {
    if (level < 0) return;
    m_out += kLineEnd;
    m_out.append(static_cast<std::size_t>(level), '\t');
  }

  void EmptyElement(std::string_view name) {
    m_out += '<';
    m_out += name;
    m_out += "/>";
  }

  void StartTag(std::string_view name) {
    m_out += '<';
    m_out += name;
    m_out += '>';
  }

  void EndTag(std::string_view name) {
    m_out += "</";
    m_out += name;
    m_out += '>';
  }

  void TextElement(std::string_view name, std::string_view text) {
    StartTag(name);
    m_out += text;
    EndTag(name);
  }

  // The end tag of a container stands on its own line at the container's indentation.
  void ContainerEnd(std::string_view name, int level, std::size_t contentStart) {
    if (level < 0 && m_out.size() == contentStart) {
      // No content at all: one empty-element tag instead of a start and end tag.
      // "<dict>" becomes "<dict/>": the start tag's ">" turns into "/>".
      m_out.back() = '/';
      m_out.push_back('>');
      return;
    }
    IndentNode(level);
    EndTag(name);
  }

  void Container(std::string_view name, Storage storage, int level, int depth) {
    if (depth + 1 > kMaxNestingDepth)
      throw ExportError("cannot write containers nested deeper than " +
                        std::to_string(kMaxNestingDepth) + " levels");
    StartTag(name);
    std::size_t contentStart = m_out.size();
    ParseStorage(storage, level + 1, depth + 1);
    ContainerEnd(name, level, contentStart);
  }

  void Base64Lines(std::string_view name, std::string_view bytes, int level) {
    StartTag(name);
    std::size_t contentStart = m_out.size();
    std::string encoded = EncodeBase64(bytes);
    for (std::size_t at = 0; at < encoded.size(); at += kBase64LineLength) {
      IndentNode(level);
      m_out.append(encoded, at, kBase64LineLength);
    }
    ContainerEnd(name, level, contentStart);
  }

  void WriteValue(const Variant& value, int level, int depth) {
    std::string_view nullName = m_propertyList ? kFalse : kNull;
    if (value.IsArray()) {
      Container(kArray, Storage{nullptr, value.ArrayValue().get()}, level, depth);
      return;
    }
    switch (value.Type()) {
      case VarType::kInteger:
        TextElement(kInteger, FormatInteger(value.IntegerValue()));
        return;
      case VarType::kUInt64:
        TextElement(kInteger, FormatUnsigned(value.UInt64Value()));
        return;
      case VarType::kDouble:
        TextElement(kReal, FormatReal(value.DoubleValue()));
        return;
      case VarType::kDate: {
        std::string text = value.DateValue().SQLDateTime();
        // Local clock time, marked "Z" all the same: the reader drops the mark unshifted.
        if (m_propertyList) {
          text[text.find(' ')] = 'T';
          text += 'Z';
        }
        TextElement(kDate, text);
        return;
      }
      case VarType::kString:
        StartTag(kString);
        AppendEscapedText(m_out, value.StringValue());
        EndTag(kString);
        return;
      case VarType::kBoolean:
        EmptyElement(value.BooleanValue() ? kTrue : kFalse);
        return;
      case VarType::kColor:
        if (m_propertyList) break;
        TextElement(kColor, ColorText(value.ColorValue()));
        return;
      case VarType::kObject:
        if (WriteObject(value, level, depth)) return;
        break;
      default:
        break;
    }
    EmptyElement(nullName);
  }

  // Writes a dictionary, byte block or file reference; false for any other object.
  bool WriteObject(const Variant& value, int level, int depth) {
    if (auto dict = value.ObjectAs<Dictionary>()) {
      Container(kDict, Storage{dict.get(), nullptr}, level, depth);
      return true;
    }
    if (auto block = value.ObjectAs<MemoryBlock>()) {
      Base64Lines(kData, block->Bytes(), level);
      return true;
    }
    if (auto file = value.ObjectAs<FolderItem>(); file && !m_propertyList) {
      Base64Lines(kFile, file->GetSaveInfo(), level);
      return true;
    }
    return false;
  }

  // Without leading zeros, but at least one digit.
  static std::string ColorText(Color color) {
    const std::string digits = core::HexDigits(color.Value(), 8);
    std::string text = "#";
    text +=
        std::string_view(digits).substr(std::min(digits.find_first_not_of('0'), digits.size() - 1));
    return text;
  }

  std::string& m_out;
  bool m_propertyList;
  std::unordered_set<const void*> m_seen;
};

}  // namespace

std::string ExportXMLString(const Dictionary& dict, bool propertyList, bool indent) {
  std::string out;
  out.reserve(4096);
  out += kXmlDeclaration;
  out += kLineEnd;
  out += propertyList ? kPlistDoctype : kXmlDictDoctype;
  out += kLineEnd;

  std::string_view root = propertyList ? kPlistRoot : kXmlDictRoot;
  out += '<';
  out += root;
  out += " version=\"";
  out += propertyList ? kPlistVersion : kXmlDictVersion;
  out += "\">";
  if (propertyList) {
    out += kLineEnd;
    out += "<dict>";
  }
  Writer writer(out, propertyList);
  writer.ParseStorage(Storage{&dict, nullptr}, indent ? 1 : kUnindentedStartLevel, 1);
  if (propertyList) {
    out += kLineEnd;
    out += "</dict>";
  }
  out += kLineEnd;
  out += "</";
  out += root;
  out += '>';
  out += kLineEnd;
  // The end tags too: the reader refuses a file of a byte more.
  CheckDocumentSize(out);
  return out;
}

pugi::xml_document ExportXML(const Dictionary& dict, bool propertyList, bool indent) {
  std::string text = ExportXMLString(dict, propertyList, indent);
  // The root element comes from the text, so that one serializer makes both forms;
  // the document level is built as it stands in the text, less the DOCTYPE line: the
  // declaration, a line end, the root and a final line end.
  std::string_view rootText = text;
  rootText.remove_prefix(text.find('<', text.find(kLineEnd, text.find(kLineEnd) + 1)));
  rootText.remove_suffix(kLineEnd.size());
  pugi::xml_document document;
  pugi::xml_node declaration = document.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "UTF-8";
  document.append_child(pugi::node_pcdata).set_value(std::string(kLineEnd).c_str());
  // The text is ours and well formed.
  document.append_buffer(rootText.data(), rootText.size(),
                         pugi::parse_default | pugi::parse_ws_pcdata, pugi::encoding_utf8);
  document.append_child(pugi::node_pcdata).set_value(std::string(kLineEnd).c_str());
  return document;
}

bool SaveXML(const Dictionary& dict, const FolderItem& file, bool propertyList, bool indent) {
  std::string text = ExportXMLString(dict, propertyList, indent);
  if (text.empty()) return false;
  return platform::WriteFileAtomically(file.NativePath(), text);
}

}  // namespace plist

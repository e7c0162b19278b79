// The reader: document text or tree to entries of a Dictionary.

#include <memory>
#include <optional>

#include "core/Hex.h"
#include "platform/RegularFile.h"
#include "plist/Base64.h"
#include "plist/Constants.h"
#include "plist/Errors.h"
#include "plist/MemoryBlock.h"
#include "plist/Numbers.h"
#include "plist/WellFormed.h"
#include "plist/XMLDictionary.h"

namespace plist {
namespace {

// A document the reader refuses part way: a number out of range, nesting too deep.
struct Refused {};

// What one walk fills: a dictionary or an array of variants.
struct Storage {
  Dictionary* dict = nullptr;
  VariantArray* array = nullptr;
};

struct StringWriter : pugi::xml_writer {
  explicit StringWriter(std::string& out) : m_out(out) {}
  void write(const void* data, std::size_t size) override {
    m_out.append(static_cast<const char*>(data), size);
  }
  std::string& m_out;
};

// The element's text: its text nodes, and the XML text of any other child.
std::string NodeContents(pugi::xml_node element) {
  pugi::xml_node first = element.first_child();
  if (!first) return {};
  if (!first.next_sibling() && first.type() == pugi::node_pcdata) return first.value();
  std::string text;
  StringWriter writer(text);
  for (pugi::xml_node child = first; child; child = child.next_sibling()) {
    if (child.type() == pugi::node_pcdata) {
      text += child.value();
    } else {
      child.print(writer, "", pugi::format_raw | pugi::format_no_declaration);
    }
  }
  return text;
}

void StoreValue(const std::optional<std::string>& key, Variant value, Storage storage) {
  if (storage.array) {
    storage.array->push_back(std::move(value));
  } else if (storage.dict && key) {
    storage.dict->SetValue(*key, std::move(value));
  }
}

Variant StorageByKey(Storage storage, const std::optional<std::string>& key) {
  if (!storage.dict || !key) return {};
  return storage.dict->Lookup(*key);
}

Date ReadDate(std::string text) {
  // The writer's "Z" marks no time zone: drop it without shifting the clock time.
  if (!text.empty() && text.back() == 'Z') {
    text.pop_back();
    if (std::size_t t = text.find('T'); t != std::string::npos) text[t] = ' ';
  }
  return Date::FromSQLDateTime(text);
}

Color ReadColor(std::string_view text) {
  // The first character is the writer's "#".
  std::string_view digits = text.empty() ? text : text.substr(1);
  if (digits.empty() || digits.size() > 8) throw FormatError("not a colour value");
  std::uint32_t value = 0;
  for (char c : digits) {
    const int nibble = core::HexDigitValue(c);
    if (nibble < 0) throw FormatError("not a colour value");
    value = value << 4 | static_cast<std::uint32_t>(nibble);
  }
  return Color(value);
}

void ParseXML(pugi::xml_node container, Storage storage, int depth);

// The value of one element by its name; nullopt for a name the format does not know.
std::optional<Variant> MakeValue(pugi::xml_node element, Storage storage,
                                 const std::optional<std::string>& key, int depth) {
  std::string_view name = element.name();
  if (name == kNull) return Variant();
  if (name == kInteger) {
    // Signed as ever up to 2^63 - 1; from there up to 2^64 - 1, as other writers
    // make them, unsigned.
    const std::string text = NodeContents(element);
    if (std::optional<std::int64_t> value = ReadInteger(text)) return Variant(*value);
    if (std::optional<std::uint64_t> value = ReadUnsigned(text)) return Variant(*value);
    throw Refused{};
  }
  if (name == kReal) {
    std::optional<double> value = ReadReal(NodeContents(element));
    if (!value) throw Refused{};
    return Variant(*value);
  }
  if (name == kDate) return Variant(ReadDate(NodeContents(element)));
  if (name == kString) return Variant(NodeContents(element));
  if (name == kDict || name == kArray) {
    if (depth + 1 > kMaxNestingDepth) throw Refused{};
    if (name == kArray) {
      auto array = std::make_shared<VariantArray>();
      ParseXML(element, Storage{nullptr, array.get()}, depth + 1);
      return Variant(std::move(array));
    }
    // A dictionary already held under the key takes the entries in: the two merge.
    auto dict = StorageByKey(storage, key).ObjectAs<Dictionary>();
    if (!dict) dict = std::make_shared<Dictionary>();
    ParseXML(element, Storage{dict.get(), nullptr}, depth + 1);
    return Variant(std::move(dict));
  }
  if (name == kData)
    return Variant(std::make_shared<MemoryBlock>(DecodeBase64(NodeContents(element))));
  if (name == kFile) return Variant(FolderItem::FromSaveInfo(DecodeBase64(NodeContents(element))));
  if (name == kTrue) return Variant(true);
  if (name == kFalse) return Variant(false);
  if (name == kColor) return Variant(ReadColor(NodeContents(element)));
  return std::nullopt;
}

void ParseXML(pugi::xml_node container, Storage storage, int depth) {
  std::optional<std::string> pendingKey;
  for (pugi::xml_node child = container.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    if (!pendingKey && std::string_view(child.name()) == kKey) {
      pendingKey = NodeContents(child);
      continue;
    }
    // A second "key" in a row is a value of no known kind: it clears the first.
    if (std::optional<Variant> value = MakeValue(child, storage, pendingKey, depth))
      StoreValue(pendingKey, std::move(*value), storage);
    pendingKey.reset();
  }
}

// True when the root's "version" attribute (missing: 0) does not exceed `limit`.
bool VersionPasses(pugi::xml_node root, double limit) {
  std::optional<double> version = ReadNumber(root.attribute(kVersionAttribute.data()).value());
  return version && *version <= limit;
}

bool LoadParsed(Dictionary& target, const pugi::xml_document& document) {
  pugi::xml_node root = document.document_element();
  if (!root) throw NilObjectError("the document has no root element");
  pugi::xml_node container = root;
  double limit = kXmlDictMaxVersion;
  if (std::string_view(root.name()) == kPlistRoot) {
    // Only the first element child is read, and it must be the dictionary.
    container = root.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; });
    if (!container || std::string_view(container.name()) != kDict) return false;
    limit = kPlistMaxVersion;
  }
  if (!VersionPasses(root, limit)) return false;
  try {
    ParseXML(container, Storage{&target, nullptr}, 1);
  } catch (const Refused&) {
    return false;
  }
  return true;
}

}  // namespace

bool LoadXML(Dictionary& target, const FolderItem& file) {
  // Only a regular file: a FIFO would block the read, a device feed it without end.
  // Nor one larger than any document the writer makes, which could fill the memory.
  std::string contents;
  if (!platform::ReadRegularFile(file.NativePath(), contents, kMaxDocumentBytes)) return false;
  return LoadXML(target, std::string_view(contents));
}

bool LoadXML(Dictionary& target, std::string_view text) {
  // Whitespace is kept so that strings keep their blanks and line ends; comments and
  // processing instructions are kept so that a value holding one keeps its text.
  pugi::xml_document document;
  if (!ParseWellFormed(text, document)) return false;
  return LoadParsed(target, document);
}

bool LoadXML(Dictionary& target, const pugi::xml_document& document) {
  return LoadParsed(target, document);
}

}  // namespace plist

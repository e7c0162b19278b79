// Writing a Dictionary tree to an XML document and reading it back, in two
// dialects: the property list 1.0 (root "plist") and the dictionary format 1.1
// (root "xmldict").
#pragma once

#include <pugixml.hpp>
#include <string>
#include <string_view>

#include "plist/Constants.h"
#include "plist/Dictionary.h"
#include "plist/FolderItem.h"

namespace plist {

// The document of `dict` as a tree, with the layout's whitespace as text nodes.
// Raises ExportError for a tree the document could not carry.
pugi::xml_document ExportXML(const Dictionary& dict, bool propertyList, bool indent);

// The document text of `dict`: declaration, DOCTYPE line, elements, final line end.
// Raises ExportError for a tree the document could not carry, and for a text
// larger than kMaxDocumentBytes.
std::string ExportXMLString(const Dictionary& dict, bool propertyList, bool indent);

// Replaces `file` with the document text of `dict`, atomically. False when the file
// could not be written (the old one is then untouched); raises as ExportXMLString.
// What it writes is never larger than kMaxDocumentBytes, so LoadXML reads it back.
bool SaveXML(const Dictionary& dict, const FolderItem& file, bool propertyList, bool indent);

// Adds the entries of the document in `file` to `target`. False when the file
// cannot be read (missing, not a regular file, larger than kMaxDocumentBytes) or
// its document is not accepted, as LoadXML from text. A caller that must tell a
// file it could not read from a damaged one reads the bytes itself
// (platform::ReadRegularFile) and hands them to LoadXML from text.
bool LoadXML(Dictionary& target, const FolderItem& file);

// Adds the entries of the document `text` to `target`. False, with `target`
// untouched, when the text is not well-formed XML (see ParseWellFormed) or has a
// wrong root or version; false too, found while reading, for an integer outside
// -2^63 to 2^64 - 1 (those from 2^63 up come back as kUInt64), a real beyond a
// double's range and nesting deeper than kMaxNestingDepth. Raises FormatError for
// a bad date, base 64 or colour text.
bool LoadXML(Dictionary& target, std::string_view text);

// Adds the entries of a parsed document to `target`; as LoadXML from text. Raises
// NilObjectError when the document has no root element.
bool LoadXML(Dictionary& target, const pugi::xml_document& document);

}  // namespace plist

// Fixed texts and limits of the XML dictionary documents.
#pragma once

#include <cstddef>
#include <string_view>

namespace plist {

// The deepest nesting of containers that the reader and the writer handle; the
// top dictionary is level 1. Deeper trees are refused rather than risking the stack.
inline constexpr int kMaxNestingDepth = 512;

// The largest document the writer makes. A container held under two keys is
// written in full each time, so a tree that shares containers level after level
// doubles its text with every level: past this size the writer gives up rather
// than filling the memory.
inline constexpr std::size_t kMaxDocumentBytes = std::size_t{64} << 20;

// Characters per base-64 line inside "data" and "file" elements.
inline constexpr std::size_t kBase64LineLength = 45;

// The line end and the declaration every written document starts with.
inline constexpr std::string_view kLineEnd = "\n";
inline constexpr std::string_view kXmlDeclaration = R"(<?xml version="1.0" encoding="UTF-8"?>)";

// The property list 1.0: root, written version, highest version read, DOCTYPE.
inline constexpr std::string_view kPlistRoot = "plist";
inline constexpr std::string_view kPlistVersion = "1.0";
inline constexpr double kPlistMaxVersion = 1.0;
inline constexpr std::string_view kPlistDoctype =
    R"(<!DOCTYPE plist PUBLIC "-//Apple Computer//DTD PLIST 1.0//EN" )"
    R"("http://www.apple.com/DTDs/PropertyList-1.0.dtd">)";

// The dictionary format 1.1, the same four.
inline constexpr std::string_view kXmlDictRoot = "xmldict";
inline constexpr std::string_view kXmlDictVersion = "1.1";
inline constexpr double kXmlDictMaxVersion = 1.1;
inline constexpr std::string_view kXmlDictDoctype =
    R"(<!DOCTYPE xmldict PUBLIC "-//Marrowick//DTD XMLDICT 1.1//EN" )"
    R"("http://www.marrowick.example/DTDs/XMLDictionary-1.1.dtd">)";

// The root's attribute that holds the version.
inline constexpr std::string_view kVersionAttribute = "version";

// Element names.
inline constexpr std::string_view kKey = "key";
inline constexpr std::string_view kNull = "null";
inline constexpr std::string_view kInteger = "integer";
inline constexpr std::string_view kReal = "real";
inline constexpr std::string_view kDate = "date";
inline constexpr std::string_view kString = "string";
inline constexpr std::string_view kTrue = "true";
inline constexpr std::string_view kFalse = "false";
inline constexpr std::string_view kColor = "color";
inline constexpr std::string_view kData = "data";
inline constexpr std::string_view kFile = "file";
inline constexpr std::string_view kDict = "dict";
inline constexpr std::string_view kArray = "array";

// Texts of reals that are not finite; the reader also takes "+infinity" and "-infinity".
inline constexpr std::string_view kNaNText = "nan";
inline constexpr std::string_view kInfinityText = "inf";
inline constexpr std::string_view kMinusInfinityText = "-inf";

}  // namespace plist

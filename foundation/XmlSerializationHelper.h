// Typed attribute values of XML nodes, read into and written from wide
// standard strings. The nodes and documents are pugixml's.
//
// Lookups find an attribute by its qualified name (prefix:local as
// written). A null node, a null name, a name holding a null character or
// a missing attribute means "no value": the Deserialize functions then
// answer false and leave the output untouched. The helpers catch nothing; failures of the XML side reach the
// caller as exceptions (std::invalid_argument): asking a node that is not
// an element for an attribute, and appending an attribute with a null or
// invalid name, to a null or non-element parent, or to a parent of another
// document.
#pragma once

#include <cstdint>
#include <string>

#include <pugixml.hpp>

#include "managed/ManagedString.h"

class XmlSerializationHelper {
 public:
  XmlSerializationHelper() = delete;

  // The attribute's text (an empty value gives an empty string) and true.
  static bool DeserializeStringAttribute(pugi::xml_node node, const tbx::ManagedString& attributeName,
                                         std::wstring& strValue);
  // The value parsed as a .NET Boolean: "True" or "False" in any letter
  // case, white space around allowed; "1" and "0" are not Booleans. A value
  // that does not parse writes false and answers false.
  static bool DeserializeBoolAttribute(pugi::xml_node node, const tbx::ManagedString& attributeName,
                                       bool& bValue);
  // The value parsed as a decimal 32-bit signed integer (white space around
  // and a leading sign allowed; overflow fails). A value that does not
  // parse writes 0 and answers false.
  static bool DeserializeIntAttribute(pugi::xml_node node, const tbx::ManagedString& attributeName,
                                      std::int32_t& nValue);
  // Sets the attribute on `parentNode` to the text of strValue up to its
  // first null character. Any attribute of that name already there is
  // replaced; the new one stands last. Names must be XML names, optionally
  // with one prefix (prefix:local).
  static void AppendValueAttribute(pugi::xml_document& doc, pugi::xml_node parentNode,
                                   const tbx::ManagedString& attributeName, const std::wstring& strValue);
};

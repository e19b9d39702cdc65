#pragma once

// Small libxml2 helpers shared by the object model readers and the file opener.

#include <QOR/qzutil/qzString.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

namespace QORRti {
namespace omtxml {

// Sets up libxml2 once for this library: no external entity is ever fetched over the network.
void initialise();

inline bool isNamed(xmlNode const* node, char const* name) {
  return node && node->name && xmlStrEqual(node->name, reinterpret_cast<xmlChar const*>(name));
}
inline bool isNamed(xmlAttr const* attr, char const* name) {
  return attr && attr->name && xmlStrEqual(attr->name, reinterpret_cast<xmlChar const*>(name));
}
inline char const* firstChildText(xmlNode const* node) {
  if (!node || !node->children || !node->children->content) return nullptr;
  return reinterpret_cast<char const*>(node->children->content);
}
inline char const* firstChildText(xmlAttr const* attr) {
  if (!attr || !attr->children || !attr->children->content) return nullptr;
  return reinterpret_cast<char const*>(attr->children->content);
}
inline DtString orEmpty(char const* text) { return DtString(text ? text : ""); }

// The leading decimal integer of a text: blanks and one sign allowed, 0 without digits.
int leadingInt(char const* text);

}  // namespace omtxml
}  // namespace QORRti

#pragma once

// Small libxml2 helpers shared by the object model readers and the file opener.

#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzString.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstddef>
#include <cstring>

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

// One element handler of a reader: the name of the child element and the reader's operation for it.
template <class Reader, class Target>
struct ChildHandler {
  char const* element;
  void (Reader::*process)(xmlNode*&, Target*);
};

// Hands each child of e to the first handler named for it; children no handler names are passed by.
template <class Reader, class Target, std::size_t N>
void dispatchChildren(Reader& reader, xmlNode* e, Target* target, ChildHandler<Reader, Target> const (&handlers)[N]) {
  for (xmlNode* child = e->children; child; child = child->next) {
    for (ChildHandler<Reader, Target> const& handler : handlers) {
      if (isNamed(child, handler.element)) {
        (reader.*handler.process)(child, target);
        break;
      }
    }
  }
}

// Hands each child of e named name to the reader's operation.
template <class Reader, class Target>
void forEachChildNamed(Reader& reader, xmlNode* e, Target* target, char const* name,
                       void (Reader::*process)(xmlNode*&, Target*)) {
  for (xmlNode* child = e->children; child; child = child->next) {
    if (isNamed(child, name)) (reader.*process)(child, target);
  }
}

// The class section of a document: the first top-level class is read (when firstOnly, also when it was
// dropped; otherwise the first one that survives), later ones are skipped with a warning, and the class
// named rootName becomes the root when it is that top-level class. Each warning is one line: a text
// without its own line end gets one.
struct ClassSectionTexts {
  char const* element;     // "objectClass"
  char const* rootName;    // "HLAobjectRoot"
  char const* additional;  // the skipped class: this text, then ignored
  char const* ignored;
  char const* missing;  // no class named rootName
  char const* notRoot;  // the class named rootName is not the top-level one
};

inline void warnLine(char const* text) {
  std::size_t const n = std::strlen(text);
  DtWarn << text;
  if (n == 0 || text[n - 1] != '\n') DtWarn << "\n";
}

template <class Node, class Read, class Find, class SetRoot>
void readClassSection(xmlNode* section, ClassSectionTexts const& texts, bool firstOnly, Read read, Find find,
                      SetRoot setRoot) {
  Node* top = nullptr;
  bool readOne = false;
  for (xmlNode* child = section->children; child; child = child->next) {
    if (!isNamed(child, texts.element)) continue;
    if (firstOnly ? readOne : top != nullptr) {
      DtWarn << texts.additional;
      warnLine(texts.ignored);
      continue;
    }
    readOne = true;
    top = read(child);
  }
  Node* root = find(texts.rootName);
  if (!root)
    warnLine(texts.missing);
  else if (root != top)
    warnLine(texts.notRoot);
  else
    setRoot(top);
}

// Hands every class of the tree to the readers' handle visits when there is a connection; what they
// throw is dropped.
template <class Tree, class Objects, class Interactions>
void visitClasses(Tree* tree, bool connected, Objects objects, Interactions interactions) {
  if (!connected || !tree) return;
  for (auto* node : tree->objectClasses()) {
    try {
      objects(node);
    } catch (...) {
    }
  }
  for (auto* node : tree->interactionClasses()) {
    try {
      interactions(node);
    } catch (...) {
    }
  }
}

// The leading decimal integer of a text: blanks and one sign allowed, 0 without digits.
int leadingInt(char const* text);

// The leading decimal floating-point number of a text: blanks allowed, 0.0 without a number.
double leadingDouble(char const* text);

}  // namespace omtxml
}  // namespace QORRti

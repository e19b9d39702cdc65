#pragma once

// libxml2 helpers shared by the XML object-model readers.

#include <QOR/qzutil/qzString.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace QORRti {

// Texts the XML readers compare, made once at library start-up.
extern DtString const theValueObjectRoot;
extern DtString const theValuePrivilegeToDelete;
extern DtString const theValueEnabled;

namespace fedxml {

// Sole owners of libxml2 objects, each released with the library's own function.
template <typename T, void (*Free)(T*)>
struct XmlFree {
  void operator()(T* p) const {
    if (p) Free(p);
  }
};
using DocPtr = std::unique_ptr<xmlDoc, XmlFree<xmlDoc, xmlFreeDoc>>;
using DtdPtr = std::unique_ptr<xmlDtd, XmlFree<xmlDtd, xmlFreeDtd>>;

// libxml2's one-time set-up, done before the first parse or validation.
void initialise();

// Parses a document from memory. Never fetches anything over the network and drops blank-only text
// between elements per document, leaving libxml2's process-wide defaults alone.
DocPtr parseMemory(char const* buffer, unsigned int size);

// Bounds of an object model document: deeper nesting or longer names are no object model anyone writes, and
// would only cost the readers, the dorazad and every federate that merges the module.
constexpr unsigned int theMaxDocumentDepth = 64;
constexpr std::size_t theMaxNameLength = 1024;
constexpr std::size_t theMaxTextLength = 1u << 20;

// The same for an object model file, with the file's bounds checked: nothing when the text is not well formed
// (invalid UTF-8 included), declares entities (never expanded nor fetched, whatever they name), nests deeper or
// carries a longer name or text than the bounds above. Then why holds "line N: " and the reason.
DocPtr parseObjectModel(char const* buffer, unsigned int size, DtString& why);

inline char const* text(xmlChar const* s) { return reinterpret_cast<char const*>(s); }
inline xmlChar const* xml(char const* s) { return reinterpret_cast<xmlChar const*>(s); }

// Whether the node carries that element name; a null name matches nothing.
inline bool named(xmlNode* node, char const* name) {
  return name && node->name && std::strcmp(text(node->name), name) == 0;
}
// A class's dotted name below its parent; a root stands alone.
inline DtString fullName(DtString const& parent, DtString const& name) {
  return parent.isEmpty() ? name : parent + "." + name;
}
// A text that may be missing, fit for a message.
inline char const* orNull(char const* s) { return s ? s : "(null)"; }

// Copies a text that may be missing ("" then); whether it was there.
inline bool takeText(char const* value, DtString& out) {
  out = value ? value : "";
  return value != nullptr;
}

// First direct child (any kind) of that name.
xmlNode* getNodeByName(xmlNode* node, char const* name);
// Text of the first child of that name whose own first child is a text node.
char const* childContentByName(xmlNode* node, char const* name);
// Value of the first XML attribute of that local name, or null. The result is owned by the document.
char const* propertyByName(xmlNode* node, char const* name);
bool isBlankText(xmlNode* node);
bool isCommentOrBlank(xmlNode* node);
// Content of the node's first child, or "" when there is none.
DtString childrenContent(xmlNode* node);
bool childrenContent(xmlNode* node, DtString& out);
void appendNodeContent(xmlNode* node, DtString& text);
void appendNodeProperties(xmlNode* node, DtString& text);
bool convertStringToULong(std::string const& text, unsigned long& value);
void clipPrefix(std::string& text, char c);
std::string trim(std::string const& text);
// The words of a blank-separated list (none for null).
std::vector<std::string> words(char const* list);
// A name that could make libxml2 reach out to a server: it carries a URL scheme.
bool looksLikeUrl(char const* name);

}  // namespace fedxml
}  // namespace QORRti

namespace QORRti {
namespace fedxml {

// Whether a qualified class name lies in the management subtree: its class directly below the root is
// named exactly component. User classes that only contain the word elsewhere are not management classes:
// skipping them would drop a federation's own classes from its object model.
bool inManagementSubtree(std::string const& qualified, char const* component);

// Whether qualified is prefix itself or a class below it. A refused management class is skipped; a refused user
// class whose name only begins like one (ObjectRoot.Managers) fails the read rather than vanish from the model unsaid.
bool inSubtree(std::string const& qualified, char const* prefix);

}  // namespace fedxml
}  // namespace QORRti

namespace QORRti {
namespace fedxml {

// Hands libxml2's validation messages to the warning stream instead of the library's own error output.
void validationMessage(void* context, char const* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace fedxml
}  // namespace QORRti

#include <cstdio>

namespace QORRti {
namespace fedxml {

// What only a 1516-2010 document shows: a transportation entry with a "reliable" child, an update-rate table,
// or the object root named by a child element; with byInteractionRoot, also the interaction root named that
// way when the document has no object class.
bool showsEvolvedContent(xmlNode* root, bool byInteractionRoot);

// Reads the whole file, parses it and gives test's answer on its root element, false where there is none.
// The file is rewound afterwards.
bool testDocumentRoot(FILE* file, bool (*test)(xmlNode* root));

}  // namespace fedxml
}  // namespace QORRti

namespace QORRti {
namespace fedxml {

// The document's root element; where there is none (or no document), null with lastError saying so.
xmlNode* documentRoot(xmlDoc* doc, DtString& lastError);

// Whether root is an objectModel element with content; else lastError says what it is instead.
bool isObjectModelRoot(xmlNode* root, DtString& lastError);

// Whether node is an element of the object model's own vocabulary: in the namespace of the document's root.
// Elements of other namespaces extend a model and are passed over.
bool isModelElement(xmlNode* node);

// Whether node is named one of names (null-terminated).
bool namedOneOf(xmlNode* node, char const* const* names);

}  // namespace fedxml
}  // namespace QORRti

/*
 * Wraps libxml2 for the fed file readers: it parses text from memory into a document that its
 * pointer owns, and offers the lookups by element and attribute name that work on the tree.
 * parseObjectModel is the strict way in, refusing entity declarations and oversized content with a
 * reason; parseMemory and testDocumentRoot only parse. Each of the three calls initialise before
 * it parses, because the entity loader is a setting of the whole process. Text handed out as char
 * const* belongs to the tree and must not outlive the document.
 */
#include "fedReaderXml.h"

#include <libxml/xmlIO.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace QORRti {

DtString const theValueObjectRoot("HLAobjectRoot");
DtString const theValuePrivilegeToDelete("HLAprivilegeToDelete");
DtString const theValueEnabled("Enabled");

}  // namespace QORRti

namespace QORRti {
namespace fedxml {

void initialise() {
  static std::once_flag theOnce;
  // Threads that arrive together wait here until the setup is complete. The loader is global to
  // libxml2, so it also binds other users of the library in this process.
  std::call_once(theOnce, [] {
    xmlInitParser();
    // Schemas and DTDs may import further files: none of them is ever fetched over the network.
    xmlSetExternalEntityLoader(xmlNoNetExternalEntityLoader);
  });
}

DocPtr parseMemory(char const* buffer, unsigned int size) {
  if (!buffer) return nullptr;
  initialise();
  // libxml2 drops blank nodes by a heuristic, so some can remain; walks over children still have
  // to test for them.
  return DocPtr(xmlReadMemory(buffer, static_cast<int>(size), nullptr, nullptr, XML_PARSE_NONET | XML_PARSE_NOBLANKS));
}

namespace {

std::string lineText(long line) { return line > 0 ? "line " + std::to_string(line) + ": " : std::string(); }

// The first node that passes a bound, as "line N: reason"; empty when none does.
std::string outOfBounds(xmlNode* top) {
  // A run of siblings still to be scanned, and the depth they share; the root's is 1.
  struct Level {
    xmlNode* node;
    unsigned int depth;
  };
  // An explicit stack replaces recursion, so deep nesting costs heap and not call stack. A run of
  // siblings is scanned in full before any children, and the children pushed last come next, so
  // the node reported is the first in that order, not necessarily in the text.
  std::vector<Level> pending{{top, 1}};
  while (!pending.empty()) {
    Level const at = pending.back();
    pending.pop_back();
    for (xmlNode* node = at.node; node; node = node->next) {
      long const line = xmlGetLineNo(node);
      if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
        std::size_t const length = node->content ? std::strlen(text(node->content)) : 0;
        // Text directly inside a "name" element has to meet the name bound and the general text
        // bound, in that order.
        bool const isName = node->parent && named(node->parent, "name");
        if (isName && length > theMaxNameLength)
          return lineText(line) + "a name of " + std::to_string(length) + " characters, longer than the bound of " +
                 std::to_string(theMaxNameLength);
        if (length > theMaxTextLength)
          return lineText(line) + "a text of " + std::to_string(length) + " characters, longer than the bound of " +
                 std::to_string(theMaxTextLength);
        continue;
      }
      if (node->type != XML_ELEMENT_NODE) continue;
      // With a bound of N, elements at level N pass and the first one at level N + 1 is refused.
      if (at.depth > theMaxDocumentDepth)
        return lineText(line) + "elements nested deeper than the bound of " + std::to_string(theMaxDocumentDepth) +
               " levels";
      for (xmlAttr* attr = node->properties; attr; attr = attr->next) {
        xmlNode* value = attr->children;
        std::size_t const length = value && value->content ? std::strlen(text(value->content)) : 0;
        // An attribute called "name" gets the same bound as the text of a "name" element, as the
        // formats differ in where they keep names.
        std::size_t const bound =
            attr->name && std::strcmp(text(attr->name), "name") == 0 ? theMaxNameLength : theMaxTextLength;
        if (length > bound)
          return lineText(line) + "the attribute " + text(attr->name) + " of " + std::to_string(length) +
                 " characters, longer than the bound of " + std::to_string(bound);
      }
      if (node->children) pending.push_back({node->children, at.depth + 1});
    }
  }
  return std::string();
}

// The first error of the parse on this thread: the one that tells what is wrong, where later ones follow from it.
struct FirstError {
  bool seen = false;
  long line = 0;
  std::string message;
};
// The handler finds its record here because its context argument is taken by the parser. Being per
// thread, it keeps parallel parses apart; while it is null, errors are printed but not kept.
thread_local FirstError* theFirstError = nullptr;

// Keeps the first error as the reason of the refusal, and has libxml2 print each message with its place in the
// text, as it does without a handler (the context is the parser's, handed on as its user data).
void keepFirstError(void* context, xmlErrorPtr error) {
  if (!error) return;
  char const* message = error->message ? error->message : "";
  if (error->level >= XML_ERR_ERROR) {
    xmlParserError(context, "%s", message);
  } else {
    xmlParserWarning(context, "%s", message);
  }
  // Warnings never become the reason, and once an error is kept, later ones are only printed.
  if (!theFirstError || theFirstError->seen || error->level < XML_ERR_ERROR) return;
  theFirstError->seen = true;
  theFirstError->line = error->line;
  theFirstError->message = message;
}

}  // namespace

// Checks in a fixed order: well-formed, no entities declared, then the bounds on the tree. A
// refusal returns null with its reason in why, except that a null buffer leaves why empty.
DocPtr parseObjectModel(char const* buffer, unsigned int size, DtString& why) {
  why = "";
  if (!buffer) return nullptr;
  initialise();
  std::unique_ptr<xmlParserCtxt, XmlFree<xmlParserCtxt, xmlFreeParserCtxt>> context(xmlNewParserCtxt());
  if (!context) {
    why = "no memory to read the file";
    return nullptr;
  }
  FirstError first;
  theFirstError = &first;
  if (context->sax) context->sax->serror = keepFirstError;
  // No DTD is loaded and no entity substituted: what the document names outside itself is never read. libxml2's
  // diagnosis is printed, and its first message is also the reason that follows the reader's own text (issue 54).
  DocPtr doc(xmlCtxtReadMemory(context.get(), buffer, static_cast<int>(size), nullptr, nullptr,
                               XML_PARSE_NONET | XML_PARSE_NOBLANKS));
  // The record lives on this stack frame, so the pointer must be cleared before the function
  // returns, or a later error on this thread would write to a dead object.
  theFirstError = nullptr;
  if (!doc || !context->wellFormed) {
    xmlError const* last = xmlCtxtGetLastError(context.get());
    // The context's last error serves only when the handler kept none. libxml2 ends its messages
    // with a newline, which the loop below strips so that the reason stays on one line.
    std::string reason = first.seen              ? first.message
                         : last && last->message ? last->message
                                                 : "the file is not well-formed XML";
    long const line = first.seen ? first.line : last ? last->line : 0;
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' ')) reason.pop_back();
    why = (lineText(line) + reason).c_str();
    return nullptr;
  }
  for (xmlDtd* subset : {doc->intSubset, doc->extSubset}) {
    // Parameter entities count as well as general ones; a DOCTYPE that declares neither passes.
    if (subset && (subset->entities || subset->pentities)) {
      // libxml2 keeps no line for a declaration: the first one in the text gives it.
      std::string const text(buffer, size);
      std::size_t const at = text.find("<!ENTITY");
      long const line = at == std::string::npos ? 0 : 1 + std::count(text.begin(), text.begin() + at, '\n');
      why = (lineText(line) + "the document declares entities, which an object model file may not").c_str();
      return nullptr;
    }
  }
  std::string const bound = outOfBounds(xmlDocGetRootElement(doc.get()));
  if (!bound.empty()) {
    why = bound.c_str();
    return nullptr;
  }
  return doc;
}

// Searches direct children only. Null is accepted as the node, so lookups can be nested: when
// "objects" is missing, the search for "objectClass" inside it simply gives null as well.
xmlNode* getNodeByName(xmlNode* node, char const* name) {
  if (!node) return nullptr;
  for (xmlNode* child = node->children; child; child = child->next) {
    if (child->name && std::strcmp(text(child->name), name) == 0) return child;
  }
  return nullptr;
}

// An empty element such as <name/> gives null, just like a missing one. A child whose first node
// is not text is passed over, and the search goes on to the next of that name.
char const* childContentByName(xmlNode* node, char const* name) {
  if (!node) return nullptr;
  for (xmlNode* child = node->children; child; child = child->next) {
    if (child->type == XML_ELEMENT_NODE && child->name && std::strcmp(text(child->name), name) == 0 &&
        child->children && child->children->type == XML_TEXT_NODE) {
      return child->children->content ? text(child->children->content) : "";
    }
  }
  return nullptr;
}

// Null means that the attribute is absent; one that is present but empty gives "", so the caller
// can tell the two apart.
char const* propertyByName(xmlNode* node, char const* name) {
  if (!node || node->type != XML_ELEMENT_NODE) return nullptr;
  for (xmlAttr* attr = node->properties; attr; attr = attr->next) {
    if (attr->name && std::strcmp(text(attr->name), name) == 0) {
      if (attr->children && attr->children->content) return text(attr->children->content);
      return "";
    }
  }
  return nullptr;
}

bool isBlankText(xmlNode* node) {
  if (!node || node->type != XML_TEXT_NODE) return false;
  if (!node->content) return true;
  for (xmlChar const* p = node->content; *p; ++p) {
    // A carriage return is not counted as blank: XML parsing turns line ends into \n, so one is
    // left only where a character reference asked for it.
    if (*p != ' ' && *p != '\t' && *p != '\n') return false;
  }
  return true;
}

// Unlike isBlankText, this needs a node that is not null.
bool isCommentOrBlank(xmlNode* node) { return node->type == XML_COMMENT_NODE || isBlankText(node); }

DtString childrenContent(xmlNode* node) {
  // Only the first child is looked at; an element there carries no content of its own and gives
  // the empty string.
  if (!node || !node->children || !node->children->content) return DtString("");
  return DtString(text(node->children->content));
}

// On false the output keeps its old value, which lets a caller preset a default and tell missing
// content from empty.
bool childrenContent(xmlNode* node, DtString& out) {
  if (!node || !node->children || !node->children->content) return false;
  out = text(node->children->content);
  return true;
}

// An asterisk marks a missing part: a text node holding abc gives "text abc", a dimension element
// gives "dimension *".
void appendNodeContent(xmlNode* node, DtString& out) {
  out += (node && node->name) ? text(node->name) : "*";
  out += " ";
  out += (node && node->type != XML_ELEMENT_NODE && node->content) ? text(node->content) : "*";
}

void appendNodeProperties(xmlNode* node, DtString& out) {
  if (!node || node->type != XML_ELEMENT_NODE) return;
  for (xmlAttr* attr = node->properties; attr; attr = attr->next) {
    out += attr->name ? text(attr->name) : "";
    // An attribute name="A" becomes the line "name= A"; one without a value is listed by its name
    // alone.
    if (attr->children && attr->children->content) {
      out += "= ";
      out += text(attr->children->content);
    }
    out += "\n";
  }
}

bool convertStringToULong(std::string const& s, unsigned long& value) {
  // The digits are checked first because stream extraction would accept "-1" by wrapping it round
  // and would read "12x" as 12. A refusal here leaves value untouched.
  if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos) return false;
  std::istringstream in(s);
  in >> value;
  // Extraction fails when the number does not fit an unsigned long, so overflow is reported as
  // false.
  return !in.fail();
}

// With '0' as c, "007" becomes "7", while "000" stays whole so that a zero does not turn into an
// empty string.
void clipPrefix(std::string& s, char c) {
  std::size_t first = s.find_first_not_of(c);
  if (first == std::string::npos) return;  // made only of c: left as it is
  s.erase(0, first);
}

// The kept part is the range from b up to but not including e. The bounds never cross, so a string
// of blanks gives an empty one.
std::string trim(std::string const& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

// Splits at any run of whitespace, so no word is empty; a null list gives no words.
std::vector<std::string> words(char const* list) {
  std::vector<std::string> out;
  std::istringstream in(list ? list : "");
  std::string word;
  while (in >> word) out.push_back(word);
  return out;
}

bool looksLikeUrl(char const* name) {
  if (!name) return false;
  char const* colon = std::strchr(name, ':');
  if (!colon || colon == name) return false;
  for (char const* p = name; p < colon; ++p) {
    if (!std::isalnum(static_cast<unsigned char>(*p)) && *p != '+' && *p != '-' && *p != '.') return false;
  }
  return true;
}

}  // namespace fedxml
}  // namespace QORRti

namespace QORRti {
namespace fedxml {

bool inManagementSubtree(std::string const& qualified, char const* component) {
  std::size_t dot = qualified.find('.');
  if (dot == std::string::npos) return false;
  std::size_t next = qualified.find('.', dot + 1);
  // In "A.B.C" the dots are at 1 and 3, so the length is 1 and "B" is compared. In "A.B" the rest
  // of the string is taken, and a name without a dot was refused above.
  std::size_t length = next == std::string::npos ? std::string::npos : next - dot - 1;
  return qualified.compare(dot + 1, length, component) == 0;
}

bool inSubtree(std::string const& qualified, char const* prefix) {
  std::size_t n = std::strlen(prefix);
  // The dot keeps the match to whole components: prefix "A.B" accepts "A.B" and "A.B.C" but not
  // "A.BC".
  return qualified.compare(0, n, prefix) == 0 && (qualified.size() == n || qualified[n] == '.');
}

}  // namespace fedxml
}  // namespace QORRti

#include <QOR/qzutil/qzPrint.h>

#include <cstdarg>
#include <cstdio>

namespace QORRti {
namespace fedxml {

void validationMessage(void*, char const* format, ...) {
  char line[1024];
  va_list args;
  va_start(args, format);
  // A message longer than 1023 characters is cut off, still terminated. It then goes out through
  // "%s", so percent signs in it are not taken as formats.
  std::vsnprintf(line, sizeof(line), format, args);
  va_end(args);
  DtWarn("%s", line);
}

}  // namespace fedxml
}  // namespace QORRti

#include <QOR/wix/fedReader.h>

#include <memory>

namespace QORRti {
namespace fedxml {

namespace {

bool namesRoot(xmlNode* classNode, char const* rootName) {
  char const* name = childContentByName(classNode, "name");
  return name && std::strcmp(name, rootName) == 0;
}

}  // namespace

// The first evidence present decides, even when it says no: a transportation entry settles the
// matter before update rates or class roots are considered. The tests look for child elements,
// since the 2000 format keeps the same values in attributes, which childContentByName does not
// see.
bool showsEvolvedContent(xmlNode* root, bool byInteractionRoot) {
  if (xmlNode* transportation = getNodeByName(getNodeByName(root, "transportations"), "transportation")) {
    return childContentByName(transportation, "reliable") != nullptr;
  }
  if (getNodeByName(root, "updateRates")) return true;
  if (xmlNode* objectClass = getNodeByName(getNodeByName(root, "objects"), "objectClass")) {
    return namesRoot(objectClass, "HLAobjectRoot");
  }
  if (!byInteractionRoot) return false;
  xmlNode* interactionClass = getNodeByName(getNodeByName(root, "interactions"), "interactionClass");
  return interactionClass && namesRoot(interactionClass, "HLAinteractionRoot");
}

bool testDocumentRoot(FILE* file, bool (*test)(xmlNode* root)) {
  char* bytes = nullptr;
  unsigned int size = 0;
  if (!DtFedReader::readFileIntoBuffer(file, &bytes, &size)) return false;
  std::unique_ptr<char[]> buffer(bytes);
  // Puts the file back at its start for whoever reads it next.
  std::rewind(file);
  initialise();
  // libxml2's defaults, its own diagnostics included, less any fetch over the network.
  DocPtr doc(xmlReadMemory(buffer.get(), static_cast<int>(size), nullptr, nullptr, XML_PARSE_NONET));
  xmlNode* root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
  // The document is freed on return, so the test must not keep the root or any text from it.
  return root && test(root);
}

}  // namespace fedxml
}  // namespace QORRti

namespace QORRti {
namespace fedxml {

xmlNode* documentRoot(xmlDoc* doc, DtString& lastError) {
  xmlNode* root = doc ? xmlDocGetRootElement(doc) : nullptr;
  if (!root) lastError = "Bad FDD File. Could not find Document Root in FDD File.";
  return root;
}

// The root must not be null, which documentRoot establishes beforehand.
bool isObjectModelRoot(xmlNode* root, DtString& lastError) {
  if (std::strcmp(text(root->name), "objectModel") != 0) {
    lastError = DtString("Root node is not Object Model.\n\tRoot Node Name: ") + text(root->name);
    return false;
  }
  if (!root->children) {
    lastError = "Bad FDD File. Object Model is empty.";
    return false;
  }
  return true;
}

bool isModelElement(xmlNode* node) {
  if (!node || node->type != XML_ELEMENT_NODE) return false;
  xmlNode* root = node->doc ? xmlDocGetRootElement(node->doc) : nullptr;
  xmlChar const* own = (root && root->ns) ? root->ns->href : nullptr;
  xmlChar const* its = node->ns ? node->ns->href : nullptr;
  // Two missing namespaces count as equal; a namespace on only one side does not match.
  if (!own || !its) return own == its;
  // The namespace names are compared, not the prefixes, which may differ within a document.
  return xmlStrEqual(own, its) != 0;
}

bool namedOneOf(xmlNode* node, char const* const* names) {
  // The list has to end with a null pointer, the only thing that stops this loop when no name
  // matches.
  for (; *names; ++names)
    if (named(node, *names)) return true;
  return false;
}

}  // namespace fedxml
}  // namespace QORRti

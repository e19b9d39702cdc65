// The IEEE 1516-2000 reader: the datatypes an FDD names that neither it nor the standard defines.
//
// An FDD of this format is the whole object model and need carry only what the RTI uses; the RTI uses no
// datatype. A name that nothing defines is therefore told as a warning, naming file, line and name, and the
// FDD is still read.

#include <QOR/qzutil/qzPrint.h>
#include <QOR/wix/fedReader1516.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fedReaderDataTypes.h"
#include "fedReaderXml.h"

namespace QORRti {

using fedxml::named;
using fedxml::propertyByName;

namespace {

// The names the standard predefines, which an FDD uses without defining them.
char const* const thePredefinedDatatypes[] = {"HLAinteger16BE", "HLAinteger32BE", "HLAinteger64BE",   "HLAfloat32BE",
                                              "HLAfloat64BE",   "HLAoctetPairBE", "HLAinteger16LE",   "HLAinteger32LE",
                                              "HLAinteger64LE", "HLAfloat32LE",   "HLAfloat64LE",     "HLAoctetPairLE",
                                              "HLAoctet",       "HLAASCIIchar",   "HLAunicodeChar",   "HLAbyte",
                                              "HLAboolean",     "HLAASCIIstring", "HLAunicodeString", "HLAopaqueData"};

char const* orEmpty(char const* text) { return text ? text : ""; }

// A warning names no more places than this; the rest are counted.
std::size_t const theShownPlaces = 20;

struct Reference {
  std::string datatype;
  xmlNode* element;
  DtString namer;
};

class ReferenceWalk {
 public:
  void note(xmlNode* element, char const* attribute, DtString const& namer) {
    std::string const name = fedxml::trim(orEmpty(propertyByName(element, attribute)));
    if (name.empty() || name == "NA") return;
    references.push_back({name, element, namer});
  }

  void define(xmlNode* entry) {
    std::string const name = fedxml::trim(orEmpty(fedxml::propertyByName(entry, "name")));
    if (!name.empty()) defined.insert(name);
  }

  // The class trees, walked without recursion: a deep tree costs no stack.
  void classes(xmlNode* table, char const* classElement, char const* member, char const* memberWhat) {
    std::vector<std::pair<xmlNode*, DtString>> open;
    for (xmlNode* c = table ? table->children : nullptr; c; c = c->next)
      if (named(c, classElement)) open.emplace_back(c, DtString());
    while (!open.empty()) {
      std::pair<xmlNode*, DtString> const next = open.back();
      open.pop_back();
      DtString const full = fedxml::fullName(next.second, orEmpty(propertyByName(next.first, "name")));
      for (xmlNode* c = next.first->children; c; c = c->next) {
        if (named(c, classElement)) {
          open.emplace_back(c, full);
        } else if (named(c, member)) {
          note(c, "dataType", DtString(memberWhat) + full + "." + orEmpty(propertyByName(c, "name")));
        }
      }
    }
  }

  void dataTypes(xmlNode* tables) {
    for (xmlNode* table = tables->children; table; table = table->next) {
      for (fedxml::DatatypeKind const& t : fedxml::theDatatypeKinds) {
        if (!named(table, t.table)) continue;
        for (xmlNode* entry = table->children; entry; entry = entry->next) {
          if (!named(entry, t.entry)) continue;
          define(entry);
          DtString const entryName(orEmpty(fedxml::propertyByName(entry, "name")));
          if (t.reference) note(entry, t.reference, DtString(t.what) + entryName);
          if (!t.part) continue;
          for (xmlNode* part = entry->children; part; part = part->next) {
            if (named(part, t.part))
              note(part, "dataType",
                   DtString(t.part) + " " + orEmpty(propertyByName(part, "name")) + t.partWhat + entryName);
          }
        }
      }
    }
  }

  std::vector<Reference> references;
  std::set<std::string> defined{std::begin(thePredefinedDatatypes), std::end(thePredefinedDatatypes)};
};

}  // namespace

void DtFedReader1516::warnUndefinedDatatypes(xmlNode* root) {
  if (!root) return;
  ReferenceWalk walk;
  for (xmlNode* child = root->children; child; child = child->next) {
    if (named(child, "objects")) {
      walk.classes(child, "objectClass", "attribute", "attribute ");
    } else if (named(child, "interactions")) {
      walk.classes(child, "interactionClass", "parameter", "parameter ");
    } else if (named(child, "dataTypes")) {
      walk.dataTypes(child);
    } else if (named(child, "time")) {
      for (xmlNode* entry = child->children; entry; entry = entry->next) {
        if (named(entry, "timeStamp")) walk.note(entry, "dataType", "the time stamp");
        if (named(entry, "lookahead")) walk.note(entry, "dataType", "the lookahead");
      }
    } else if (named(child, "dimensions")) {
      for (xmlNode* entry = child->children; entry; entry = entry->next) {
        if (named(entry, "dimension"))
          walk.note(entry, "dataType", DtString("dimension ") + orEmpty(fedxml::propertyByName(entry, "name")));
      }
    }
  }
  std::size_t dangling = 0;
  for (Reference const& r : walk.references) {
    if (walk.defined.count(r.datatype) != 0) continue;
    if (dangling++ < theShownPlaces)
      DtWarn << locatedMessage(r.element, DtString("datatype \"") + r.datatype.c_str() + "\" of " + r.namer +
                                              " is defined in no datatype table of the FDD\n")
                    .c_str();
  }
  if (dangling > theShownPlaces)
    DtWarn << "... and " << (dangling - theShownPlaces) << " more datatypes that the FDD " << myFileName.c_str()
           << " does not define\n";
}

}  // namespace QORRti

// The IEEE 1516-2000 reader: transportations, time, tags, synchronization points, notes and data types.

#include <QOR/qzutil/qzFedTarget.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/wix/fedReader1516.h>

#include <cctype>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fedReaderDataTypes.h"
#include "fedReaderEntries.h"
#include "fedReaderXml.h"

namespace QORRti {

using fedxml::named;
using fedxml::text;

namespace {

// Turns the children of XML table elements into records and hands them to myTarget. Each table
// method pairs a set of message texts with a list of Field setters and passes both, with small
// callbacks, through readTable to fedxml::readEntries. The fill callback runs readAttributes on an
// entry, and readMembers too where a datatype has nested entries; the other callbacks give the
// record's key, ask myTarget whether it is known and add it. Failures travel as return codes, with
// the text in the shared myLastError. That text may also be set while the code is still theReadOk,
// so only the code tells whether reading failed.
struct TableTexts {
  // A prefix: readAttributes puts the attribute's name straight after it, so the text has to end
  // where that name belongs.
  char const* attribute;
  char const* duplicate;
  char const* duplicateEnd;
  char const* unexpected;  // null: every child is an entry
};

// One XML attribute of an entry and where its value goes; a null setter passes the attribute over.
template <class Record>
struct Field {
  // Compared with strcmp, so letter case counts: "datatype" does not match a field named
  // "dataType".
  char const* name;
  // Gets the record, the attribute's value and the entry's node; the node is there so that a
  // setter can attach the place of an error to its message. Any result but theReadOk ends the walk
  // over the entry's attributes.
  std::function<unsigned int(Record&, char const*, xmlNode*)> set;
};

}  // namespace

// The notes companion of an attribute the entry reads ("unitsNotes" beside "units") is passed over; any other
// attribute, one that ends in Notes included, is unexpected.
template <class Record>
static bool isNotesCompanion(std::vector<Field<Record>> const& fields, char const* name) {
  std::size_t const n = std::strlen(name);
  // The length test comes first because name + n - 5 would point before the string for a shorter
  // name. It also turns away a bare "Notes", which would leave an empty stem.
  if (n <= 5 || std::strcmp(name + n - 5, "Notes") != 0) return false;
  for (auto const& f : fields) {
    // The length has to match as well as the characters, or a field would accept the companion of
    // a longer name. For "unitsNotes" n is 10, so a field of length 5 whose characters equal
    // "units" is looked for.
    if (std::strlen(f.name) == n - 5 && std::strncmp(f.name, name, n - 5) == 0) return true;
  }
  return false;
}

// Reads the XML attributes of one entry into its record; the first failure under strictness stops the walk.
template <class Record>
static unsigned int readAttributes(DtFedReader1516& reader, xmlNode* entry, Record& record,
                                   std::vector<Field<Record>> const& fields, char const* message, DtString& lastError,
                                   bool strict) {
  // An entry without attributes passes, and one that lacks an expected attribute passes too: no
  // setter runs for it, the member keeps what the record was constructed with, and no message is
  // written.
  unsigned int result = DtFedReader::theReadOk;
  // Only real attributes come by here. libxml2 keeps xmlns declarations in a separate list of the
  // node, so they are not reported as strangers.
  for (xmlAttr* attr = entry->properties; attr && result == DtFedReader::theReadOk; attr = attr->next) {
    char const* name = attr->name ? text(attr->name) : "";
    // An attribute written as units="" has no child node in the tree, so its value is taken as
    // empty text and its setter still runs.
    char const* value = attr->children && attr->children->content ? text(attr->children->content) : "";
    bool handled = false;
    for (auto const& f : fields) {
      if (std::strcmp(f.name, name) == 0) {
        handled = true;
        result = f.set(record, value, entry);
        // Leaves only the search through the fields. A failure returned by the setter is noticed
        // by the outer loop's condition, after the continue below.
        break;
      }
    }
    if (handled || isNotesCompanion(fields, name)) continue;
    // The message is written in loose reading too, where the walk goes on and may still return
    // theReadOk. A later stranger replaces the text, so lastError holds the latest complaint, not
    // a list of them.
    lastError = DtString(message) + name;
    reader.appendErrorLine(entry, lastError);
    if (strict) result = DtFedReader::theReadRefused;
  }
  return result;
}

// Packs the texts and flags into an EntryWalk and forwards the callbacks. Callers must name Record
// explicitly, since it cannot be deduced from a lambda passed for a std::function parameter.
// duplicateFailsWhenStrict is off unless asked for; the enumerated datatypes are the one table
// here that turns it on.
template <class Record>
static unsigned int readTable(DtFedReader1516& reader, xmlNode* first, std::function<bool(xmlNode*)> isEntry,
                              TableTexts const& texts, DtString& lastError, bool strict,
                              std::function<unsigned int(Record&, xmlNode*)> fill,
                              std::function<DtString(Record const&)> key, std::function<bool(Record const&)> known,
                              std::function<void(Record*)> add, bool duplicateFailsWhenStrict = false) {
  // Without a message for strangers every child is an entry, comments included.
  fedxml::EntryWalk const walk = {texts.unexpected != nullptr, texts.unexpected, texts.duplicate, texts.duplicateEnd,
                                  duplicateFailsWhenStrict};
  // The filter is dropped when there is no text for unexpected tags, so the two go together: a
  // table that gives a filter but no text would have its filter ignored.
  return fedxml::readEntries<Record>(reader, first, walk, lastError, strict, texts.unexpected ? isEntry : nullptr, fill,
                                     key, known, add);
}

// Builds a Field that stores the attribute's text as it stands and cannot fail. DT_FIELD(R,
// "units", units) puts the value of units="m" into r.units. Attributes whose value must be checked
// or converted need a Field with a lambda of their own, as "capability", "size" and "endian" have.
#define DT_FIELD(Record, attr, member)             \
  Field<Record> {                                  \
    attr, [](Record& r, char const* v, xmlNode*) { \
      r.member = v;                                \
      return DtFedReader::theReadOk;               \
    }                                              \
  }

// Takes the table element itself and walks its children, as the time, tags, synchronizations and
// notes methods do. The methods for the single datatype tables take the first entry instead, so
// the two kinds of argument must not be mixed up.
unsigned int DtFedReader1516::parseTransportationsList(xmlNode* node) {
  static TableTexts const texts = {
      "Unexpected attribute in a Transport Tag for FDD file.\n\tAttribute = ", "Unexpected duplicate transport type ( ",
      " ) for FDD file.\n\tTransport Tag = ", "Unexpected tag in transports list for FDD file.\n\tTransport Tag = "};
  // Without a target the table is skipped altogether, not merely left unstored: its tags,
  // attributes and duplicates are not checked and myLastError is not touched.
  if (!myTarget) return theReadOk;
  // The fill lambda below holds this local list by reference, so the callback must not be kept
  // beyond this call. The same goes for the field lists of the other table methods.
  std::vector<Field<DtTransportationType>> fields = {DT_FIELD(DtTransportationType, "name", name),
                                                     DT_FIELD(DtTransportationType, "description", description)};
  return readTable<DtTransportationType>(
      *this, node->children, [](xmlNode* e) { return named(e, "transportation"); }, texts, myLastError,
      strictChecking(1),
      [&](DtTransportationType& r, xmlNode* e) {
        return readAttributes(*this, e, r, fields, texts.attribute, myLastError, strictChecking(1));
      },
      [](DtTransportationType const& r) { return r.name; },
      [this](DtTransportationType const& r) { return myTarget->knownTransportType(r); },
      [this](DtTransportationType* r) {
        // The model carries no reliability for a type of its own: its name tells, in any letter case.
        std::string lower(r->name.c_str());
        // std::tolower is undefined for negative arguments other than EOF. Where char is signed,
        // the bytes of a non-ASCII UTF-8 name are negative, so the cast to unsigned char has to
        // stay.
        for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        // The two standard names are decided by exact comparison, other names by the lowered copy.
        // "MyReliableLink" lowers to "myreliablelink" and becomes reliable; "LowLatency" holds no
        // "reliable" and becomes best effort.
        r->reliable =
            r->name != "HLAbestEffort" && (r->name == "HLAreliable" || lower.find("reliable") != std::string::npos);
        // Only types beyond the two standard ones are logged, since theirs is a delivery kind
        // deduced from the name that a user may want to check.
        if (r->name != "HLAreliable" && r->name != "HLAbestEffort") {
          DtInfo("Adding transportation type %s as %s\n", r->name.c_str(),
                 r->reliable ? "HLAreliable" : "HLAbestEffort");
        }
        // Comes last so that the target receives the record with its reliable flag already
        // settled.
        myTarget->addTransportType(r);
      });
}

// Entries here have no name attribute; the element's own tag serves as the name. A name attribute
// on timeStamp or lookahead is therefore reported as unexpected, as it is not among the fields.
unsigned int DtFedReader1516::parseTimeTree(xmlNode* node) {
  static TableTexts const texts = {
      "Unexpected attribute in a Time Tag for FDD file.\n\tAttribute = ", "Unexpected duplicate time type ( ",
      " ) for FDD file.\n\ttime Tag = ", "Unexpected tag in times list for FDD file.\n\tTime Tag = "};
  if (!myTarget) return theReadOk;
  std::vector<Field<DtTimeType>> fields = {DT_FIELD(DtTimeType, "dataType", dataType),
                                           DT_FIELD(DtTimeType, "semantics", semantics)};
  return readTable<DtTimeType>(
      *this, node->children, [](xmlNode* e) { return named(e, "timeStamp") || named(e, "lookahead"); }, texts,
      myLastError, strictChecking(1),
      [&](DtTimeType& r, xmlNode* e) {
        // Must be set in the fill step, because key and known work on the record alone and cannot
        // see the element. With it, a second timeStamp in the table has the same key as the first.
        r.name = text(e->name);
        return readAttributes(*this, e, r, fields, texts.attribute, myLastError, strictChecking(1));
      },
      [](DtTimeType const& r) { return r.name; }, [this](DtTimeType const& r) { return myTarget->knownTime(r); },
      [this](DtTimeType* r) { myTarget->addTime(r); });
}

// The tag of each child becomes the name of its record, so the set of names is open and there is
// no filter to pass. Leaving the last text null is what selects this in readTable.
unsigned int DtFedReader1516::parseTagsTree(xmlNode* node) {
  static TableTexts const texts = {"Unexpected attribute in a User Supplied Tag for FDD file.\n\tAttribute = ",
                                   "Unexpected duplicate User Supplied Tag ( ",
                                   " ) for FDD file.\n\tUser Supplied Tag = ", nullptr};
  if (!myTarget) return theReadOk;
  std::vector<Field<DtUserSuppliedTagsType>> fields = {DT_FIELD(DtUserSuppliedTagsType, "dataType", dataType),
                                                       DT_FIELD(DtUserSuppliedTagsType, "semantics", semantics)};
  return readTable<DtUserSuppliedTagsType>(
      *this, node->children, nullptr, texts, myLastError, strictChecking(1),
      [&](DtUserSuppliedTagsType& r, xmlNode* e) {
        // No filter has compared the tag beforehand, as one has for the time table, so a missing
        // name is turned into empty text here.
        r.name = e->name ? text(e->name) : "";
        return readAttributes(*this, e, r, fields, texts.attribute, myLastError, strictChecking(1));
      },
      [](DtUserSuppliedTagsType const& r) { return r.name; },
      [this](DtUserSuppliedTagsType const& r) { return myTarget->knownUserDefinedTag(r); },
      [this](DtUserSuppliedTagsType* r) { myTarget->addUserDefinedTag(r); });
}

// Synchronization points are identified by their label, which serves as the key in place of a
// name. The capability is the one attribute that is turned from a word into a number.
unsigned int DtFedReader1516::parseSynchronizationsTree(xmlNode* node) {
  static TableTexts const texts = {
      "Unexpected attribute in a Synchronization Point Tag for FDD file.\n\tAttribute = ",
      "Unexpected duplicate Synchronization Point Tag ( ", " ) for FDD file.\n\tSynchronization Point Tag = ",
      "Unexpected tag in Synchronization Points list for FDD file.\n\tSynchronization Point Tag = "};
  if (!myTarget) return theReadOk;
  std::vector<Field<DtSynchronizationPointsType>> fields = {
      DT_FIELD(DtSynchronizationPointsType, "label", label),
      DT_FIELD(DtSynchronizationPointsType, "dataType", dataType),
      DT_FIELD(DtSynchronizationPointsType, "semantics", semantics),
      Field<DtSynchronizationPointsType>{
          "capability", [this](DtSynchronizationPointsType& r, char const* v, xmlNode* e) -> unsigned int {
            // The order fixes the stored numbers, so entries must not be moved or inserted in the
            // middle, and the loop bound below has to match the number of words.
            static char const* const theCodes[] = {"Register", "Achieve", "RegisterAchieve", "NoSynch", "NA"};
            for (int i = 0; i < 5; ++i) {
              if (std::strcmp(v, theCodes[i]) == 0) {
                // Numbers start at 1: "Register" at index 0 is stored as 1, "Achieve" as 2 and
                // "NA" at index 4 as 5. No word gives 0.
                r.capability = i + 1;
                return theReadOk;
              }
            }
            // Reached when no word matched exactly, which includes "register" in lower case or an
            // empty value. The record's capability is left as constructed, and strictResult()
            // decides whether the walk over the attributes goes on.
            myLastError = DtString(
                              "Unexpected attribute value for Capability in a Synchronization Point Tag for FDD "
                              "file.\n\tValue = ") +
                          v;
            appendErrorLine(e, myLastError);
            return strictResult();
          }}};
  return readTable<DtSynchronizationPointsType>(
      *this, node->children, [](xmlNode* e) { return named(e, "synchronization"); }, texts, myLastError,
      strictChecking(1),
      [&](DtSynchronizationPointsType& r, xmlNode* e) {
        return readAttributes(*this, e, r, fields, texts.attribute, myLastError, strictChecking(1));
      },
      [](DtSynchronizationPointsType const& r) { return r.label; },
      [this](DtSynchronizationPointsType const& r) { return myTarget->knownSyncPoint(r); },
      [this](DtSynchronizationPointsType* r) { myTarget->addSyncPoint(r); });
}

// Stores the notes themselves, keyed by name. References to them from other entries, such as a
// unitsNotes attribute, are passed over by readAttributes and do not reach the records.
unsigned int DtFedReader1516::parseNotesTree(xmlNode* node) {
  static TableTexts const texts = {
      "Unexpected attribute in a Note Tag for FDD file.\n\tAttribute = ", "Unexpected duplicate Note Tag ( ",
      " ) for FDD file.\n\tNote Tag = ", "Unexpected tag in Notes tree for FDD file.\n\tNote Tag = "};
  if (!myTarget) return theReadOk;
  std::vector<Field<DtNotesType>> fields = {DT_FIELD(DtNotesType, "name", name),
                                            DT_FIELD(DtNotesType, "semantics", semantics)};
  return readTable<DtNotesType>(
      *this, node->children, [](xmlNode* e) { return named(e, "note"); }, texts, myLastError, strictChecking(1),
      [&](DtNotesType& r, xmlNode* e) {
        return readAttributes(*this, e, r, fields, texts.attribute, myLastError, strictChecking(1));
      },
      [](DtNotesType const& r) { return r.name; }, [this](DtNotesType const& r) { return myTarget->knownNote(r); },
      [this](DtNotesType* r) { myTarget->addNote(r); });
}

// Does not test myTarget itself; the methods for the single datatype tables below each do so and
// return theReadOk without one.
unsigned int DtFedReader1516::parseDataTypeTree(xmlNode* node) {
  DtString properties;
  // The collected text serves the verbose log only. Attributes of the dataTypes element are
  // neither checked nor stored by this method.
  appendNodeProperties(node, properties);
  DtVerbose("%s \n\n", properties.c_str());
  return fedxml::readDataTypeTables(*this, node, myLastError, strictResult(), true);
}

// Starts at the first entry of the table, not at the table element. Name, interpretation and
// encoding are kept as text, while size and endian are converted by setters that can refuse a
// value.
unsigned int DtFedReader1516::parseBasicDataTypesTree(xmlNode* first) {
  static TableTexts const texts = {
      "Unexpected attribute in a Basic Datatype Representation Tag for FDD file.\n\tAttribute = ",
      "Unexpected duplicate Basic Data Representation Tag ( ", " ) for FDD file.\n\tBasic Data Representation Tag = ",
      "Unexpected tag in Basic Datatypes tree for FDD file.\n\tBasic DataType Tag = "};
  if (!myTarget) return theReadOk;
  typedef DtBasicDataRepresentationType R;
  std::vector<Field<R>> fields = {
      DT_FIELD(R, "name", name), DT_FIELD(R, "interpretation", interpretation), DT_FIELD(R, "encoding", encoding),
      Field<R>{"size",
               [this](R& r, char const* v, xmlNode* e) -> unsigned int {
                 unsigned long size = 0;
                 // On failure the record's size is not assigned, and the complaint names the
                 // offending text. Whether the entry is still read to its end depends on
                 // strictResult().
                 if (!convertStringToULong(v, size)) {
                   myLastError = DtString(
                                     "Unexpected attribute value for Size in a Basic Datatype Representation Tag for "
                                     "FDD file.\n\tValue = ") +
                                 v;
                   appendErrorLine(e, myLastError);
                   return strictResult();
                 }
                 // Goes through a 32-bit unsigned value to reach the signed member, keeping the
                 // low 32 bits: 64 stays 64, and 4294967295 is stored as -1.
                 r.size = static_cast<std::int32_t>(static_cast<std::uint32_t>(size));
                 return theReadOk;
               }},
      Field<R>{"endian", [this](R& r, char const* v, xmlNode* e) -> unsigned int {
                 // Exact words only: "Big" gives 1 and "Little" gives 2, while "big" or an empty
                 // value takes the error branch and leaves endian as constructed.
                 if (std::strcmp(v, "Big") == 0) {
                   r.endian = 1;
                 } else if (std::strcmp(v, "Little") == 0) {
                   r.endian = 2;
                 } else {
                   myLastError = DtString(
                                     "Unexpected value for Endianess in a Basic Datatype Representation for FDD "
                                     "file.\n\tEndianess = ") +
                                 v;
                   appendErrorLine(e, myLastError);
                   return strictResult();
                 }
                 return theReadOk;
               }}};
  return readTable<R>(
      *this, first, [](xmlNode* e) { return named(e, "basicData"); }, texts, myLastError, strictChecking(1),
      [&](R& r, xmlNode* e) {
        return readAttributes(*this, e, r, fields, texts.attribute, myLastError, strictChecking(1));
      },
      [](R const& r) { return r.name; }, [this](R const& r) { return myTarget->knownBasicDataRepresentation(r); },
      [this](R* r) { myTarget->addBasicDataRepresentation(r); });
}

// All six attributes are stored as text. Resolution and accuracy are not turned into numbers, and
// the representation is not looked up among the basic types by this method, so a name without a
// matching type gets through this step.
unsigned int DtFedReader1516::parseSimpleDataTypesTree(xmlNode* first) {
  static TableTexts const texts = {"Unexpected attribute in a Simple Datatype for FDD file.\n\tAttribute = ",
                                   "Unexpected duplicate Simple Datatype Tag ( ",
                                   " ) for FDD file.\n\tSimple Datatype Tag = ",
                                   "Unexpected tag in Simple Datatypes tree for FDD file.\n\tSimple DataType Tag = "};
  if (!myTarget) return theReadOk;
  typedef DtSimpleDatatypeType R;
  std::vector<Field<R>> fields = {DT_FIELD(R, "name", name),         DT_FIELD(R, "representation", representation),
                                  DT_FIELD(R, "units", units),       DT_FIELD(R, "resolution", resolution),
                                  DT_FIELD(R, "accuracy", accuracy), DT_FIELD(R, "semantics", semantics)};
  return readTable<R>(
      *this, first, [](xmlNode* e) { return named(e, "simpleData"); }, texts, myLastError, strictChecking(1),
      [&](R& r, xmlNode* e) {
        return readAttributes(*this, e, r, fields, texts.attribute, myLastError, strictChecking(1));
      },
      [](R const& r) { return r.name; }, [this](R const& r) { return myTarget->knownSimpleDatatype(r); },
      [this](R* r) { myTarget->addSimpleDataType(r); });
}

// The cardinality stays text because it need not be a plain number: "3" and "Dynamic" are stored
// alike, and whoever uses the record has to interpret it. The element type in dataType is likewise
// stored by name only.
unsigned int DtFedReader1516::parseArrayDataTypesTree(xmlNode* first) {
  static TableTexts const texts = {"Unexpected attribute in an Array Datatype Tag for FDD file.\n\tAttribute = ",
                                   "Unexpected duplicate Array Datatype Tag ( ",
                                   " ) for FDD file.\n\tArray Datatype Tag = ",
                                   "Unexpected tag in Array Datatypes tree for FDD file.\n\tArray DataType Tag = "};
  if (!myTarget) return theReadOk;
  typedef DtArrayDatatypeType R;
  std::vector<Field<R>> fields = {DT_FIELD(R, "name", name), DT_FIELD(R, "dataType", dataType),
                                  DT_FIELD(R, "cardinality", cardinality), DT_FIELD(R, "encoding", encoding),
                                  DT_FIELD(R, "semantics", semantics)};
  return readTable<R>(
      *this, first, [](xmlNode* e) { return named(e, "arrayData"); }, texts, myLastError, strictChecking(1),
      [&](R& r, xmlNode* e) {
        return readAttributes(*this, e, r, fields, texts.attribute, myLastError, strictChecking(1));
      },
      [](R const& r) { return r.name; }, [this](R const& r) { return myTarget->knownArrayDatatype(r); },
      [this](R* r) { myTarget->addArrayDataType(r); });
}

// Reads the nested entries (enumerators, fields, alternatives) of a datatype element.
template <class Member>
static unsigned int readMembers(DtFedReader1516& reader, xmlNode* entry, char const* memberName,
                                std::vector<Field<Member>> const& fields, char const* attributeMessage,
                                char const* unexpectedMessage, DtString& lastError, bool strict,
                                std::vector<boost::shared_ptr<Member>>& into) {
  // An element without nested entries gives theReadOk and leaves the list as it was; no minimum
  // number of members is demanded.
  unsigned int result = DtFedReader::theReadOk;
  for (xmlNode* child = entry->children; child && result == DtFedReader::theReadOk; child = child->next) {
    // Comments and blank text between members are ordinary in a formatted document. Without this
    // line they would reach the else branch and be refused in strict reading.
    if (fedxml::isCommentOrBlank(child)) continue;
    if (named(child, memberName)) {
      boost::shared_ptr<Member> member(new Member);
      result = readAttributes(reader, child, *member, fields, attributeMessage, lastError, strict);
      // Appended before the loop looks at the result, so a member whose attributes failed is in
      // the list too, as its last one. Members keep document order and are not compared with each
      // other: two with the same name both stay.
      into.push_back(member);
    } else {
      // Replaces an earlier message, then adds the stranger's content so that it can be found. In
      // loose reading the element is skipped and the walk goes on.
      lastError = unexpectedMessage;
      reader.appendNodeContent(child, lastError);
      reader.appendErrorLine(child, lastError);
      if (strict) result = DtFedReader::theReadRefused;
    }
  }
  return result;
}

// Reads the datatype's own attributes first and its enumerators second. Each enumerator's values
// attribute is kept as text and not converted to numbers.
unsigned int DtFedReader1516::parseEnumeratedDataTypesTree(xmlNode* first) {
  static TableTexts const texts = {
      "Unexpected attribute in a Enumerated Datatype Tag for FDD file.\n\tAttribute = ",
      "Unexpected duplicate Enumerated Datatype Tag ( ", " ) for FDD file.\n\tEnumerated Datatype Tag = ",
      "Unexpected tag in Enumerated Datatypes tree for FDD file.\n\tEnumerated DataType Tag = "};
  if (!myTarget) return theReadOk;
  typedef DtEnumeratedDatatypeType R;
  std::vector<Field<R>> fields = {DT_FIELD(R, "name", name), DT_FIELD(R, "representation", representation),
                                  DT_FIELD(R, "semantics", semantics)};
  std::vector<Field<DtEnumeratorType>> memberFields = {DT_FIELD(DtEnumeratorType, "name", name),
                                                       DT_FIELD(DtEnumeratorType, "values", values)};
  // The closing true sets duplicateFailsWhenStrict, which the other tables leave off: a repeated
  // enumerated datatype is treated as a failure under strict checking.
  return readTable<R>(
      *this, first, [](xmlNode* e) { return named(e, "enumeratedData"); }, texts, myLastError, strictChecking(1),
      [&](R& r, xmlNode* e) {
        unsigned int result = readAttributes(*this, e, r, fields, texts.attribute, myLastError, strictChecking(1));
        // readMembers starts from theReadOk and its result is assigned over this one, so without
        // the test a refusal from the attributes would be lost.
        if (result == theReadOk) {
          result = readMembers(*this, e, "enumerator", memberFields,
                               "Unexpected attribute in an Enumerator for an Enumerated Datatype for FDD file.\n\t"
                               "Attribute = ",
                               "Unexpected tag in Enumerator tree for FDD file.\n\tEnumerator Tag = ", myLastError,
                               strictChecking(1), r.enumerators);
        }
        return result;
      },
      [](R const& r) { return r.name; }, [this](R const& r) { return myTarget->knownEnumeratedDatatype(r); },
      [this](R* r) { myTarget->addEnumeratedDataType(r); }, true);
}

// Follows the same two steps as the enumerated datatypes, with field elements as members. Their
// order in the document is the order in r.fields, which matters because a fixed record is laid out
// field by field.
unsigned int DtFedReader1516::parseFixedRecordDataTypesTree(xmlNode* first) {
  static TableTexts const texts = {
      "Unexpected attribute in a Fixed Record Datatype Tag for FDD file.\n\tAttribute = ",
      "Unexpected duplicate Fixed Record Datatype Tag ( ", " ) for FDD file.\n\tFixed Record Datatype Tag = ",
      "Unexpected tag in Fixed Record Datatypes tree for FDD file.\n\tFixed Record DataType Tag = "};
  if (!myTarget) return theReadOk;
  typedef DtFixedRecordDatatypeType R;
  std::vector<Field<R>> fields = {DT_FIELD(R, "name", name), DT_FIELD(R, "encoding", encoding),
                                  DT_FIELD(R, "semantics", semantics)};
  std::vector<Field<DtFieldType>> memberFields = {DT_FIELD(DtFieldType, "name", name),
                                                  DT_FIELD(DtFieldType, "dataType", dataType),
                                                  DT_FIELD(DtFieldType, "semantics", semantics)};
  return readTable<R>(
      *this, first, [](xmlNode* e) { return named(e, "fixedRecordData"); }, texts, myLastError, strictChecking(1),
      [&](R& r, xmlNode* e) {
        unsigned int result = readAttributes(*this, e, r, fields, texts.attribute, myLastError, strictChecking(1));
        // Fields are read only after the record's attributes passed, so the message of a refused
        // attribute is not replaced by one about a field.
        if (result == theReadOk) {
          result = readMembers(*this, e, "field", memberFields,
                               "Unexpected attribute in a Field Tag for a Fixed Record Datatype for FDD file.\n\t"
                               "Attribute = ",
                               "Unexpected tag in Field tree for FDD file.\n\tField Tag = ", myLastError,
                               strictChecking(1), r.fields);
        }
        return result;
      },
      [](R const& r) { return r.name; }, [this](R const& r) { return myTarget->knownFixedRecordDatatype(r); },
      [this](R* r) { myTarget->addFixedRecordDataType(r); });
}

// Works in the opposite order to the other two nested datatypes. When both an alternative and the
// record's own attributes are at fault, strict reading reports the alternative, while loose
// reading ends with the message about the attributes, as that is written later.
unsigned int DtFedReader1516::parseVariantRecordDataTypesTree(xmlNode* first) {
  static TableTexts const texts = {
      "Unexpected attribute in a Variant Datatype Tag for FDD file.\n\tAttribute = ",
      "Unexpected duplicate Variant Record Datatype Tag ( ", " ) for FDD file.\n\tVariant Record Datatype Tag = ",
      "Unexpected tag in Variant Record Datatype tree for FDD file.\n\tVariant Record Datatype Tag = "};
  if (!myTarget) return theReadOk;
  typedef DtVariantRecordDatatypeType R;
  std::vector<Field<R>> fields = {DT_FIELD(R, "name", name), DT_FIELD(R, "discriminant", discriminant),
                                  DT_FIELD(R, "dataType", dataType), DT_FIELD(R, "encoding", encoding),
                                  DT_FIELD(R, "semantics", semantics)};
  // The enumerator of an alternative is stored whole, so a list or range in it is not taken apart,
  // nor is it compared with the type named by dataType.
  std::vector<Field<DtAlternativeType>> memberFields = {
      DT_FIELD(DtAlternativeType, "enumerator", enumerator), DT_FIELD(DtAlternativeType, "name", name),
      DT_FIELD(DtAlternativeType, "dataType", dataType), DT_FIELD(DtAlternativeType, "semantics", semantics)};
  return readTable<R>(
      *this, first, [](xmlNode* e) { return named(e, "variantRecordData"); }, texts, myLastError, strictChecking(1),
      [&](R& r, xmlNode* e) {
        // The alternatives come first; the record's own attributes are read only while nothing failed.
        unsigned int result =
            readMembers(*this, e, "alternative", memberFields,
                        "Unexpected attribute in a Alternative Tag for FDD file.\n\tAttribute = ",
                        "Unexpected tag in Alternative tree for FDD file.\n\tAlternative Tag = ", myLastError,
                        strictChecking(1), r.alternatives);
        // Keeps a refusal from the alternatives: readAttributes also starts from theReadOk and
        // would overwrite it.
        if (result == theReadOk) {
          result = readAttributes(*this, e, r, fields, texts.attribute, myLastError, strictChecking(1));
        }
        return result;
      },
      [](R const& r) { return r.name; }, [this](R const& r) { return myTarget->knownVariantRecordDatatype(r); },
      [this](R* r) { myTarget->addVariantRecordDataType(r); });
}

}  // namespace QORRti

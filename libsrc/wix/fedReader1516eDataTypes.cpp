// The IEEE 1516-2010 reader: data types, notes, user-supplied tags, time and synchronization points.

#include <QOR/qzutil/qzFedTarget.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/wix/fedReader1516e.h>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <utility>

#include "fedReaderDataTypes.h"
#include "fedReaderEntries.h"
#include "fedReaderXml.h"

namespace QORRti {

using fedxml::named;
using fedxml::text;
using fedxml::xml;

namespace {

// The messages of one record table.
struct TableTexts {
  // This and unknownEntry are message beginnings. This one is for an unexpected child inside an
  // entry, and the offending node's content is appended to it.
  char const* unknownChild;
  // The record's name goes between this and duplicateEnd: for a note named N1 the message begins
  // "Unexpected duplicate Note ( N1 ) for FDD file."
  char const* duplicate;
  char const* duplicateEnd;
  // Used for a child of the table that is not an entry. parseTagsTree leaves it null because it
  // takes every child as an entry.
  char const* unknownEntry;
};

}  // namespace

// One pattern for every record table: walk the entries, fill a record from its children, then hand it to
// the target unless the target already knows it.
template <class Record>
static unsigned int readRecordTable(DtFedReader1516e& reader, xmlNode* first, char const* entryName,
                                    TableTexts const& texts, DtString& lastError, bool strict,
                                    std::function<bool(xmlNode*)> isEntry,
                                    std::function<unsigned int(Record&, xmlNode*, xmlNode*)> fillChild,
                                    std::function<DtString(Record const&)> key,
                                    std::function<bool(Record const&)> known, std::function<void(Record*)> add,
                                    std::function<void(Record&, xmlNode*)> prepare = nullptr) {
  // Only the texts that concern whole entries go into the walk. unknownChild stays with the
  // caller, whose fillChild reports unexpected children itself.
  fedxml::EntryWalk const walk = {true, texts.unknownEntry, texts.duplicate, texts.duplicateEnd, false};
  // Without a test of its own, a table matches its entries by element name. parseTimeTree supplies
  // a test and a null entryName, because its entries come under two different element names.
  std::function<bool(xmlNode*)> const entryTest =
      isEntry ? isEntry : [entryName](xmlNode* entry) { return named(entry, entryName); };
  return fedxml::readEntries<Record>(
      reader, first, walk, lastError, strict, entryTest,
      [&](Record& record, xmlNode* entry) {
        // Runs before any child is read, so a record can take data from the entry element itself.
        // parseTimeTree relies on this to set the name, which is not a child element there.
        if (prepare) prepare(record, entry);
        unsigned int result = DtFedReader::theReadOk;
        // fillChild sees neither comments nor blank text, so it may treat whatever it does not
        // recognize as an unexpected tag. The first result other than theReadOk ends the entry.
        for (xmlNode* child = entry->children; child && result == DtFedReader::theReadOk; child = child->next) {
          if (fedxml::isCommentOrBlank(child)) continue;
          result = fillChild(record, entry, child);
        }
        return result;
      },
      key, known, add);
}

// Fills the record's text named by the child's element, when the record has a text of that name.
template <class Record>
static bool fillText(DtFedReader1516e const& reader, xmlNode* child, Record& record,
                     std::initializer_list<std::pair<char const*, DtString Record::*>> texts) {
  // Each pair ties an element name to a member of the record, so {"units",
  // &DtSimpleDatatypeType::units} stores the content of <units> in units. A repeated element
  // overwrites the earlier text.
  for (auto const& [name, member] : texts) {
    if (!named(child, name)) continue;
    record.*member = reader.getChildrenContent(child);
    return true;
  }
  // False means that no text has this name; the caller then tries its structured children or
  // reports the tag.
  return false;
}

// A part of a datatype entry (an enumerator, field or alternative), made of texts only: any other child is an
// unexpected tag, told with the message given.
template <class Part>
static unsigned int readPart(DtFedReader1516e const& reader, xmlNode* node, Part& part,
                             std::initializer_list<std::pair<char const*, DtString Part::*>> texts,
                             char const* unexpected, DtString& lastError, unsigned int strictFailure) {
  unsigned int result = DtFedReader::theReadOk;
  for (xmlNode* child = node->children; child && result == DtFedReader::theReadOk; child = child->next) {
    if (fedxml::isCommentOrBlank(child) || fillText(reader, child, part, texts)) continue;
    lastError = unexpected;
    reader.appendNodeContent(child, lastError);
    reader.appendErrorLine(child, lastError);
    // The caller fixes the outcome in advance through strictFailure. When that is theReadOk the
    // loop goes on past the unexpected child, leaving the message in lastError; any other value
    // ends the part.
    result = strictFailure;
  }
  return result;
}

// Reports an unexpected child and returns from the enclosing function, here a fillChild lambda. It
// needs a variable called child and a captured this in scope. The do-while wrapper makes it one
// statement, so it can follow an if without braces, as it does for enumerators, fields and
// alternatives.
#define DT_UNKNOWN_CHILD(message)          \
  do {                                     \
    myLastError = message;                 \
    appendNodeContent(child, myLastError); \
    appendErrorLine(child, myLastError);   \
    return strictResult();                 \
  } while (0)

// The tables are read first, and their datatype references are noted only if that succeeded, so a
// refused tree leaves no references from its tables behind.
unsigned int DtFedReader1516e::parseDataTypeTree(xmlNode* node) {
  unsigned int const result = fedxml::readDataTypeTables(*this, node, myLastError, strictResult(), false);
  if (result == theReadOk) noteDatatypeTableReferences(node);
  return result;
}

namespace {
// childContentByName can return null, for an entry without a name for instance, and a string must
// not be built from a null pointer. Null therefore becomes the empty string.
std::string trimmed(char const* text) { return fedxml::trim(text ? text : ""); }
}  // namespace

// Datatypes are matched by name only once every module of the model is merged: another module, or the MIM,
// may define what this one names.
void DtFedReader1516e::noteDatatypeReference(xmlNode* element, DtString const& namer) {
  // A null element is accepted so that callers can pass the result of getNodeByName directly,
  // without checking first that the dataType element exists.
  if (!element || !myTarget) return;
  std::string const name = trimmed(getChildrenContent(element).c_str());
  // Trimming comes before the comparison, so " NA " counts as no datatype just as "NA" does.
  // Neither that nor an empty name leaves a reference.
  if (name.empty() || name == "NA") return;
  // The message is passed as a function so that its text is built only if the target asks for it.
  // The function captures local variables by reference, so the target must call it before
  // addDatatypeReference returns and must not keep it.
  myTarget->addDatatypeReference(DtString(name), [&] {
    return locatedMessage(element, DtString("datatype \"") + name.c_str() + "\" of " + namer);
  });
}

// A second pass over the tables, driven by theDatatypeKinds, whose rows name the table element,
// its entry element, and where the datatype names stand. A new kind of table is covered by adding
// a row there instead of code here.
void DtFedReader1516e::noteDatatypeTableReferences(xmlNode* dataTypes) {
  // A null dataTypes node gives an empty loop, so there is nothing for the caller to check.
  for (xmlNode* table = dataTypes ? dataTypes->children : nullptr; table; table = table->next) {
    for (fedxml::DatatypeKind const& t : fedxml::theDatatypeKinds) {
      if (!named(table, t.table)) continue;
      for (xmlNode* entry = table->children; entry; entry = entry->next) {
        if (!named(entry, t.entry)) continue;
        DtString const entryName(trimmed(childContentByName(entry, xml("name"))).c_str());
        // A row with a null reference has no datatype name on the entry itself, but its parts may
        // still have some, so the code goes on to them.
        if (t.reference) noteDatatypeReference(getNodeByName(entry, xml(t.reference)), DtString(t.what) + entryName);
        // Parts are the repeated children of an entry. A row without a part name ends here for
        // this entry.
        if (!t.part) continue;
        for (xmlNode* part = entry->children; part; part = part->next) {
          if (!named(part, t.part)) continue;
          DtString const partName(trimmed(childContentByName(part, xml("name"))).c_str());
          // Every part keeps its datatype name in a dataType child, while the name of the entry's
          // own element varies with the row. The text built here names both the part and its
          // entry, so a message can lead the reader to the right place.
          noteDatatypeReference(getNodeByName(part, xml("dataType")),
                                DtString(t.part) + " " + partName + t.partWhat + entryName);
        }
      }
    }
  }
}

// Takes the first child of the table, as the other datatype readers here do, whereas the notes,
// tags, time and synchronization readers take the parent node and step into its children
// themselves.
unsigned int DtFedReader1516e::parseBasicDataTypesTree(xmlNode* first) {
  // Static storage lets the lambdas below use the texts though they capture only this; an
  // automatic variable would have to be captured as well. The same holds for the other tables.
  static TableTexts const texts = {
      "Unexpected tag in Basic Datatype Representation for FDD file.\n\tBasic Datatype Representation Tag = ",
      "Unexpected duplicate Basic Data Representation ( ", " ) for FDD file.\n\tBasic Data Representation = ",
      "Unexpected tag in Basic Datatype Representation tree for FDD file.\n\tBasic Datatype Representation Tag = "};
  // Without a target the table is not walked at all, so its entries are not checked either. This
  // differs from the class trees, which are still checked in that case.
  if (!myTarget) return theReadOk;
  return readRecordTable<DtBasicDataRepresentationType>(
      *this, first, "basicData", texts, myLastError, strictChecking(1), nullptr,
      [this](DtBasicDataRepresentationType& r, xmlNode*, xmlNode* child) -> unsigned int {
        if (fillText(*this, child, r,
                     {{"name", &DtBasicDataRepresentationType::name},
                      {"interpretation", &DtBasicDataRepresentationType::interpretation},
                      {"encoding", &DtBasicDataRepresentationType::encoding}}))
          return theReadOk;
        if (named(child, "size")) {
          // The size is read as a leading number: "32" gives 32 and "12 bits" gives 12. Text that
          // does not start with a number, or a number too large for 64 bits, makes the extraction
          // fail and the size becomes 0.
          std::istringstream in(getChildrenContent(child).c_str());
          unsigned long long size = 0;
          if (!(in >> size)) size = 0;
          // Only the low 32 bits are kept and then taken as signed. Thus 4294967296 becomes 0, and
          // 4294967295 becomes -1.
          r.size = static_cast<std::int32_t>(static_cast<std::uint32_t>(size));
        } else if (named(child, "endian")) {
          DtString value;
          // When the element has no content to read, endian keeps the value the record was
          // constructed with. Otherwise "Big" is stored as 1 and "Little" as 2, and any other text
          // is reported.
          if (getChildrenContent(child, value)) {
            if (value == "Big") {
              r.endian = 1;
            } else if (value == "Little") {
              r.endian = 2;
            } else {
              myLastError = DtString(
                                "Unexpected tag in Endianess of a Basic Datatype Representation for FDD file.\n\t"
                                "Endianess Tag = ") +
                            value;
              appendErrorLine(child, myLastError);
              return strictResult();
            }
          }
        } else {
          DT_UNKNOWN_CHILD(texts.unknownChild);
        }
        return theReadOk;
      },
      [](DtBasicDataRepresentationType const& r) { return r.name; },
      [this](DtBasicDataRepresentationType const& r) { return myTarget->knownBasicDataRepresentation(r); },
      [this](DtBasicDataRepresentationType* r) { myTarget->addBasicDataRepresentation(r); });
}

// All the fields of a simple datatype are plain texts, so whatever fillText does not take is an
// unexpected tag.
unsigned int DtFedReader1516e::parseSimpleDataTypesTree(xmlNode* first) {
  static TableTexts const texts = {"Unexpected tag in Simple Datatype for FDD file.\n\tSimple Datatype Tag = ",
                                   "Unexpected duplicate Simple Datatype ( ", " ) for FDD file.\n\tSimple Datatype = ",
                                   "Unexpected tag in Simple Datatype tree for FDD file.\n\tSimple Datatype Tag = "};
  if (!myTarget) return theReadOk;
  return readRecordTable<DtSimpleDatatypeType>(
      *this, first, "simpleData", texts, myLastError, strictChecking(1), nullptr,
      [this](DtSimpleDatatypeType& r, xmlNode*, xmlNode* child) -> unsigned int {
        if (fillText(*this, child, r,
                     {{"name", &DtSimpleDatatypeType::name},
                      {"representation", &DtSimpleDatatypeType::representation},
                      {"units", &DtSimpleDatatypeType::units},
                      {"resolution", &DtSimpleDatatypeType::resolution},
                      {"accuracy", &DtSimpleDatatypeType::accuracy},
                      {"semantics", &DtSimpleDatatypeType::semantics}}))
          return theReadOk;
        // The macro contains the return, so no path runs past the end of this lambda, although no
        // return statement follows.
        DT_UNKNOWN_CHILD(texts.unknownChild);
      },
      [](DtSimpleDatatypeType const& r) { return r.name; },
      [this](DtSimpleDatatypeType const& r) { return myTarget->knownSimpleDatatype(r); },
      [this](DtSimpleDatatypeType* r) { myTarget->addSimpleDataType(r); });
}

// The element type and the cardinality are kept as text. Neither is interpreted here, so an array
// may name a datatype that comes later in the model or from another module.
unsigned int DtFedReader1516e::parseArrayDataTypesTree(xmlNode* first) {
  static TableTexts const texts = {"Unexpected tag in Array Datatype for FDD file.\n\tArray Datatype Tag = ",
                                   "Unexpected duplicate Array Datatype ( ", " ) for FDD file.\n\tArray Datatype = ",
                                   "Unexpected tag in Array Datatype tree for FDD file.\n\tArray Datatype Tag = "};
  if (!myTarget) return theReadOk;
  return readRecordTable<DtArrayDatatypeType>(
      *this, first, "arrayData", texts, myLastError, strictChecking(1), nullptr,
      [this](DtArrayDatatypeType& r, xmlNode*, xmlNode* child) -> unsigned int {
        if (fillText(*this, child, r,
                     {{"name", &DtArrayDatatypeType::name},
                      {"dataType", &DtArrayDatatypeType::dataType},
                      {"cardinality", &DtArrayDatatypeType::cardinality},
                      {"encoding", &DtArrayDatatypeType::encoding},
                      {"semantics", &DtArrayDatatypeType::semantics}}))
          return theReadOk;
        DT_UNKNOWN_CHILD(texts.unknownChild);
      },
      [](DtArrayDatatypeType const& r) { return r.name; },
      [this](DtArrayDatatypeType const& r) { return myTarget->knownArrayDatatype(r); },
      [this](DtArrayDatatypeType* r) { myTarget->addArrayDataType(r); });
}

// The record has plain texts plus a list of enumerators, which are objects of their own and are
// filled by readPart.
unsigned int DtFedReader1516e::parseEnumeratedDataTypesTree(xmlNode* first) {
  static TableTexts const texts = {
      "Unexpected tag in Enumerated Datatype for FDD file.\n\tEnumerated Datatype Tag = ",
      "Unexpected duplicate Enumerated Datatype ( ", " ) for FDD file.\n\tEnumerated Datatype = ",
      "Unexpected tag in Enumerated Datatype tree for FDD file.\n\tEnumerated Datatype Tag = "};
  if (!myTarget) return theReadOk;
  return readRecordTable<DtEnumeratedDatatypeType>(
      *this, first, "enumeratedData", texts, myLastError, strictChecking(1), nullptr,
      [this](DtEnumeratedDatatypeType& r, xmlNode*, xmlNode* child) -> unsigned int {
        if (fillText(*this, child, r,
                     {{"name", &DtEnumeratedDatatypeType::name},
                      {"representation", &DtEnumeratedDatatypeType::representation},
                      {"semantics", &DtEnumeratedDatatypeType::semantics}}))
          return theReadOk;
        // This returns for any other tag, so the code below deals with an enumerator and nothing
        // else.
        if (!named(child, "enumerator")) DT_UNKNOWN_CHILD(texts.unknownChild);
        boost::shared_ptr<DtEnumeratorType> e(new DtEnumeratorType);
        // The value element fills the member called values. It is one text, so a second value
        // element in the same enumerator replaces the first instead of adding to it.
        unsigned int const result =
            readPart(*this, child, *e, {{"name", &DtEnumeratorType::name}, {"value", &DtEnumeratorType::values}},
                     "Unexpected tag in Enumerator in Enumerated Datatype for FDD file.\n\tEnumerator = ", myLastError,
                     strictResult());
        // The enumerator is kept even when readPart met an unexpected tag, with the texts it could
        // read. The result is returned afterwards and decides whether the walk goes on.
        r.enumerators.push_back(e);
        return result;
      },
      [](DtEnumeratedDatatypeType const& r) { return r.name; },
      [this](DtEnumeratedDatatypeType const& r) { return myTarget->knownEnumeratedDatatype(r); },
      [this](DtEnumeratedDatatypeType* r) { myTarget->addEnumeratedDataType(r); });
}

// Handled like the enumerated datatypes, with fields in place of enumerators.
unsigned int DtFedReader1516e::parseFixedRecordDataTypesTree(xmlNode* first) {
  static TableTexts const texts = {"Unexpected tag in Fixed Datatype for FDD file.\n\tFixed Datatype Tag = ",
                                   "Unexpected duplicate Fixed Record Datatype ( ",
                                   " ) for FDD file.\n\tFixed Record Datatype = ",
                                   "Unexpected tag in Fixed Datatype tree for FDD file.\n\tFixed Datatype Tag = "};
  if (!myTarget) return theReadOk;
  return readRecordTable<DtFixedRecordDatatypeType>(
      *this, first, "fixedRecordData", texts, myLastError, strictChecking(1), nullptr,
      [this](DtFixedRecordDatatypeType& r, xmlNode*, xmlNode* child) -> unsigned int {
        if (fillText(*this, child, r,
                     {{"name", &DtFixedRecordDatatypeType::name},
                      {"encoding", &DtFixedRecordDatatypeType::encoding},
                      {"semantics", &DtFixedRecordDatatypeType::semantics}}))
          return theReadOk;
        if (!named(child, "field")) DT_UNKNOWN_CHILD(texts.unknownChild);
        boost::shared_ptr<DtFieldType> f(new DtFieldType);
        unsigned int const result = readPart(
            *this, child, *f,
            {{"name", &DtFieldType::name},
             {"dataType", &DtFieldType::dataType},
             {"semantics", &DtFieldType::semantics}},
            "Unexpected tag in Field in Fixed Datatype for FDD file.\n\tField Tag = ", myLastError, strictResult());
        // Fields are appended as they are met, so their order in the record is the order in the
        // document. Sorting or regrouping them would change the layout that a fixed record
        // describes.
        r.fields.push_back(f);
        return result;
      },
      [](DtFixedRecordDatatypeType const& r) { return r.name; },
      [this](DtFixedRecordDatatypeType const& r) { return myTarget->knownFixedRecordDatatype(r); },
      [this](DtFixedRecordDatatypeType* r) { myTarget->addFixedRecordDataType(r); });
}

// A dataType can occur at two levels: the one directly under the entry is stored in the record,
// beside the discriminant, while the one inside an alternative is stored in that alternative by
// readPart.
unsigned int DtFedReader1516e::parseVariantRecordDataTypesTree(xmlNode* first) {
  static TableTexts const texts = {"Unexpected tag in Variant Datatype for FDD file.\n\tVariant Datatype Tag = ",
                                   "Unexpected duplicate Variant Record Datatype ( ",
                                   " ) for FDD file.\n\tVariant Record Datatype = ",
                                   "Unexpected tag in Variant Datatype tree for FDD file.\n\tVariant Datatype Tag = "};
  if (!myTarget) return theReadOk;
  return readRecordTable<DtVariantRecordDatatypeType>(
      *this, first, "variantRecordData", texts, myLastError, strictChecking(1), nullptr,
      [this](DtVariantRecordDatatypeType& r, xmlNode*, xmlNode* child) -> unsigned int {
        if (fillText(*this, child, r,
                     {{"name", &DtVariantRecordDatatypeType::name},
                      {"discriminant", &DtVariantRecordDatatypeType::discriminant},
                      {"dataType", &DtVariantRecordDatatypeType::dataType},
                      {"encoding", &DtVariantRecordDatatypeType::encoding},
                      {"semantics", &DtVariantRecordDatatypeType::semantics}}))
          return theReadOk;
        if (!named(child, "alternative")) DT_UNKNOWN_CHILD(texts.unknownChild);
        // A fresh object is made for each alternative element, so a text missing from one
        // alternative cannot be filled with a leftover from the one before.
        boost::shared_ptr<DtAlternativeType> a(new DtAlternativeType);
        unsigned int const result =
            readPart(*this, child, *a,
                     {{"enumerator", &DtAlternativeType::enumerator},
                      {"name", &DtAlternativeType::name},
                      {"dataType", &DtAlternativeType::dataType},
                      {"semantics", &DtAlternativeType::semantics}},
                     "Unexpected tag in Alternate in Variant Datatype for FDD file.\n\tAlternative Tag = ", myLastError,
                     strictResult());
        r.alternatives.push_back(a);
        return result;
      },
      [](DtVariantRecordDatatypeType const& r) { return r.name; },
      [this](DtVariantRecordDatatypeType const& r) { return myTarget->knownVariantRecordDatatype(r); },
      [this](DtVariantRecordDatatypeType* r) { myTarget->addVariantRecordDataType(r); });
}

unsigned int DtFedReader1516e::parseNotesTree(xmlNode* node) {
  static TableTexts const texts = {
      "Unexpected tag in Note for FDD file.\n\tNote Tag = ", "Unexpected duplicate Note ( ",
      " ) for FDD file.\n\tNote = ", "Unexpected tag in Notes Tree for FDD file.\n\tNotes Tag = "};
  if (!myTarget) return theReadOk;
  return readRecordTable<DtNotesType>(
      *this, node->children, "note", texts, myLastError, strictChecking(1), nullptr,
      [this](DtNotesType& r, xmlNode*, xmlNode* child) -> unsigned int {
        // A note is identified by its label, which is stored in the record's name; the key
        // function then returns it like the name of a datatype.
        if (fillText(*this, child, r, {{"label", &DtNotesType::name}, {"semantics", &DtNotesType::semantics}}))
          return theReadOk;
        DT_UNKNOWN_CHILD(texts.unknownChild);
      },
      [](DtNotesType const& r) { return r.name; }, [this](DtNotesType const& r) { return myTarget->knownNote(r); },
      [this](DtNotesType* r) { myTarget->addNote(r); });
}

// Does not use readRecordTable, because an entry here is not known by a fixed element name: the
// element name is itself the data. The loop therefore does by itself what the shared walk does for
// the other tables, including the duplicate check.
unsigned int DtFedReader1516e::parseTagsTree(xmlNode* node) {
  static TableTexts const texts = {"Unexpected tag in User Supplied Tag for FDD file.\n\tUser Supplied Tag = ",
                                   "Unexpected duplicate User Supplied Tag ( ",
                                   " ) for FDD file.\n\tUser Supplied Tag = ", nullptr};
  if (!myTarget) return theReadOk;
  unsigned int result = theReadOk;
  // Every child is a tag, comments and text included: the node's name is the tag kind.
  for (xmlNode* entry = node->children; entry && result == theReadOk; entry = entry->next) {
    // The unique_ptr owns the record until the target takes it, so a duplicate is freed at the end
    // of its round.
    std::unique_ptr<DtUserSuppliedTagsType> record(new DtUserSuppliedTagsType);
    // For an element this is the tag name. libxml2 also names its other nodes, "text" for text and
    // "comment" for comments, so these give records with those names.
    record->name = entry->name ? text(entry->name) : "";
    // Only elements have children worth reading; any other node yields a record with nothing but
    // its name filled in.
    if (entry->type == XML_ELEMENT_NODE) {
      for (xmlNode* child = entry->children; child && result == theReadOk; child = child->next) {
        if (fedxml::isCommentOrBlank(child) || fillText(*this, child, *record,
                                                        {{"dataType", &DtUserSuppliedTagsType::dataType},
                                                         {"semantics", &DtUserSuppliedTagsType::semantics}}))
          continue;
        myLastError = texts.unknownChild;
        appendNodeContent(child, myLastError);
        appendErrorLine(child, myLastError);
        // If strictResult() yields theReadOk, the remaining children are still read. Otherwise
        // both loops end, but only after the record has gone through the check below.
        result = strictResult();
      }
    }
    // The check needs the name set above and comes before the target is given the record. A
    // duplicate leaves a message but does not change result, so the record already known is kept
    // and reading continues.
    if (myTarget->knownUserDefinedTag(*record)) {
      myLastError = DtString(texts.duplicate) + record->name + texts.duplicateEnd;
      appendNodeContent(entry, myLastError);
      appendErrorLine(entry, myLastError);
    } else {
      // release() gives up ownership, so this function no longer frees the record; leaving it out
      // would have the unique_ptr destroy an object that the target was given.
      myTarget->addUserDefinedTag(record.release());
    }
  }
  return result;
}

// The time stamp and the lookahead are two entries of one table, told apart by element name. The
// prepare step at the end copies that element name into the record, where it serves as the key.
unsigned int DtFedReader1516e::parseTimeTree(xmlNode* node) {
  static TableTexts const texts = {
      "Unexpected tag in Time Tree for FDD file.\n\tTime Tag = ", "Unexpected duplicate time type ( ",
      " ) for FDD file.\n\ttime Tag = ", "Unexpected tag in times list for FDD file.\n\tTime Tag = "};
  if (!myTarget) return theReadOk;
  return readRecordTable<DtTimeType>(
      *this, node->children, nullptr, texts, myLastError, strictChecking(1),
      [](xmlNode* entry) { return named(entry, "timeStamp") || named(entry, "lookahead"); },
      [this](DtTimeType& r, xmlNode* entry, xmlNode* child) -> unsigned int {
        // Only semantics goes through fillText. The datatype is handled apart because it must be
        // noted as a reference as well as stored.
        if (fillText(*this, child, r, {{"semantics", &DtTimeType::semantics}})) return theReadOk;
        if (named(child, "dataType")) {
          r.dataType = getChildrenContent(child);
          // The reference is noted here because the pass in parseDataTypeTree covers only the
          // children of the datatypes node. The entry test admits two element names, so whatever
          // is not a timeStamp is the lookahead, and a message can say which of them names the
          // datatype.
          noteDatatypeReference(child, named(entry, "timeStamp") ? "the time stamp" : "the lookahead");
        } else {
          DT_UNKNOWN_CHILD(texts.unknownChild);
        }
        return theReadOk;
      },
      [](DtTimeType const& r) { return r.name; }, [this](DtTimeType const& r) { return myTarget->knownTime(r); },
      [this](DtTimeType* r) { myTarget->addTime(r); },
      [](DtTimeType& r, xmlNode* entry) { r.name = text(entry->name); });
}

// Synchronization points are keyed by label, which has a member of its own here, unlike the label
// of a note, which is stored as the name.
unsigned int DtFedReader1516e::parseSynchronizationsTree(xmlNode* node) {
  static TableTexts const texts = {
      "Unexpected tag in Synchronization Point tree for FDD file.\n\tSynchronization Point Tag = ",
      "Unexpected duplicate Synchronization Point type ( ", " ) for FDD file.\n\tSynchronization Point Tag = ",
      "Unexpected tag in Synchronization Points tree for FDD file.\n\tSynchronization Points Tag = "};
  if (!myTarget) return theReadOk;
  return readRecordTable<DtSynchronizationPointsType>(
      *this, node->children, "synchronizationPoint", texts, myLastError, strictChecking(1), nullptr,
      [this](DtSynchronizationPointsType& r, xmlNode*, xmlNode* child) -> unsigned int {
        if (fillText(*this, child, r,
                     {{"label", &DtSynchronizationPointsType::label},
                      {"dataType", &DtSynchronizationPointsType::dataType},
                      {"semantics", &DtSynchronizationPointsType::semantics}}))
          return theReadOk;
        if (named(child, "capability")) {
          DtString value = getChildrenContent(child);
          // An empty capability is read as "NA", so leaving the element blank and writing NA give
          // the same record.
          if (value.isEmpty() || value == "NA") {
            r.capability = DtSyncCapabilityNA;
          } else if (value == "Register") {
            r.capability = DtSyncCapabilityRegister;
          } else if (value == "Achieve") {
            r.capability = DtSyncCapabilityAchieve;
          } else if (value == "RegisterAchieve") {
            r.capability = DtSyncCapabilityRegisterAchieve;
          } else if (value == "NoSynch") {
            r.capability = DtSyncCapabilityNoSynch;
          } else {
            // An unknown text is reported and the record's capability is not assigned. Whether the
            // point is then refused depends on strictResult().
            myLastError = "Unexpected Capability for Synchronization Point for FDD file.\n\tCapability = ";
            appendNodeContent(child, myLastError);
            appendErrorLine(child, myLastError);
            return strictResult();
          }
        } else {
          // The label, datatype, semantics and capability have been tried by now, so any other
          // child is an unexpected tag.
          DT_UNKNOWN_CHILD(texts.unknownChild);
        }
        return theReadOk;
      },
      [](DtSynchronizationPointsType const& r) { return r.label; },
      [this](DtSynchronizationPointsType const& r) { return myTarget->knownSyncPoint(r); },
      [this](DtSynchronizationPointsType* r) { myTarget->addSyncPoint(r); });
}

}  // namespace QORRti

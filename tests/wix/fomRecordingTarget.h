/*
 * Turns the calls made on a DtFedTarget into text that a test can compare with an expected log.
 * The overrides for spaces, dimensions, classes, parameters and attributes write their line and
 * stop there, and the bool ones answer the caller themselves. Those for the FOM type, switches,
 * transports, data types and the rest also pass the call on to DtFedTarget. The refusal sets are
 * read at each call, so a test fills them before the reader runs. The two functions at the end
 * read data types back from a target's own containers.
 */
#pragma once

// An object-model target that logs every call a reader makes, one line per call, and refuses the classes
// it is told to refuse.

#include <QOR/qzutil/qzFedTarget.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "acceptingFedTarget.h"

namespace fomtest {

class RecordingTarget : public QORRti::DtFedTarget {
 public:
  std::vector<std::string> log;
  // Holds exact names, looked up for interaction classes and object classes alike, so one name
  // refuses both kinds. While it is empty, each class is accepted.
  std::set<std::string> refusedClasses;
  // Compared with the dimension name alone, whatever class or attribute it is attached to. Neither
  // addDimension overload looks here, so a dimension can be declared and still be refused on a
  // class.
  std::set<std::string> refusedDimensions;

  // Building a std::string from a null pointer is undefined, so null is written as a word.
  static std::string str(char const* s) { return s ? s : "null"; }

  std::string joined() const {
    std::string all;
    for (auto const& line : log) all += line + "\n";
    return all;
  }

  void addSpace(char const* name) override { log.push_back("addSpace(" + str(name) + ")"); }
  void addDimension(char const* space, char const* dimension) override {
    log.push_back("addDimension(" + str(space) + "," + str(dimension) + ")");
  }
  // The range is written half open, and the flag as a word. For name D, upper 10, lower 0,
  // rangeUpper 5, excluded false and normalization n the line is
  // addDimension(D,10,[0,5),included,n).
  void addDimension(char const* name, unsigned long upper, unsigned long lower, unsigned long rangeUpper, bool excluded,
                    QORRti::DtString const& normalization) override {
    std::ostringstream out;
    out << "addDimension(" << str(name) << "," << upper << ",[" << lower << "," << rangeUpper << "),"
        << (excluded ? "excluded" : "included") << "," << normalization.c_str() << ")";
    log.push_back(out.str());
  }
  // A refused class is still logged, with " refused" after the closing bracket, so the log shows
  // that the reader tried it and where. The caller learns of it from the false returned.
  bool addInterClass(char const* name, char const* parent, QORRti::DtTransportType transport, QORRti::DtOrderType order,
                     char const* space) override {
    std::ostringstream out;
    out << "addInterClass(" << str(name) << "," << str(parent) << "," << transport << "," << order << "," << str(space)
        << ")";
    bool ok = !refusedClasses.count(name);
    log.push_back(out.str() + (ok ? "" : " refused"));
    return ok;
  }
  // No set exists for parameters, so the answer is true even for a class that was refused.
  bool addParameter(char const* cls, char const* name) override {
    log.push_back("addParameter(" + str(cls) + "," + str(name) + ")");
    return true;
  }
  bool addInteractionDimension(char const* cls, char const* dimension) override {
    bool ok = !refusedDimensions.count(dimension);
    log.push_back("addInteractionDimension(" + str(cls) + "," + str(dimension) + ")" + (ok ? "" : " refused"));
    return ok;
  }
  bool addObjClass(char const* name, char const* parent) override {
    bool ok = !refusedClasses.count(name);
    log.push_back("addObjClass(" + str(name) + "," + str(parent) + ")" + (ok ? "" : " refused"));
    return ok;
  }
  // Writes ten fields, against five from the overload below under the same method name, so an
  // expected line also fixes which overload the reader chose. Neither consults refusedClasses;
  // both return true.
  bool addAttribute(char const* cls, char const* name, QORRti::DtTransportType transport, QORRti::DtOrderType order,
                    QORRti::DtSharingType_enum sharing, QORRti::DtFomUpdateType_enum updateType,
                    QORRti::DtString const& condition, QORRti::DtOwnershipType_enum ownership,
                    QORRti::DtString const& semantics, char const* space) override {
    std::ostringstream out;
    out << "addAttribute(" << str(cls) << "," << str(name) << "," << transport << "," << order << "," << sharing << ","
        << updateType << "," << condition.c_str() << "," << ownership << "," << semantics.c_str() << "," << str(space)
        << ")";
    log.push_back(out.str());
    return true;
  }
  bool addAttribute(char const* cls, char const* name, QORRti::DtTransportType transport, QORRti::DtOrderType order,
                    char const* space) override {
    std::ostringstream out;
    out << "addAttribute(" << str(cls) << "," << str(name) << "," << transport << "," << order << "," << str(space)
        << ")";
    log.push_back(out.str());
    return true;
  }
  bool addAttributeDimension(char const* cls, char const* attribute, char const* dimension) override {
    bool ok = !refusedDimensions.count(dimension);
    log.push_back("addAttributeDimension(" + str(cls) + "," + str(attribute) + "," + str(dimension) + ")" +
                  (ok ? "" : " refused"));
    return ok;
  }
  // The line is written before the call is passed on. The qualified name matters: a plain
  // setFomType(type) would be a virtual call back into this override and recurse without end.
  void setFomType(QORRti::DtFomType type) override {
    log.push_back("setFomType(" + std::to_string(type) + ")");
    DtFedTarget::setFomType(type);
  }
  void addModelIdentification(char const* name) override {
    log.push_back("addModelIdentification(" + str(name) + ")");
    DtFedTarget::addModelIdentification(name);
  }
  void addSwitch(QORRti::DtString const& name, bool value) override {
    log.push_back("addSwitch(" + std::string(name.c_str()) + "," + (value ? "true" : "false") + ")");
    DtFedTarget::addSwitch(name, value);
  }
  void setAutomaticResignAction(QORRti::DtResignAction action) override {
    log.push_back("setAutomaticResignAction(" + std::to_string(action) + ")");
    DtFedTarget::setAutomaticResignAction(action);
  }
  // The text is taken from t before DtFedTarget receives the pointer, so the log does not depend
  // on what the base does with the object. The overrides below that take a pointer keep the same
  // order. A transport that is not reliable is written as best.
  void addTransportType(QORRti::DtTransportationType* t) override {
    log.push_back("addTransportType(" + std::string(t->name.c_str()) + "," + (t->reliable ? "reliable" : "best") + "," +
                  t->semantics.c_str() + ")");
    DtFedTarget::addTransportType(t);
  }
  void addUpdateRate(QORRti::DtUpdateRateType* r) override {
    std::ostringstream out;
    out << "addUpdateRate(" << r->name.c_str() << "," << r->rate << "," << r->semantics.c_str() << ")";
    log.push_back(out.str());
    DtFedTarget::addUpdateRate(r);
  }
  void addTime(QORRti::DtTimeType* t) override {
    log.push_back("addTime(" + std::string(t->name.c_str()) + "," + t->dataType.c_str() + "," + t->semantics.c_str() +
                  ")");
    DtFedTarget::addTime(t);
  }
  void addUserDefinedTag(QORRti::DtUserSuppliedTagsType* t) override {
    log.push_back("addUserDefinedTag(" + std::string(t->name.c_str()) + "," + t->dataType.c_str() + "," +
                  t->semantics.c_str() + ")");
    DtFedTarget::addUserDefinedTag(t);
  }
  void addSyncPoint(QORRti::DtSynchronizationPointsType* p) override {
    log.push_back("addSyncPoint(" + std::string(p->label.c_str()) + "," + p->dataType.c_str() + "," +
                  std::to_string(p->capability) + "," + p->semantics.c_str() + ")");
    DtFedTarget::addSyncPoint(p);
  }
  void addNote(QORRti::DtNotesType* n) override {
    log.push_back("addNote(" + std::string(n->name.c_str()) + "," + n->semantics.c_str() + ")");
    DtFedTarget::addNote(n);
  }
  // The logged word is addBasicData, shorter than the method's name. The data type overrides below
  // shorten theirs in the same way, which matters when writing or searching expected lines.
  void addBasicDataRepresentation(QORRti::DtBasicDataRepresentationType* b) override {
    std::ostringstream out;
    out << "addBasicData(" << b->name.c_str() << "," << b->size << "," << b->interpretation.c_str() << "," << b->endian
        << "," << b->encoding.c_str() << ")";
    log.push_back(out.str());
    DtFedTarget::addBasicDataRepresentation(b);
  }
  void addSimpleDataType(QORRti::DtSimpleDatatypeType* s) override {
    log.push_back("addSimpleData(" + std::string(s->name.c_str()) + "," + s->representation.c_str() + "," +
                  s->units.c_str() + "," + s->resolution.c_str() + "," + s->accuracy.c_str() + "," +
                  s->semantics.c_str() + ")");
    DtFedTarget::addSimpleDataType(s);
  }
  void addArrayDataType(QORRti::DtArrayDatatypeType* a) override {
    log.push_back("addArrayData(" + std::string(a->name.c_str()) + "," + a->dataType.c_str() + "," +
                  a->cardinality.c_str() + "," + a->encoding.c_str() + ")");
    DtFedTarget::addArrayDataType(a);
  }
  // Just the number of enumerators is logged. Their names and order can be checked with
  // enumeratorNames(), which relies on the call being passed on to DtFedTarget.
  void addEnumeratedDataType(QORRti::DtEnumeratedDatatypeType* e) override {
    log.push_back("addEnumeratedData(" + std::string(e->name.c_str()) + "," + e->representation.c_str() + "," +
                  std::to_string(e->enumerators.size()) + ")");
    DtFedTarget::addEnumeratedDataType(e);
  }
  void addFixedRecordDataType(QORRti::DtFixedRecordDatatypeType* f) override {
    log.push_back("addFixedRecordData(" + std::string(f->name.c_str()) + "," + f->encoding.c_str() + "," +
                  std::to_string(f->fields.size()) + ")");
    DtFedTarget::addFixedRecordDataType(f);
  }
  void addVariantRecordDataType(QORRti::DtVariantRecordDatatypeType* v) override {
    log.push_back("addVariantRecordData(" + std::string(v->name.c_str()) + "," + v->discriminant.c_str() + "," +
                  v->dataType.c_str() + "," + std::to_string(v->alternatives.size()) + ")");
    DtFedTarget::addVariantRecordDataType(v);
  }
  void setFomDependencies(std::vector<QORRti::DtString> const& deps) override {
    std::string all;
    // The comma goes in front of a name once some text is there, so A and B give A,B with none at
    // the end, and an empty list gives setFomDependencies().
    for (auto const& d : deps) all += std::string(all.empty() ? "" : ",") + d.c_str();
    log.push_back("setFomDependencies(" + all + ")");
    DtFedTarget::setFomDependencies(deps);
  }
};

// A target that keeps no log: accepts everything.
using QuietTarget = QorTest::AcceptingFedTarget;

// The names of a target's only fixed record's fields and of its only enumeration's enumerators, in the order kept.
inline std::vector<std::string> fieldNames(QORRti::DtFedTarget& target) {
  std::vector<std::string> names;
  // The target must hold at least one fixed record, since begin() is dereferenced at once; with
  // several, the fields of the first are returned.
  for (auto const& f : (*target.fixedRecordDatatypes().begin())->fields) names.push_back(f->name.c_str());
  return names;
}
inline std::vector<std::string> enumeratorNames(QORRti::DtFedTarget& target) {
  std::vector<std::string> names;
  for (auto const& e : (*target.enumeratedDatatypes().begin())->enumerators) names.push_back(e->name.c_str());
  return names;
}

}  // namespace fomtest

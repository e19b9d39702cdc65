#pragma once

#include "lrcGeneration.h"

// The bodies of the reports that carry tally lists. One kind counts, per class, what a federate sent or received over
// one transportation (interactions sent and received, updates sent, reflections received): the tally list under
// the class's own parameter name, the transportation beside it; each report names its class and its list's
// accessor. The other counts, per object class, the instances a federate owns, has updated or has reflected.

#include <QOR/qzutil/qzFedTargetTypes.h>

#include "mInteraction.h"
#include "tallyList.h"

// Each report encodes and decodes its list with its own pair of steps (encodeInteractionCounts and so on), in the
// set its own phvps() builds.
class DtMomTransportTallyReport : public DtMomInteraction {
 public:
  virtual DtMomTallyList& tallies() { return myTallies; }
  virtual DtMomTallyList const& tallies() const { return myTallies; }
  virtual QORRti::DtTransportType transportationType() const { return myTransportationType; }
  virtual void setTransportationType(QORRti::DtTransportType value) { myTransportationType = value; }
  virtual void encodeTransportationType(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeTransportationType(DtMomInteraction* target, DtPhvps const& set, int index);

 protected:
  // Both texts are the concrete class's static ones; they are not copied.
  DtMomTransportTallyReport(char const* name, char const* talliesParameter);
  DtMomTransportTallyReport& operator=(DtMomTransportTallyReport const& other);
  ~DtMomTransportTallyReport() override;

  char const* talliesParameter() const { return myTalliesParameter; }
  char const* transportationTypeParameter() const { return myTransportationTypeParameter; }
  // The list into the set under the parameter, and back from the set's entry.
  static void encodeTallyList(DtMomTallyList const& tallies, DtPhvps* set, unsigned long parameter);
  static void decodeTallyList(DtMomTallyList& tallies, DtPhvps const& set, int index);

 private:
  DtMomTallyList myTallies{true};
  QORRti::DtTransportType myTransportationType = QORRti::DtBestEffort;
  char const* myTalliesParameter;
  char const* myTransportationTypeParameter = "HLAtransportation";
};

class DtMomObjectCountReport : public DtMomInteraction {
 public:
  // The handle mapper must be set; a class or parameter the FOM lacks raises QORApi::NameNotFound.
  DtPhvps* phvps() override;
  // True when the set holds at least parameterCount() values, of whatever names.
  bool setFromPhvps(DtPhvps const& set) override;

  virtual DtMomTallyList const& objectCounts() const { return myObjectCounts; }
  virtual DtMomTallyList& objectCounts() { return myObjectCounts; }
  virtual void encodeObjectCounts(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeObjectCounts(DtMomInteraction* target, DtPhvps const& set, int index);

 protected:
  // The name is the concrete class's static text; it is not copied.
  explicit DtMomObjectCountReport(char const* name);
  DtMomObjectCountReport& operator=(DtMomObjectCountReport const& other);
  ~DtMomObjectCountReport() override;

 private:
  DtMomTallyList myObjectCounts{true};
  char const* myObjectCountsParameter = "HLAobjectInstanceCounts";
};

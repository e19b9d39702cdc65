#pragma once

// Manager.Federate.Report.Alert: the report an HLA 1.3 federate's MOM sends for an exception it met and for a
// MOM interaction it could not carry out, in the place of the 1516 exception reports.

#include <string>

#include "mInteraction.h"
#include "momNetParam.h"

class DtAlertInteraction : public DtMomInteraction {
 public:
  static char const* const theInteractionName;

  DtAlertInteraction();
  DtAlertInteraction(DtAlertInteraction const& other);
  DtAlertInteraction& operator=(DtAlertInteraction const& other);
  ~DtAlertInteraction() override;

  static DtMomInteraction* create();

  // Federate, AlertID, AlertSeverity and AlertDescription, in that order.
  DtPhvps* phvps() override;
  // True when the set holds at least the four pairs; a severity that reads as none of the alert texts is 1.
  bool setFromPhvps(DtPhvps const& set) override;

  virtual long long alertID() const { return myAlertID; }
  virtual void setAlertID(long long id) { myAlertID = id; }
  // A value outside the three alert kinds travels as the empty text.
  virtual DtMomAlertTypes alertSeverity() const { return mySeverity; }
  virtual void setAlertSeverity(DtMomAlertTypes severity) { mySeverity = severity; }
  virtual std::string const& alertDescription() const { return myDescription; }
  virtual void setAlertDescription(std::string const& text) { myDescription = text; }

  // Each works on the interaction it is given.
  virtual void encodeAlertID(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void encodeAlertSeverity(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void encodeAlertDescription(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeAlertID(DtMomInteraction* target, DtPhvps const& set, int index);
  // A text that is none of the three alert kinds reads as the RTI internal error.
  virtual void decodeAlertSeverity(DtMomInteraction* target, DtPhvps const& set, int index);
  virtual void decodeAlertDescription(DtMomInteraction* target, DtPhvps const& set, int index);

 private:
  long long myAlertID = 0;
  DtMomAlertTypes mySeverity = DtMomRtiException;
  std::string myDescription;
};

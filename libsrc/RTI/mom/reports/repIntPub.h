#pragma once

#include "lrcGeneration.h"

// HLAreportInteractionPublication: the interaction classes a federate publishes.

#include <string>

#include "mInteraction.h"
#include "momHandleList.h"

class DtMomInterCbMgr;

class DtReportInteractionPublicationInteraction : public DtMomInteraction {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtReportInteractionPublicationInteraction const&, void*);

  DtReportInteractionPublicationInteraction();
  DtReportInteractionPublicationInteraction(DtReportInteractionPublicationInteraction const& other);
  DtReportInteractionPublicationInteraction& operator=(DtReportInteractionPublicationInteraction const& other);
  ~DtReportInteractionPublicationInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);

  // The handle mapper must be set; a class or parameter the FOM lacks raises QORApi::NameNotFound.
  DtPhvps* phvps() override;
  // True when the set holds at least parameterCount() values, of whatever names.
  bool setFromPhvps(DtPhvps const& set) override;

  virtual DtMomHandleList const& interactionClassList() const { return myInteractionClassList; }
  virtual void setInteractionClassList(DtMomHandleList const& value) { myInteractionClassList = value; }
  virtual void encodeInteractionClassList(DtPhvps* set, unsigned long parameter);
  virtual void decodeInteractionClassList(DtPhvps const& set, int index);

 private:
  DtMomHandleList myInteractionClassList;
  char const* myInteractionClassListParameter = "HLAinteractionClassList";
};

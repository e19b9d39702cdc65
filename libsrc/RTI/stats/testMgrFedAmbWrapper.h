/*
 * Filters the callbacks on their way to the federate, so that latency-test traffic is handed to
 * the test manager instead of the federate's own code. The macros choose one of two classes of the
 * same name: with QOR_LRC_13 it is built on the HLA 1.3 types, otherwise on the QORApi types,
 * where QOR_LRC_1516 decides which set of reception overloads is declared. Sources that are linked
 * together must therefore be compiled with the same setting. In both forms the wrapper stores the
 * manager host, and the base class gets the next ambassador in the chain.
 */
#pragma once

// A declaration is enough here because the header only stores and passes pointers to it; sources
// that call into it include managerHost.h.
class DtManagerHost;

#if defined(QOR_LRC_13)
#include "DtFedAmbWrapper13.h"

// The HLA 1.3 form: a link of the HLA 1.3 chain, behind the MOM's, so that the MOM reports the test callbacks
// that end here.
class DtTestMgrFedAmbWrapper : public QORHla13::DtFedAmbWrapper {
 public:
  // The base class keeps the next link. A null fedMgr is allowed in this form: no class then
  // counts as the test class, and the callbacks are passed along.
  DtTestMgrFedAmbWrapper(DtManagerHost* fedMgr, RTI::FederateAmbassador* next)
      : QORHla13::DtFedAmbWrapper(next), myFedMgr(fedMgr) {}

  // Ends here for the test class, so the federate gets no advice about a class it did not declare
  // itself; for other classes the next ambassador is called if there is one.
  void turnInteractionsOn(RTI::InteractionClassHandle theHandle) override;
  // Must use the same test as turnInteractionsOn, or the federate would see one half of an on/off
  // pair.
  void turnInteractionsOff(RTI::InteractionClassHandle theHandle) override;
  // The time-stamped form. Time, tag and retraction handle go on to the next ambassador but are
  // not given to the test manager.
  void receiveInteraction(RTI::InteractionClassHandle theInteraction,
                          RTI::ParameterHandleValuePairSet const& theParameters, RTI::FedTime const& theTime,
                          char const* theTag, RTI::EventRetractionHandle theHandle) override;
  // The form without a time stamp; it takes the same decision as the one above, through
  // takenByTestMgr.
  void receiveInteraction(RTI::InteractionClassHandle theInteraction,
                          RTI::ParameterHandleValuePairSet const& theParameters, char const* theTag) override;

 private:
  // Looks the test manager up at each call instead of storing it, so one that appears or goes away
  // later is noticed. False when there is no host or no test manager.
  bool isTestClass(RTI::InteractionClassHandle handle) const;
  // Being of the test class is not enough for true: the test manager's own answer is returned, so
  // an interaction it declines still goes on to the federate.
  bool takenByTestMgr(RTI::InteractionClassHandle handle, RTI::ParameterHandleValuePairSet const& values) const;
  // Borrowed, not owned: it has to stay valid for as long as callbacks can arrive through this
  // wrapper.
  DtManagerHost* myFedMgr;
};

// Puts a new wrapper into the federate's HLA 1.3 chain under "testMgrFedAmbWrapper" (attach), or takes it out
// and deletes it; the chain owns it meanwhile. Answers the wrapper in the chain afterwards, null when none is.
// Defined where the HLA 1.3 chain is reached, with the HLA 1.3 MOM's links.
DtTestMgrFedAmbWrapper* DtTestMgrAttachWrapper13(DtManagerHost* fedMgr, bool attach);
#else
#include "DtFedAmbWrapper.h"
#include "lrcGeneration.h"

#if defined(QOR_LRC_1516)
// The six 1516-2000 reception forms, as X(name, (parameters), (arguments)).
// clang-format off
#define DT_TESTMGR_RECEIVES_1516(X) \
  X(receiveInteraction, (QORApi::InteractionClassHandle theInteraction, QORApi::ParameterHandleValueMap const& theParameterValues, QORApi::VariableLengthData const& theUserSuppliedTag, QORApi::OrderType sentOrder, QORApi::TransportationType theType), (theInteraction, theParameterValues, theUserSuppliedTag, sentOrder, theType)) \
  X(receiveInteraction, (QORApi::InteractionClassHandle theInteraction, QORApi::ParameterHandleValueMap const& theParameterValues, QORApi::VariableLengthData const& theUserSuppliedTag, QORApi::OrderType sentOrder, QORApi::TransportationType theType, QORApi::RegionHandleSet const& regions), (theInteraction, theParameterValues, theUserSuppliedTag, sentOrder, theType, regions)) \
  X(receiveInteraction, (QORApi::InteractionClassHandle theInteraction, QORApi::ParameterHandleValueMap const& theParameterValues, QORApi::VariableLengthData const& theUserSuppliedTag, QORApi::OrderType sentOrder, QORApi::TransportationType theType, QORApi::LogicalTime const& theTime, QORApi::OrderType receivedOrder), (theInteraction, theParameterValues, theUserSuppliedTag, sentOrder, theType, theTime, receivedOrder)) \
  X(receiveInteraction, (QORApi::InteractionClassHandle theInteraction, QORApi::ParameterHandleValueMap const& theParameterValues, QORApi::VariableLengthData const& theUserSuppliedTag, QORApi::OrderType sentOrder, QORApi::TransportationType theType, QORApi::LogicalTime const& theTime, QORApi::OrderType receivedOrder, QORApi::RegionHandleSet const& regions), (theInteraction, theParameterValues, theUserSuppliedTag, sentOrder, theType, theTime, receivedOrder, regions)) \
  X(receiveInteraction, (QORApi::InteractionClassHandle theInteraction, QORApi::ParameterHandleValueMap const& theParameterValues, QORApi::VariableLengthData const& theUserSuppliedTag, QORApi::OrderType sentOrder, QORApi::TransportationType theType, QORApi::LogicalTime const& theTime, QORApi::OrderType receivedOrder, QORApi::MessageRetractionHandle theHandle), (theInteraction, theParameterValues, theUserSuppliedTag, sentOrder, theType, theTime, receivedOrder, theHandle)) \
  X(receiveInteraction, (QORApi::InteractionClassHandle theInteraction, QORApi::ParameterHandleValueMap const& theParameterValues, QORApi::VariableLengthData const& theUserSuppliedTag, QORApi::OrderType sentOrder, QORApi::TransportationType theType, QORApi::LogicalTime const& theTime, QORApi::OrderType receivedOrder, QORApi::MessageRetractionHandle theHandle, QORApi::RegionHandleSet const& regions), (theInteraction, theParameterValues, theUserSuppliedTag, sentOrder, theType, theTime, receivedOrder, theHandle, regions))
// clang-format on
#endif

// Keeps latency-test interactions, and the relevance advisories of their class, from the federate; every other
// callback passes unchanged.
class DtTestMgrFedAmbWrapper : public DtFedAmbWrapper {
 public:
  // Only stores the host pointer and hands the next ambassador to the base class; no test manager
  // is looked up yet.
  DtTestMgrFedAmbWrapper(DtManagerHost* fedMgr, QORApi::FederateAmbassador* next)
      : DtFedAmbWrapper(next), myFedMgr(fedMgr) {}

  void turnInteractionsOn(QORApi::InteractionClassHandle theHandle) override;
  void turnInteractionsOff(QORApi::InteractionClassHandle theHandle) override;
#if defined(QOR_LRC_1516)
// Turns one row of the list into a declaration. The parameters arrive as one parenthesised
// argument, so their commas do not split the row, and "void name params override;" becomes "void
// receiveInteraction(...) override;". The args column is not needed for declaring.
#define DT_TESTMGR_DECLARE_RECEIVE(name, params, args) void name params override;
  // Expands to six overloads. Because of override, a row whose types differ from the base class's
  // virtual function does not compile. The list macro itself stays defined after this header, so a
  // source that includes it can expand the same rows again.
  DT_TESTMGR_RECEIVES_1516(DT_TESTMGR_DECLARE_RECEIVE)
#undef DT_TESTMGR_DECLARE_RECEIVE
#else
  void receiveInteraction(QORApi::InteractionClassHandle theInteraction,
                          QORApi::ParameterHandleValueMap const& theParameterValues,
                          QORApi::VariableLengthData const& theUserSuppliedTag, QORApi::OrderType sentOrder,
                          QORApi::TransportationType theType, QORApi::SupplementalReceiveInfo theReceiveInfo) override;
  // Adds the time stamp and the received order to the form above.
  void receiveInteraction(QORApi::InteractionClassHandle theInteraction,
                          QORApi::ParameterHandleValueMap const& theParameterValues,
                          QORApi::VariableLengthData const& theUserSuppliedTag, QORApi::OrderType sentOrder,
                          QORApi::TransportationType theType, QORApi::LogicalTime const& theTime,
                          QORApi::OrderType receivedOrder, QORApi::SupplementalReceiveInfo theReceiveInfo) override;
  // Adds the retraction handle to the time-stamped form. The three forms are separate virtual
  // functions, so a filter has to cover each of them; one left out would not pass through this
  // class's check.
  void receiveInteraction(QORApi::InteractionClassHandle theInteraction,
                          QORApi::ParameterHandleValueMap const& theParameterValues,
                          QORApi::VariableLengthData const& theUserSuppliedTag, QORApi::OrderType sentOrder,
                          QORApi::TransportationType theType, QORApi::LogicalTime const& theTime,
                          QORApi::OrderType receivedOrder, QORApi::MessageRetractionHandle theHandle,
                          QORApi::SupplementalReceiveInfo theReceiveInfo) override;
#endif

 private:
  // True when the class is the test class: the callback ends here.
  bool isTestClass(QORApi::InteractionClassHandle const& handle) const;
  // Takes the parameter values as well as the class, since the decision on a received interaction
  // may depend on them; isTestClass needs the class alone.
  bool takenByTestMgr(QORApi::InteractionClassHandle const& handle,
                      QORApi::ParameterHandleValueMap const& values) const;
  // Borrowed; the wrapper declares no destructor that would release it.
  DtManagerHost* myFedMgr;
};
#endif

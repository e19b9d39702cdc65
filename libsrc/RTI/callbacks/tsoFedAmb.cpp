#include "tsoFedAmb.h"

#include <QOR/qzutil/qzPrint.h>

#include "timeMgr.h"

DtTsoEventFedAmb::DtTsoEventFedAmb(DtTimeMgr* timeManager) : DtFedAmbWrapper(nullptr), myTimeMgr(timeManager) {
  if (!myTimeMgr) QORRti::DtFatalError("Instantiated DtTsoEventFedAmb with null time manager!");
}

DtTsoEventFedAmb::~DtTsoEventFedAmb() = default;

void DtTsoEventFedAmb::reflectAttributeValues(rti1516e::ObjectInstanceHandle object,
                                              rti1516e::AttributeHandleValueMap const& values,
                                              rti1516e::VariableLengthData const& tag, rti1516e::OrderType sentOrder,
                                              rti1516e::TransportationType transport, rti1516e::LogicalTime const& time,
                                              rti1516e::OrderType receivedOrder,
                                              rti1516e::SupplementalReflectInfo info) {
  myTimeMgr->setTsoEventWasServiced(true);
  DtFedAmbWrapper::reflectAttributeValues(object, values, tag, sentOrder, transport, time, receivedOrder, info);
}

void DtTsoEventFedAmb::reflectAttributeValues(rti1516e::ObjectInstanceHandle object,
                                              rti1516e::AttributeHandleValueMap const& values,
                                              rti1516e::VariableLengthData const& tag, rti1516e::OrderType sentOrder,
                                              rti1516e::TransportationType transport, rti1516e::LogicalTime const& time,
                                              rti1516e::OrderType receivedOrder,
                                              rti1516e::MessageRetractionHandle handle,
                                              rti1516e::SupplementalReflectInfo info) {
  myTimeMgr->setTsoEventWasServiced(true);
  DtFedAmbWrapper::reflectAttributeValues(object, values, tag, sentOrder, transport, time, receivedOrder, handle, info);
}

void DtTsoEventFedAmb::receiveInteraction(rti1516e::InteractionClassHandle interaction,
                                          rti1516e::ParameterHandleValueMap const& values,
                                          rti1516e::VariableLengthData const& tag, rti1516e::OrderType sentOrder,
                                          rti1516e::TransportationType transport, rti1516e::LogicalTime const& time,
                                          rti1516e::OrderType receivedOrder, rti1516e::SupplementalReceiveInfo info) {
  myTimeMgr->setTsoEventWasServiced(true);
  DtFedAmbWrapper::receiveInteraction(interaction, values, tag, sentOrder, transport, time, receivedOrder, info);
}

void DtTsoEventFedAmb::receiveInteraction(rti1516e::InteractionClassHandle interaction,
                                          rti1516e::ParameterHandleValueMap const& values,
                                          rti1516e::VariableLengthData const& tag, rti1516e::OrderType sentOrder,
                                          rti1516e::TransportationType transport, rti1516e::LogicalTime const& time,
                                          rti1516e::OrderType receivedOrder, rti1516e::MessageRetractionHandle handle,
                                          rti1516e::SupplementalReceiveInfo info) {
  myTimeMgr->setTsoEventWasServiced(true);
  DtFedAmbWrapper::receiveInteraction(interaction, values, tag, sentOrder, transport, time, receivedOrder, handle,
                                      info);
}

void DtTsoEventFedAmb::removeObjectInstance(rti1516e::ObjectInstanceHandle object,
                                            rti1516e::VariableLengthData const& tag, rti1516e::OrderType sentOrder,
                                            rti1516e::LogicalTime const& time, rti1516e::OrderType receivedOrder,
                                            rti1516e::SupplementalRemoveInfo info) {
  myTimeMgr->setTsoEventWasServiced(true);
  DtFedAmbWrapper::removeObjectInstance(object, tag, sentOrder, time, receivedOrder, info);
}

void DtTsoEventFedAmb::removeObjectInstance(rti1516e::ObjectInstanceHandle object,
                                            rti1516e::VariableLengthData const& tag, rti1516e::OrderType sentOrder,
                                            rti1516e::LogicalTime const& time, rti1516e::OrderType receivedOrder,
                                            rti1516e::MessageRetractionHandle handle,
                                            rti1516e::SupplementalRemoveInfo info) {
  myTimeMgr->setTsoEventWasServiced(true);
  DtFedAmbWrapper::removeObjectInstance(object, tag, sentOrder, time, receivedOrder, handle, info);
}

void DtTsoEventFedAmb::timeAdvanceGrant(rti1516e::LogicalTime const& time) {
  myTimeMgr->grantReachedFederate();
  DtFedAmbWrapper::timeAdvanceGrant(time);
}

void DtTsoEventFedAmb::timeRegulationEnabled(rti1516e::LogicalTime const& time) {
  myTimeMgr->regulationReachedFederate();
  DtFedAmbWrapper::timeRegulationEnabled(time);
}

void DtTsoEventFedAmb::timeConstrainedEnabled(rti1516e::LogicalTime const& time) {
  myTimeMgr->constrainedReachedFederate();
  DtFedAmbWrapper::timeConstrainedEnabled(time);
}

// The LRC client's statistics reports.
#include <QOR/assistant/assistantFomReportParts.h>
#include <QOR/assistant/assistantMsgs.h>
#include <QOR/assistant/stewardLrcClient.h>
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>

#include <algorithm>
#include <memory>

namespace {

// Every report carries the component id the assistant gave this client (-1 before it gave one), and the time
// where the report has one. The component id is set first, on the empty message: its trailer's alignment gap is
// then that of the kind's fixed part, the same in every report, whatever the lists hold. A kind the client's
// factory makes nothing for is not sent. Parallel lists that share one count are reserved at once for the count
// of their first list, so the setters that follow move no bytes.

// The codes in their 16-bit fields, or none of them (with a warning) when one does not fit.
std::vector<unsigned short> codes16(std::vector<unsigned int> const& codes, char const* field) {
  std::vector<unsigned short> out;
  // All or nothing, because the codes are read in parallel with other lists. Of the codes 3 and
  // 70000 the second exceeds 65535, the most an unsigned short holds, so the result is empty;
  // keeping the 3 alone would leave a list of the wrong length.
  if (!DtAssistantNetStats::enumsIn16Bits(codes, out, field)) out.clear();
  return out;
}

// Builds and sends one report. A report whose lists do not fit an assistant message (more than 65535 entries or
// name bytes in one list) is not sent: a warning names it, and the monitor that asked for it goes on.
template <class Build>
void buildAndSend(char const* report, Build build) {
  // Runs the caller's lambda inside the try block, so making, filling and sending are all covered.
  // A throw leaves the lambda at once: sends further down do not happen, and messages held by
  // unique_ptr are freed on the way out. Only DtException is caught; a failed allocation, for
  // instance, passes on to the caller.
  try {
    build();
  } catch (QORRti::DtException const& e) {
    QORRti::DtWarn << "The statistics report " << report << " was not sent to the assistant: " << e.what() << "\n";
  }
}

// A FOM report too large for one message goes as parts, each with the component id; true when it went so.
bool sentAsParts(DtStewardLrcClient& client, DtAssistantFomReportParts::Parts const& parts) {
  // No parts means that the report fits one message, and the caller goes on to build that. The
  // parts are made while the argument is evaluated, before this function starts, so an exception
  // in making them leaves nothing sent.
  if (parts.empty()) return false;
  for (auto const& part : parts) {
    // The parts are created without a client at hand and so cannot know the id; it is written into
    // each one just before that part goes, in the order of the list.
    part->setCompId(client.componentId());
    client.sendMsg(*part);
  }
  return true;
}

}  // namespace

// Takes one moment's statistics as four groups of parallel lists, each led by its codes, kinds or
// classes, and sends a message per group. Position i means the same thing throughout a group: with
// service codes 5 and 9 and calls 10 and 4, service 9 was called 4 times, and its times are at
// position 1 of the other lists.
void DtStewardLrcClient::sendNetStatsUpdate(
    double time, std::vector<unsigned int> const& serviceCodes, std::vector<std::uint64_t> const& serviceCalls,
    std::vector<double> const& serviceTotals, std::vector<double> const& serviceAverages,
    std::vector<double> const& serviceShortest, std::vector<double> const& serviceLongest,
    std::vector<unsigned int> const& callbackCodes, std::vector<std::uint64_t> const& callbackCalls,
    std::vector<double> const& callbackTotals, std::vector<double> const& callbackAverages,
    std::vector<double> const& callbackShortest, std::vector<double> const& callbackLongest,
    std::vector<unsigned int> const& msgKinds, std::vector<std::uint64_t> const& msgsSent,
    std::vector<std::uint64_t> const& msgsReceived, std::vector<std::uint64_t> const& bytesSent,
    std::vector<std::uint64_t> const& bytesReceived, std::vector<unsigned int> const& interactionClasses,
    std::vector<std::uint64_t> const& interactionsReceived, std::vector<std::uint64_t> const& interactionBytesReceived,
    std::vector<std::uint64_t> const& interactionsSent, std::vector<std::uint64_t> const& interactionBytesSent) {
  // All four are built before the first is sent, so that they describe the same moment; none goes when one cannot
  // be built.
  buildAndSend("of message, service, callback and interaction counts", [&] {
    auto msgs = makeMsg<DtAssistantNetStatsMsgUpdateMsg>(DtAssistantNetStatsMsgUpdateMsgKind);
    // A kind the factory does not make leaves a null pointer, which skips this group alone; the
    // three others are still built and sent.
    if (msgs) {
      msgs->setCompId(componentId());
      // The same time goes into all four messages, which lets the receiver match them as one
      // sample.
      msgs->setCurrTime(time);
      // The count comes from the list of kinds, so the four lists of counters are expected to be
      // just as long. The reservation has to come before the first setter, or it would save no
      // moves.
      msgs->reserveSpaceForNumMsgs(static_cast<unsigned int>(msgKinds.size()));
      msgs->setMsgTypes(codes16(msgKinds, "MsgTypes"), DtResizeArray);
      msgs->setMsgsSent(msgsSent, DtResizeArray);
      msgs->setMsgsReceived(msgsReceived, DtResizeArray);
      msgs->setMsgsBytesSent(bytesSent, DtResizeArray);
      msgs->setMsgsBytesReceived(bytesReceived, DtResizeArray);
    }
    auto services = makeMsg<DtAssistantNetStatsRtiAmbUpdateMsg>(DtAssistantNetStatsRtiAmbUpdateMsgKind);
    if (services) {
      services->setCompId(componentId());
      services->setCurrTime(time);
      // Counted from the codes as the caller gave them, not from the result of codes16, which may
      // be empty. The codes are set only after the times here, so the count cannot be left to the
      // first setter.
      services->reserveSpaceForNumRtiAmbCalls(static_cast<unsigned int>(serviceCodes.size()));
      services->setRtiAmbTotalTime(serviceTotals, DtResizeArray);
      services->setRtiAmbAvgTime(serviceAverages, DtResizeArray);
      services->setRtiAmbMinTime(serviceShortest, DtResizeArray);
      services->setRtiAmbMaxTime(serviceLongest, DtResizeArray);
      services->setRtiAmbCallTypes(codes16(serviceCodes, "RtiAmbCallTypes"), DtResizeArray);
      services->setRtiAmbCalls(serviceCalls, DtResizeArray);
    }
    auto callbacks = makeMsg<DtAssistantNetStatsFedAmbUpdateMsg>(DtAssistantNetStatsFedAmbUpdateMsgKind);
    if (callbacks) {
      callbacks->setCompId(componentId());
      callbacks->setCurrTime(time);
      callbacks->reserveSpaceForNumFedAmbCallbacks(static_cast<unsigned int>(callbackCodes.size()));
      // Callback codes are narrowed to 16 bits like the kinds and service codes; the field name is
      // passed along only so that a warning can say which list was refused.
      callbacks->setFedAmbCallbackTypes(codes16(callbackCodes, "FedAmbCallbackTypes"), DtResizeArray);
      callbacks->setFedAmbCallbacks(callbackCalls, DtResizeArray);
      callbacks->setFedAmbTotalTime(callbackTotals, DtResizeArray);
      callbacks->setFedAmbAvgTime(callbackAverages, DtResizeArray);
      callbacks->setFedAmbMinTime(callbackShortest, DtResizeArray);
      callbacks->setFedAmbMaxTime(callbackLongest, DtResizeArray);
    }
    auto interactions =
        makeMsg<DtAssistantNetStatsInteractionsUpdateMsg>(DtAssistantNetStatsInteractionsUpdateMsgKind);
    if (interactions) {
      interactions->setCompId(componentId());
      interactions->setCurrTime(time);
      interactions->reserveSpaceForNumInteractions(static_cast<unsigned int>(interactionClasses.size()));
      // Class handles go in as they are, without codes16: their field takes the full unsigned int
      // values, so a handle above 65535 is no reason to drop the list.
      interactions->setInteractionClassHandles(interactionClasses, DtResizeArray);
      interactions->setInteractionUpdatesReceived(interactionsReceived, DtResizeArray);
      interactions->setInteractionBytesReceived(interactionBytesReceived, DtResizeArray);
      interactions->setInteractionUpdatesSent(interactionsSent, DtResizeArray);
      interactions->setInteractionBytesSent(interactionBytesSent, DtResizeArray);
    }
    // The sends stand together at the end on purpose. A setter that throws in any of the four
    // blocks jumps past all these lines, so a sample is not sent in part because one of its lists
    // was too long.
    if (msgs) sendMsg(*msgs);
    if (services) sendMsg(*services);
    if (callbacks) sendMsg(*callbacks);
    if (interactions) sendMsg(*interactions);
  });
}

// Reports the traffic of object instances in one message. The six lists are parallel and counted
// by the instances: position i gives an instance, its class, and its updates and bytes in both
// directions.
void DtStewardLrcClient::sendObjectInstanceNetStatsUpdate(double time, std::vector<unsigned int> const& instances,
                                                          std::vector<unsigned int> const& classes,
                                                          std::vector<std::uint64_t> const& updatesReceived,
                                                          std::vector<std::uint64_t> const& bytesReceived,
                                                          std::vector<std::uint64_t> const& updatesSent,
                                                          std::vector<std::uint64_t> const& bytesSent) {
  buildAndSend("of object instance counts", [&] {
    auto m = makeMsg<DtAssistantNetStatsObjectsUpdateMsg>(DtAssistantNetStatsObjectsUpdateMsgKind);
    // This return leaves only the lambda, not through an exception, so a kind the factory does not
    // make is passed over without a warning.
    if (!m) return;
    m->setCompId(componentId());
    m->setCurrTime(time);
    // Must follow the id and time and precede the lists: the space is laid out for all six at
    // once, from the number of instances.
    m->reserveSpaceForNumObjects(static_cast<unsigned int>(instances.size()));
    m->setObjectInstanceHandles(instances, DtResizeArray);
    m->setObjectClassHandles(classes, DtResizeArray);
    m->setObjectUpdatesReceived(updatesReceived, DtResizeArray);
    m->setObjectBytesReceived(bytesReceived, DtResizeArray);
    m->setObjectUpdatesSent(updatesSent, DtResizeArray);
    m->setObjectBytesSent(bytesSent, DtResizeArray);
    // Being the last step inside the lambda, it is reached only when every list was accepted.
    sendMsg(*m);
  });
}

namespace {

// A names message filled, or null when the client's factory makes none or the lists do not fit (with the warning
// of buildAndSend).
std::unique_ptr<DtAssistantNetStatsStringUpdateMsg> namesMsg(DtStewardLrcClient& client, DtAssistantHandleType type,
                                                             std::vector<unsigned int> const& handles,
                                                             std::vector<QORRti::DtString> const& names) {
  // Declared outside the lambda and captured by reference, so that the finished message outlives
  // buildAndSend, which itself returns nothing. The function only builds; sending is left to the
  // caller, who can then prepare several messages before the first goes.
  std::unique_ptr<DtAssistantNetStatsStringUpdateMsg> m;
  bool filled = false;
  buildAndSend("of handle names", [&] {
    m = client.makeMsg<DtAssistantNetStatsStringUpdateMsg>(DtAssistantNetStatsStringUpdateMsgKind);
    if (!m) return;
    m->setCompId(client.componentId());
    m->setHandleType(type);
    m->setHandles(handles, DtResizeArray);
    m->setNames(names, DtResizeArray);
    // Reached only after the last setter has returned. It is the sign of success, because
    // buildAndSend swallows the exception and the pointer alone cannot show whether the lists went
    // in.
    filled = true;
  });
  // When setNames throws, m already points to a message with handles but no names. Dropping it
  // turns the failure into null, the one thing callers test for.
  if (!filled) m.reset();
  return m;
}

// Shared by the attribute and the parameter reports. The lists have two lengths: classPerElement,
// elements and names have an entry per element, parents and classes an entry per class. Class 7
// with elements 1 and 2 and class 8 with element 3 give classPerElement 7, 7, 8 and elements 1, 2,
// 3, but classes 7, 8.
void sendAttrParamNames(DtStewardLrcClient& client, DtAssistantHandleType classType, DtAssistantHandleType type,
                        DtAssistantHandleType parentType, std::vector<unsigned int> const& classPerElement,
                        std::vector<unsigned int> const& elements, std::vector<QORRti::DtString> const& names,
                        std::vector<unsigned int> const& parents, std::vector<unsigned int> const& classes) {
  buildAndSend("of attribute or parameter names", [&] {
    // One entry per class of the tree in "TotalObjInterHandles", parallel to its parent in "ParentHandles".
    if (sentAsParts(client, DtAssistantFomReportParts::names(classType, type, parentType, classPerElement, elements,
                                                             names, parents, classes)))
      return;
    // Reached only when no parts were made, so the receiver gets either the parts or this single
    // message and not the same names twice.
    auto m = client.makeMsg<DtAssistantNetStatsAttrParamStringUpdateMsg>(DtAssistantNetStatsAttrParamStringUpdateMsgKind);
    if (!m) return;
    m->setCompId(client.componentId());
    // The three handle types tell the receiver how to read the plain numbers in the lists; without
    // them an object class and an interaction class with the same handle could not be told apart.
    m->setObjInterHandleType(classType);
    m->setAttrParamHandleType(type);
    m->setParentHandleType(parentType);
    m->setObjInterHandles(classPerElement, DtResizeArray);
    m->setAttrParamHandles(elements, DtResizeArray);
    m->setNames(names, DtResizeArray);
    m->setParentHandles(parents, DtResizeArray);
    // The classes are listed apart from classPerElement because a class without elements of its
    // own appears only here, and the tree would otherwise lose it.
    m->setTotalObjInterHandles(classes, DtResizeArray);
    client.sendMsg(*m);
  });
}

}  // namespace

void DtStewardLrcClient::sendNetStatsStringUpdate(std::vector<unsigned int> const& objectClasses,
                                                  std::vector<QORRti::DtString> const& objectClassNames,
                                                  std::vector<unsigned int> const& interactionClasses,
                                                  std::vector<QORRti::DtString> const& interactionClassNames) {
  // Both are built before the first is sent; a list that does not fit leaves only its own message out.
  auto objects = namesMsg(*this, AssistantObjectClassHandle, objectClasses, objectClassNames);
  // Runs whether or not the object names could be built, as namesMsg reports a failure by null and
  // does not throw a DtException for it.
  auto interactions = namesMsg(*this, AssistantInteractionClassHandle, interactionClasses, interactionClassNames);
  if (objects) sendMsg(*objects);
  if (interactions) sendMsg(*interactions);
}

void DtStewardLrcClient::sendObjectInstanceNetStatsStringUpdate(std::vector<unsigned int> const& instances,
                                                                std::vector<QORRti::DtString> const& names) {
  // Nothing is sent on null; the warning, if a list was refused, has already been given inside
  // namesMsg.
  auto m = namesMsg(*this, AssistantObjectInstanceHandle, instances, names);
  if (m) sendMsg(*m);
}

// Sends the object and interaction class trees together. Each tree is three parallel lists of
// handle, parent and name: if position 4 holds handle 11 and parent 10, class 11 lies directly
// below class 10. The two trees may differ in length, but the lists of one tree may not.
void DtStewardLrcClient::sendFomTreeData(std::vector<unsigned int> const& objectHandles,
                                         std::vector<unsigned int> const& objectParents,
                                         std::vector<QORRti::DtString> const& objectNames,
                                         std::vector<unsigned int> const& interactionHandles,
                                         std::vector<unsigned int> const& interactionParents,
                                         std::vector<QORRti::DtString> const& interactionNames) {
  buildAndSend("of the FOM class tree", [&] {
    // Tried first, and ahead of makeMsg: a large FOM goes out completely as parts, and the single
    // message is then not created at all. An exception while the parts are made ends in the
    // warning of buildAndSend and does not fall back to the single message.
    if (sentAsParts(*this, DtAssistantFomReportParts::tree(objectHandles, objectParents, objectNames,
                                                           interactionHandles, interactionParents, interactionNames)))
      return;
    auto m = makeMsg<DtAssistantNetStatsFomTreeUpdateMsg>(DtAssistantNetStatsFomTreeUpdateMsgKind);
    if (!m) return;
    m->setCompId(componentId());
    // No time is set, unlike in the counter reports: the tree describes the FOM's structure, not a
    // sample.
    m->setObjectHandles(objectHandles, DtResizeArray);
    m->setObjectParentHandles(objectParents, DtResizeArray);
    m->setObjectNames(objectNames, DtResizeArray);
    m->setInteractionHandles(interactionHandles, DtResizeArray);
    m->setInteractionParentHandles(interactionParents, DtResizeArray);
    m->setInteractionNames(interactionNames, DtResizeArray);
    sendMsg(*m);
  });
}

// Fixes the handle types for attributes: the owners and their parents are object classes.
// Otherwise it is the same report as the one for parameters.
void DtStewardLrcClient::sendNetStatsAttrStringUpdate(std::vector<unsigned int> const& classPerAttribute,
                                                      std::vector<unsigned int> const& attributes,
                                                      std::vector<QORRti::DtString> const& names,
                                                      std::vector<unsigned int> const& parents,
                                                      std::vector<unsigned int> const& classes) {
  sendNetStatsAttrParamStringUpdate(classPerAttribute, attributes, names, parents, classes, AssistantObjectClassHandle,
                                    AssistantAttributeHandle, AssistantObjectClassHandle);
}

// As for attributes, but with interaction classes as owners and parents, and parameters as the
// elements.
void DtStewardLrcClient::sendNetStatsParamStringUpdate(std::vector<unsigned int> const& classPerParameter,
                                                       std::vector<unsigned int> const& parameters,
                                                       std::vector<QORRti::DtString> const& names,
                                                       std::vector<unsigned int> const& parents,
                                                       std::vector<unsigned int> const& classes) {
  sendNetStatsAttrParamStringUpdate(classPerParameter, parameters, names, parents, classes,
                                    AssistantInteractionClassHandle, AssistantParameterHandle,
                                    AssistantInteractionClassHandle);
}

// Reports who publishes and subscribes what, at two levels. Publishes, subscribes, transports and
// orders run parallel to elements, with classPerElement naming each one's class; classPublishes
// and classSubscribes run parallel to classes. With two classes of three elements each, the first
// lists have 6 entries and the class lists 2.
void DtStewardLrcClient::sendNetStatsFomAttrParamUpdate(
    unsigned int handleType, bool initial, std::vector<unsigned int> const& classPerElement,
    std::vector<unsigned int> const& elements, std::vector<bool> const& publishes, std::vector<bool> const& subscribes,
    std::vector<QORRti::DtTransportType> const& transports, std::vector<QORRti::DtOrderType> const& orders,
    std::vector<bool> const& classPublishes, std::vector<bool> const& classSubscribes,
    std::vector<unsigned int> const& classes) {
  buildAndSend("of publication and subscription states", [&] {
    if (sentAsParts(*this, DtAssistantFomReportParts::state(
                               static_cast<DtAssistantHandleType>(handleType), initial, classPerElement, elements,
                               publishes, subscribes, transports, orders, classPublishes, classSubscribes, classes)))
      return;
    auto m = makeMsg<DtAssistantNetStatsFomAttrParamUpdateMsg>(DtAssistantNetStatsFomAttrParamUpdateMsgKind);
    if (!m) return;
    m->setCompId(componentId());
    // Passed on as given, here and in the parts, so that the receiver can tell a first full
    // picture from a later change whichever way the report travels.
    m->setIsInit(initial);
    m->setAttrParamHandleType(static_cast<DtAssistantHandleType>(handleType));
    m->setObjInterHandles(classPerElement, DtResizeArray);
    m->setAttrParamHandles(elements, DtResizeArray);
    // These are the classes to which the two class-level lists further down belong. They are a
    // separate list from the handles that name the class of each element, and mixing up the two
    // would assign the states to the wrong rows.
    m->setObjInterPubSubHandles(classes, DtResizeArray);
    m->setTransports(transports, DtResizeArray);
    m->setOrders(orders, DtResizeArray);
    m->setPublishes(publishes, DtResizeArray);
    m->setSubscribes(subscribes, DtResizeArray);
    m->setObjInterPublishes(classPublishes, DtResizeArray);
    m->setObjInterSubscribes(classSubscribes, DtResizeArray);
    sendMsg(*m);
  });
}

// Takes the handle types as plain numbers and turns them back into the enumeration for
// sendAttrParamNames. No try block is needed here, since that function does its work inside
// buildAndSend.
void DtStewardLrcClient::sendNetStatsAttrParamStringUpdate(std::vector<unsigned int> const& classPerElement,
                                                           std::vector<unsigned int> const& elements,
                                                           std::vector<QORRti::DtString> const& names,
                                                           std::vector<unsigned int> const& parents,
                                                           std::vector<unsigned int> const& classes,
                                                           unsigned int classType, unsigned int elementType,
                                                           unsigned int parentType) {
  sendAttrParamNames(*this, static_cast<DtAssistantHandleType>(classType),
                     static_cast<DtAssistantHandleType>(elementType), static_cast<DtAssistantHandleType>(parentType),
                     classPerElement, elements, names, parents, classes);
}

// Reports class states with a time and a flag for a full update. It has no division into parts: a
// list too long for one message ends in the warning, and nothing is sent.
void DtStewardLrcClient::sendFomUpdate(std::vector<unsigned int> const& handles,
                                       std::vector<unsigned int> const& secondHandles,
                                       std::vector<bool> const& publishes, std::vector<bool> const& subscribes,
                                       std::vector<QORRti::DtTransportType> const& transports,
                                       std::vector<QORRti::DtOrderType> const& orders, unsigned int handleType,
                                       double time, bool fullUpdate) {
  std::unique_ptr<DtAssistantNetStatsFomUpdateMsg> m =
      makeMsg<DtAssistantNetStatsFomUpdateMsg>(DtAssistantNetStatsFomUpdateMsgKind);
  // The message is made outside the lambda, so a kind the factory does not make ends the method
  // before buildAndSend starts. The pointer stays owned here, and the lambda uses it by reference
  // while this function is still running.
  if (!m) return;
  buildAndSend("of FOM class states", [&] {
    m->setCompId(componentId());
    m->setHandleType(static_cast<DtAssistantHandleType>(handleType));
    m->setCurrTime(time);
    m->setIsFullUpdate(fullUpdate);
    // All six lists are parallel: a handle, its second handle, transport, order and the two flags
    // at the same position form one row, and the caller has to supply them in equal length.
    m->setHandles(handles, DtResizeArray);
    m->setSecondHandles(secondHandles, DtResizeArray);
    m->setTransport(transports, DtResizeArray);
    m->setOrder(orders, DtResizeArray);
    m->setPublish(publishes, DtResizeArray);
    m->setSubscribe(subscribes, DtResizeArray);
    sendMsg(*m);
  });
}

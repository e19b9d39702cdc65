#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "fedAmbCallbacks1516.h"
#include "handleHelper.h"
#include "chainTime1516.h"

// One argument value per parameter name of the 1516-2000 callback list, and one entry per callback (56, in the
// standard's order) that raises it on a given ambassador with those values.
struct CallbackSamples1516 {
  // Two callback families each give one parameter name two types.
  struct AnyHandle {
    operator rti1516::InteractionClassHandle() const { return rti1516::makeInteractionClassHandle(21); }
    operator rti1516::MessageRetractionHandle() const { return rti1516::makeMessageRetractionHandle(3, 77); }
  };
  struct AnyStatusVector {
    operator rti1516::FederateHandleSaveStatusPairVector() const {
      return {{rti1516::makeFederateHandle(1), rti1516::FEDERATE_SAVING},
              {rti1516::makeFederateHandle(2), rti1516::FEDERATE_WAITING_FOR_FEDERATION_TO_SAVE},
              {rti1516::makeFederateHandle(3), rti1516::NO_SAVE_IN_PROGRESS}};
    }
    operator rti1516::FederateHandleRestoreStatusPairVector() const {
      return {{rti1516::makeFederateHandle(1), rti1516::FEDERATE_RESTORING},
              {rti1516::makeFederateHandle(2), rti1516::NO_RESTORE_IN_PROGRESS}};
    }
  };
  static rti1516::VariableLengthData tagOf(char const* text) { return rti1516::VariableLengthData(text, 3); }

  std::wstring label = L"label-1";
  rti1516::SynchronizationFailureReason reason = rti1516::SYNCHRONIZATION_SET_MEMBER_NOT_JOINED;
  rti1516::VariableLengthData theUserSuppliedTag = tagOf("tg1");
  TestTime1516 theTime{1234};
  TestTime1516 theFederateTime{88};
  rti1516::SaveFailureReason theSaveFailureReason = rti1516::FEDERATE_RESIGNED_DURING_SAVE;
  AnyStatusVector theFederateStatusVector;
  rti1516::FederateHandle handle = rti1516::makeFederateHandle(6);
  rti1516::RestoreFailureReason theRestoreFailureReason = rti1516::RTI_UNABLE_TO_RESTORE;
  rti1516::ObjectClassHandle theClass = rti1516::makeObjectClassHandle(31);
  AnyHandle theHandle;
  std::wstring theObjectInstanceName = L"obj-7";
  rti1516::ObjectInstanceHandle theObject = rti1516::makeObjectInstanceHandle(0x10007);
  rti1516::ObjectClassHandle theObjectClass = rti1516::makeObjectClassHandle(32);
  rti1516::AttributeHandleValueMap theAttributeValues{{rti1516::makeAttributeHandle(1), tagOf("ab1")},
                                                      {rti1516::makeAttributeHandle(2), tagOf("ab2")}};
  rti1516::OrderType sentOrder = rti1516::TIMESTAMP;
  rti1516::OrderType receivedOrder = rti1516::RECEIVE;
  rti1516::TransportationType theType = rti1516::BEST_EFFORT;
  rti1516::RegionHandleSet theSentRegionHandleSet{rti1516::makeRegionHandle(0x20001), rti1516::makeRegionHandle(0x20002)};
  rti1516::InteractionClassHandle theInteraction = rti1516::makeInteractionClassHandle(41);
  rti1516::ParameterHandleValueMap theParameterValues{{rti1516::makeParameterHandle(3), tagOf("pv3")}};
  rti1516::AttributeHandleSet theAttributes{rti1516::makeAttributeHandle(1), rti1516::makeAttributeHandle(3)};
  rti1516::AttributeHandle theAttribute = rti1516::makeAttributeHandle(4);
  rti1516::AttributeHandleSet offeredAttributes{rti1516::makeAttributeHandle(5)};
  rti1516::AttributeHandleSet releasedAttributes{rti1516::makeAttributeHandle(6)};
  rti1516::AttributeHandleSet securedAttributes{rti1516::makeAttributeHandle(7)};
  rti1516::AttributeHandleSet candidateAttributes{rti1516::makeAttributeHandle(8)};
  rti1516::FederateHandle theOwner = rti1516::makeFederateHandle(13);

  struct Entry {
    std::string name;
    int kind;  // the callback kind of the overload, 0 to 55
    std::function<void(rti1516::FederateAmbassador*)> raise;
  };
  std::vector<Entry> all() {
    int kind = 0;
    return {
#define DT_SAMPLE_ENTRY(name, params, args) {#name, kind++, [this](rti1516::FederateAmbassador* a) { a->name args; }},
        DT_FEDAMB_CALLBACKS_1516(DT_SAMPLE_ENTRY)
#undef DT_SAMPLE_ENTRY
    };
  }
};

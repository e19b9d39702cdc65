#include <RTI/Typedefs.h>

namespace rti1516e {

FederateRestoreStatus::FederateRestoreStatus(FederateHandle const& preHandle, FederateHandle const& postHandle,
                                             RestoreStatus restoreStatus)
    : preRestoreHandle(preHandle), postRestoreHandle(postHandle), status(restoreStatus) {}

FederateRestoreStatus::~FederateRestoreStatus() {}

FederationExecutionInformation::FederationExecutionInformation(std::wstring const& federationExecutionName_,
                                                               std::wstring const& logicalTimeImplementationName_)
    : federationExecutionName(federationExecutionName_),
      logicalTimeImplementationName(logicalTimeImplementationName_) {}

#define RTI1516E_SUPPLEMENTAL_INFO_IMPL(Info)                                                                  \
  Info::Info() : hasProducingFederate(false), hasSentRegions(false) {}                                         \
  Info::Info(FederateHandle const& federate)                                                                   \
      : hasProducingFederate(true), hasSentRegions(false), producingFederate(federate) {}                      \
  Info::Info(RegionHandleSet const& regions)                                                                   \
      : hasProducingFederate(false), hasSentRegions(true), sentRegions(regions) {}                             \
  Info::Info(FederateHandle const& federate, RegionHandleSet const& regions)                                   \
      : hasProducingFederate(true), hasSentRegions(true), producingFederate(federate), sentRegions(regions) {} \
  Info::Info(Info const& rhs)                                                                                  \
      : hasProducingFederate(rhs.hasProducingFederate),                                                        \
        hasSentRegions(rhs.hasSentRegions),                                                                    \
        producingFederate(rhs.producingFederate),                                                              \
        sentRegions(rhs.sentRegions) {}                                                                        \
  Info::~Info() {}

RTI1516E_SUPPLEMENTAL_INFO_IMPL(SupplementalReflectInfo)
RTI1516E_SUPPLEMENTAL_INFO_IMPL(SupplementalReceiveInfo)

#undef RTI1516E_SUPPLEMENTAL_INFO_IMPL

SupplementalRemoveInfo::SupplementalRemoveInfo() : hasProducingFederate(false) {}

SupplementalRemoveInfo::SupplementalRemoveInfo(FederateHandle const& federate)
    : hasProducingFederate(true), producingFederate(federate) {}

SupplementalRemoveInfo::SupplementalRemoveInfo(SupplementalRemoveInfo const& rhs)
    : hasProducingFederate(rhs.hasProducingFederate), producingFederate(rhs.producingFederate) {}

SupplementalRemoveInfo::~SupplementalRemoveInfo() {}

}  // namespace rti1516e

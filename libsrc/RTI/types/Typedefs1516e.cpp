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

// The supplemental infos are defined beside the handles (Handle.cpp), whose copies they then make inline.

}  // namespace rti1516e

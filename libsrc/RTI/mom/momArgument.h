#pragma once

// The text of one argument of a reported service or callback. Service-invocation reports carry these
// texts, so their form is fixed: the plain forms render a value alone, the verbose forms add the names
// that an engine table gives at the MOM's verbose level (0 handles only; from 1 names; from 2 the bytes of
// value maps; from 3 the bytes of variable-length data).

#include <RTI/Enums.h>
#include <RTI/Handle.h>
#include <RTI/RangeBounds.h>
#include <RTI/Typedefs.h>
#include <RTI/VariableLengthData.h>

#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace rti1516e {
class FederateAmbassador;
class LogicalTime;
class LogicalTimeInterval;
}  // namespace rti1516e

class DtObjectClassInfo;
class DtInteractionClassInfo;
class DtRtiObject;
class DtFomClassMgr;
class DtFederateMgr;

class DtMomArgument : public std::wstring {
 public:
  DtMomArgument() = default;
  DtMomArgument(DtMomArgument const& other) = default;
  DtMomArgument& operator=(DtMomArgument const& other) {
    if (this != &other) std::wstring::operator=(other);
    return *this;
  }
  virtual ~DtMomArgument();

  // Plain forms: a constructor and an assignment per type, giving the same text.
  explicit DtMomArgument(bool value) { *this = value; }
  explicit DtMomArgument(unsigned long value) { *this = value; }
  explicit DtMomArgument(double value) { *this = value; }
  explicit DtMomArgument(wchar_t const* value) { *this = value; }
  explicit DtMomArgument(std::wstring const& value) { *this = value; }
  explicit DtMomArgument(std::set<std::wstring> const& value) { *this = value; }
  explicit DtMomArgument(std::vector<std::wstring> const& value) { *this = value; }
  explicit DtMomArgument(rti1516e::AttributeHandle const& value) { *this = value; }
  explicit DtMomArgument(rti1516e::DimensionHandle const& value) { *this = value; }
  explicit DtMomArgument(rti1516e::FederateHandle const& value) { *this = value; }
  explicit DtMomArgument(rti1516e::InteractionClassHandle const& value) { *this = value; }
  explicit DtMomArgument(rti1516e::ObjectClassHandle const& value) { *this = value; }
  explicit DtMomArgument(rti1516e::ObjectInstanceHandle const& value) { *this = value; }
  explicit DtMomArgument(rti1516e::ParameterHandle const& value) { *this = value; }
  explicit DtMomArgument(rti1516e::RegionHandle const& value) { *this = value; }
  explicit DtMomArgument(rti1516e::MessageRetractionHandle const& value) { *this = value; }
  explicit DtMomArgument(rti1516e::RegionHandleSet const& value) { *this = value; }
  explicit DtMomArgument(rti1516e::LogicalTime const& value) { *this = value; }
  explicit DtMomArgument(rti1516e::LogicalTimeInterval const& value) { *this = value; }
  explicit DtMomArgument(rti1516e::RangeBounds const& value) { *this = value; }
  explicit DtMomArgument(rti1516e::VariableLengthData const& value) { *this = value; }
  explicit DtMomArgument(rti1516e::FederateAmbassador& value) { *this = value; }
  explicit DtMomArgument(rti1516e::OrderType value) { *this = value; }
  explicit DtMomArgument(rti1516e::TransportationType value) { *this = value; }
  explicit DtMomArgument(rti1516e::CallbackModel value) { *this = value; }
  explicit DtMomArgument(rti1516e::ResignAction value) { *this = value; }
  explicit DtMomArgument(rti1516e::RestoreFailureReason value) { *this = value; }
  explicit DtMomArgument(rti1516e::SaveFailureReason value) { *this = value; }
  explicit DtMomArgument(rti1516e::ServiceGroup value) { *this = value; }
  explicit DtMomArgument(rti1516e::SynchronizationPointFailureReason value) { *this = value; }
  explicit DtMomArgument(rti1516e::AttributeHandleSet const& value) { *this = value; }
  explicit DtMomArgument(rti1516e::AttributeHandleSetRegionHandleSetPairVector const& value) { *this = value; }
  explicit DtMomArgument(rti1516e::AttributeHandleValueMap const& value) { *this = value; }
  explicit DtMomArgument(rti1516e::DimensionHandleSet const& value) { *this = value; }
  explicit DtMomArgument(rti1516e::FederateHandleSet const& value) { *this = value; }
  explicit DtMomArgument(rti1516e::FederateRestoreStatusVector const& value) { *this = value; }
  explicit DtMomArgument(rti1516e::FederateHandleSaveStatusPairVector const& value) { *this = value; }
  explicit DtMomArgument(rti1516e::ParameterHandleValueMap const& value) { *this = value; }
  explicit DtMomArgument(rti1516e::SupplementalReflectInfo const& value) { *this = value; }
  explicit DtMomArgument(rti1516e::SupplementalReceiveInfo const& value) { *this = value; }
  explicit DtMomArgument(rti1516e::SupplementalRemoveInfo const& value) { *this = value; }
  explicit DtMomArgument(rti1516e::FederationExecutionInformationVector const& value) { *this = value; }

  DtMomArgument& operator=(bool value);
  DtMomArgument& operator=(unsigned long value);
  DtMomArgument& operator=(double value);
  DtMomArgument& operator=(wchar_t const* value);
  DtMomArgument& operator=(std::wstring const& value);
  // The three container forms below append to the text already there.
  DtMomArgument& operator=(std::set<std::wstring> const& value);
  DtMomArgument& operator=(std::vector<std::wstring> const& value);
  DtMomArgument& operator=(rti1516e::RegionHandleSet const& value);
  DtMomArgument& operator=(rti1516e::AttributeHandle const& value);
  DtMomArgument& operator=(rti1516e::DimensionHandle const& value);
  DtMomArgument& operator=(rti1516e::FederateHandle const& value);
  DtMomArgument& operator=(rti1516e::InteractionClassHandle const& value);
  DtMomArgument& operator=(rti1516e::ObjectClassHandle const& value);
  DtMomArgument& operator=(rti1516e::ObjectInstanceHandle const& value);
  DtMomArgument& operator=(rti1516e::ParameterHandle const& value);
  DtMomArgument& operator=(rti1516e::RegionHandle const& value);
  DtMomArgument& operator=(rti1516e::MessageRetractionHandle const& value);
  DtMomArgument& operator=(rti1516e::LogicalTime const& value);
  DtMomArgument& operator=(rti1516e::LogicalTimeInterval const& value);
  DtMomArgument& operator=(rti1516e::RangeBounds const& value);
  DtMomArgument& operator=(rti1516e::VariableLengthData const& value);
  DtMomArgument& operator=(rti1516e::FederateAmbassador& value);
  DtMomArgument& operator=(rti1516e::OrderType value);
  DtMomArgument& operator=(rti1516e::TransportationType value);
  DtMomArgument& operator=(rti1516e::CallbackModel value);
  DtMomArgument& operator=(rti1516e::ResignAction value);
  DtMomArgument& operator=(rti1516e::RestoreFailureReason value);
  DtMomArgument& operator=(rti1516e::SaveFailureReason value);
  DtMomArgument& operator=(rti1516e::ServiceGroup value);
  DtMomArgument& operator=(rti1516e::SynchronizationPointFailureReason value);
  // The verbose forms at level 0 without a table.
  DtMomArgument& operator=(rti1516e::AttributeHandleSet const& value);
  DtMomArgument& operator=(rti1516e::AttributeHandleSetRegionHandleSetPairVector const& value);
  DtMomArgument& operator=(rti1516e::AttributeHandleValueMap const& value);
  DtMomArgument& operator=(rti1516e::DimensionHandleSet const& value);
  DtMomArgument& operator=(rti1516e::FederateHandleSet const& value);
  DtMomArgument& operator=(rti1516e::FederateRestoreStatusVector const& value);
  DtMomArgument& operator=(rti1516e::FederateHandleSaveStatusPairVector const& value);
  DtMomArgument& operator=(rti1516e::ParameterHandleValueMap const& value);
  // These take no table; the level does not change them.
  DtMomArgument& operator=(rti1516e::SupplementalReflectInfo const& value);
  DtMomArgument& operator=(rti1516e::SupplementalReceiveInfo const& value);
  DtMomArgument& operator=(rti1516e::SupplementalRemoveInfo const& value);
  DtMomArgument& operator=(rti1516e::FederationExecutionInformationVector const& value);

  // Verbose forms: label{body}. A failure while the body is built (a handle the table does not know, a name
  // it gives as null) makes the whole text label{error}; nothing is thrown.
  DtMomArgument& assignVerbose(rti1516e::AttributeHandle const& value, DtObjectClassInfo const* cls, int level);
  DtMomArgument& assignVerbose(rti1516e::AttributeHandleSet const& value, DtObjectClassInfo const* cls, int level);
  DtMomArgument& assignVerbose(rti1516e::AttributeHandleSetRegionHandleSetPairVector const& value,
                               DtObjectClassInfo const* cls, int level);
  DtMomArgument& assignVerbose(rti1516e::AttributeHandleValueMap const& value, DtRtiObject const* object, int level);
  DtMomArgument& assignVerbose(rti1516e::DimensionHandle const& value, DtFomClassMgr const* fom, int level);
  DtMomArgument& assignVerbose(rti1516e::DimensionHandleSet const& value, DtFomClassMgr const* fom, int level);
  DtMomArgument& assignVerbose(rti1516e::FederateHandle const& value, DtFederateMgr* federates, int level);
  DtMomArgument& assignVerbose(rti1516e::FederateHandleSet const& value, DtFederateMgr* federates, int level);
  DtMomArgument& assignVerbose(rti1516e::FederateRestoreStatusVector const& value, DtFederateMgr* federates, int level);
  DtMomArgument& assignVerbose(rti1516e::FederateHandleSaveStatusPairVector const& value, DtFederateMgr* federates,
                               int level);
  DtMomArgument& assignVerbose(rti1516e::InteractionClassHandle const& value, DtInteractionClassInfo const* cls,
                               int level);
  DtMomArgument& assignVerbose(rti1516e::ObjectClassHandle const& value, DtObjectClassInfo const* cls, int level);
  DtMomArgument& assignVerbose(rti1516e::ObjectInstanceHandle const& value, DtRtiObject const* object, int level);
  DtMomArgument& assignVerbose(rti1516e::ParameterHandle const& value, DtInteractionClassInfo const* cls, int level);
  DtMomArgument& assignVerbose(rti1516e::ParameterHandleValueMap const& value, DtInteractionClassInfo const* cls,
                               int level);
  DtMomArgument& assignVerbose(rti1516e::VariableLengthData const& value, int level);
  DtMomArgument& assignVerbose(rti1516e::SupplementalReflectInfo const& value, int level);
  DtMomArgument& assignVerbose(rti1516e::SupplementalReceiveInfo const& value, int level);
  DtMomArgument& assignVerbose(rti1516e::SupplementalRemoveInfo const& value, int level);
  DtMomArgument& assignVerbose(rti1516e::FederationExecutionInformationVector const& value, int level);

  // The verbose form, or false with an empty text when building it failed.
  bool tryAssignVerbose(rti1516e::AttributeHandle const& value, DtObjectClassInfo const* cls, int level);
  bool tryAssignVerbose(rti1516e::AttributeHandleSet const& value, DtObjectClassInfo const* cls, int level);
  bool tryAssignVerbose(rti1516e::AttributeHandleSetRegionHandleSetPairVector const& value,
                        DtObjectClassInfo const* cls, int level);
  bool tryAssignVerbose(rti1516e::AttributeHandleValueMap const& value, DtRtiObject const* object, int level);
  bool tryAssignVerbose(rti1516e::DimensionHandle const& value, DtFomClassMgr const* fom, int level);
  bool tryAssignVerbose(rti1516e::DimensionHandleSet const& value, DtFomClassMgr const* fom, int level);
  bool tryAssignVerbose(rti1516e::FederateHandle const& value, DtFederateMgr* federates, int level);
  bool tryAssignVerbose(rti1516e::FederateHandleSet const& value, DtFederateMgr* federates, int level);
  bool tryAssignVerbose(rti1516e::FederateRestoreStatusVector const& value, DtFederateMgr* federates, int level);
  bool tryAssignVerbose(rti1516e::FederateHandleSaveStatusPairVector const& value, DtFederateMgr* federates, int level);
  bool tryAssignVerbose(rti1516e::InteractionClassHandle const& value, DtInteractionClassInfo const* cls, int level);
  bool tryAssignVerbose(rti1516e::ObjectClassHandle const& value, DtObjectClassInfo const* cls, int level);
  bool tryAssignVerbose(rti1516e::ObjectInstanceHandle const& value, DtRtiObject const* object, int level);
  bool tryAssignVerbose(rti1516e::ParameterHandle const& value, DtInteractionClassInfo const* cls, int level);
  bool tryAssignVerbose(rti1516e::ParameterHandleValueMap const& value, DtInteractionClassInfo const* cls, int level);
  bool tryAssignVerbose(rti1516e::VariableLengthData const& value, int level);
  bool tryAssignVerbose(rti1516e::SupplementalReflectInfo const& value, int level);
  bool tryAssignVerbose(rti1516e::SupplementalReceiveInfo const& value, int level);
  bool tryAssignVerbose(rti1516e::SupplementalRemoveInfo const& value, int level);
  bool tryAssignVerbose(rti1516e::FederationExecutionInformationVector const& value, int level);

  // Text building blocks. A narrow text is widened byte by byte; a null one throws.
  void appendWithLabel(std::wstring const& label, std::wstring const& value);
  void appendWithLabel(char const* label, std::wstring const& value);
  void appendWithLabel(std::wstring const& label, char const* value);
  void appendWithLabel(char const* label, char const* value);
  void appendWithName(std::wstring const& name, std::wstring const& value);
  void appendWithName(char const* name, std::wstring const& value);
  void appendWithName(std::wstring const& name, char const* value);
  void appendWithName(char const* name, char const* value);
  void appendWithSize(std::wstring const& value, std::size_t size);
  // "[size: hex]", a blank after each byte whose index is a non-zero multiple of 8.
  void appendAsHex(void const* data, std::size_t size);
};

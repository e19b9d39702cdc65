/*
 * Turns one service or callback argument into text, with the object itself being the string. A
 * constructor starts from empty text and hands over to operator= for the same type, so both share
 * one rendering. assignVerbose() takes an engine table and a level as well and writes label{body};
 * tryAssignVerbose() does the same but signals failure through its return value. The append
 * functions are the building blocks of such texts. The class has no data members, so table and
 * level must be passed on each verbose call, and nothing from one call influences the next except
 * the text left behind.
 */
#pragma once

#include "lrcGeneration.h"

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

namespace QOR_API_NAMESPACE {
// Incomplete types are enough for the references declared below. Code that passes a derived time
// class must include its definition, because the conversion to the base reference needs it.
class FederateAmbassador;
class LogicalTime;
class LogicalTimeInterval;
}  // namespace QOR_API_NAMESPACE

// Tables for the verbose forms, passed by pointer and not stored here. The class, object and FOM
// tables are taken as const; DtManagerHost is not, so a const manager cannot be given to the
// federate forms.
class DtObjectClassInfo;
class DtInteractionClassInfo;
class DtRtiObject;
class DtFomClassMgr;
class DtManagerHost;

// Public inheritance lets an argument go wherever a std::wstring const& is expected. Copying it
// into a plain std::wstring keeps the whole value, since there is no state beside the text.
class DtMomArgument : public std::wstring {
 public:
  // Starts empty, which suits an object that is filled later by assignVerbose() or by the append
  // functions.
  DtMomArgument() = default;
  // With the copy operations and the destructor declared, the language generates no move
  // operations: a std::move of an argument copies its text.
  DtMomArgument(DtMomArgument const& other) = default;
  // The base operator is called by its qualified name because a plain *this = other would select
  // this same function again and recurse without end.
  DtMomArgument& operator=(DtMomArgument const& other) {
    if (this != &other) std::wstring::operator=(other);
    return *this;
  }
  // Virtual, so deletion through a DtMomArgument pointer reaches a derived destructor.
  // std::wstring has no virtual destructor, so an argument must not be deleted through a
  // std::wstring pointer.
  virtual ~DtMomArgument();

  // Plain forms: a constructor and an assignment per type, giving the same text.
  explicit DtMomArgument(bool value) { *this = value; }
  // Integers must arrive as exactly unsigned long: an int converts equally well to bool, unsigned
  // long and double, so DtMomArgument(5) is ambiguous while DtMomArgument(5ul) compiles.
  explicit DtMomArgument(unsigned long value) { *this = value; }
  explicit DtMomArgument(double value) { *this = value; }
  // Needed beside the std::wstring form: without it a wide literal would pick bool, because the
  // built-in pointer-to-bool conversion ranks above the user-defined conversion to std::wstring.
  explicit DtMomArgument(wchar_t const* value) { *this = value; }
  explicit DtMomArgument(std::wstring const& value) { *this = value; }
  // A std::set is walked in sorted order without duplicates, whereas the vector form below
  // receives the caller's order and repeats.
  explicit DtMomArgument(std::set<std::wstring> const& value) { *this = value; }
  explicit DtMomArgument(std::vector<std::wstring> const& value) { *this = value; }
  explicit DtMomArgument(QORApi::AttributeHandle const& value) { *this = value; }
  explicit DtMomArgument(QORApi::DimensionHandle const& value) { *this = value; }
  explicit DtMomArgument(QORApi::FederateHandle const& value) { *this = value; }
  explicit DtMomArgument(QORApi::InteractionClassHandle const& value) { *this = value; }
  explicit DtMomArgument(QORApi::ObjectClassHandle const& value) { *this = value; }
  explicit DtMomArgument(QORApi::ObjectInstanceHandle const& value) { *this = value; }
  explicit DtMomArgument(QORApi::ParameterHandle const& value) { *this = value; }
  explicit DtMomArgument(QORApi::RegionHandle const& value) { *this = value; }
  explicit DtMomArgument(QORApi::MessageRetractionHandle const& value) { *this = value; }
  // Its operator= appends, as do those for the two string containers; here the text is still
  // empty, so the result holds this set alone.
  explicit DtMomArgument(QORApi::RegionHandleSet const& value) { *this = value; }
  explicit DtMomArgument(QORApi::LogicalTime const& value) { *this = value; }
  explicit DtMomArgument(QORApi::LogicalTimeInterval const& value) { *this = value; }
  explicit DtMomArgument(QORApi::RangeBounds const& value) { *this = value; }
  explicit DtMomArgument(QORApi::VariableLengthData const& value) { *this = value; }
  // Takes a non-const reference, unlike the other class types here, so neither a const ambassador
  // nor a temporary can be passed.
  explicit DtMomArgument(QORApi::FederateAmbassador& value) { *this = value; }
  // An enum value matches its own overload exactly, which beats a conversion to bool or a number.
  // Adding an enum type therefore means adding both its constructor and its operator=.
  explicit DtMomArgument(QORApi::OrderType value) { *this = value; }
  explicit DtMomArgument(QORApi::TransportationType value) { *this = value; }
#if defined(QOR_ENGINE_VALUES_1516E)
  // A guard around a constructor must agree with the guard around the matching operator=, since
  // the constructor body calls it.
  explicit DtMomArgument(QORApi::CallbackModel value) { *this = value; }
#endif
  explicit DtMomArgument(QORApi::ResignAction value) { *this = value; }
  explicit DtMomArgument(QORApi::RestoreFailureReason value) { *this = value; }
  explicit DtMomArgument(QORApi::SaveFailureReason value) { *this = value; }
#if defined(QOR_LRC_1516)
  // The QOR_LRC_1516 and QOR_ENGINE_VALUES_1516E blocks are separate tests, not two branches of
  // one, and name different types for similar values, such as ServiceGroupIndicator here and
  // ServiceGroup below.
  explicit DtMomArgument(QORApi::ServiceGroupIndicator value) { *this = value; }
  explicit DtMomArgument(QORApi::SynchronizationFailureReason value) { *this = value; }
  explicit DtMomArgument(QORApi::FederateHandleRestoreStatusPairVector const& value) { *this = value; }
#endif
#if defined(QOR_ENGINE_VALUES_1516E)
  explicit DtMomArgument(QORApi::ServiceGroup value) { *this = value; }
  explicit DtMomArgument(QORApi::SynchronizationPointFailureReason value) { *this = value; }
#endif
  // From here on the values are composites. Built this way they show handles without names, as no
  // table is at hand; use assignVerbose() on an empty argument to get names.
  explicit DtMomArgument(QORApi::AttributeHandleSet const& value) { *this = value; }
  explicit DtMomArgument(QORApi::AttributeHandleSetRegionHandleSetPairVector const& value) { *this = value; }
  explicit DtMomArgument(QORApi::AttributeHandleValueMap const& value) { *this = value; }
  explicit DtMomArgument(QORApi::DimensionHandleSet const& value) { *this = value; }
  explicit DtMomArgument(QORApi::FederateHandleSet const& value) { *this = value; }
#if defined(QOR_ENGINE_VALUES_1516E)
  explicit DtMomArgument(QORApi::FederateRestoreStatusVector const& value) { *this = value; }
#endif
  explicit DtMomArgument(QORApi::FederateHandleSaveStatusPairVector const& value) { *this = value; }
  explicit DtMomArgument(QORApi::ParameterHandleValueMap const& value) { *this = value; }
#if defined(QOR_ENGINE_VALUES_1516E)
  explicit DtMomArgument(QORApi::SupplementalReflectInfo const& value) { *this = value; }
  explicit DtMomArgument(QORApi::SupplementalReceiveInfo const& value) { *this = value; }
  explicit DtMomArgument(QORApi::SupplementalRemoveInfo const& value) { *this = value; }
  explicit DtMomArgument(QORApi::FederationExecutionInformationVector const& value) { *this = value; }
#endif

  // Declaring operator= in this class hides the assignment operators of std::wstring, so what can
  // be assigned is what this list accepts.
  DtMomArgument& operator=(bool value);
  DtMomArgument& operator=(unsigned long value);
  DtMomArgument& operator=(double value);
  DtMomArgument& operator=(wchar_t const* value);
  // Keeps ordinary strings assignable: the base operator is hidden and the constructor from
  // std::wstring is explicit, so there would be no implicit way in.
  DtMomArgument& operator=(std::wstring const& value);
  // The three container forms below append to the text already there.
  DtMomArgument& operator=(std::set<std::wstring> const& value);
  DtMomArgument& operator=(std::vector<std::wstring> const& value);
  // When one argument object is reused, call clear() before assigning a container. Assigning a
  // first and then a second region set leaves the text of both, one after the other.
  DtMomArgument& operator=(QORApi::RegionHandleSet const& value);
  DtMomArgument& operator=(QORApi::AttributeHandle const& value);
  DtMomArgument& operator=(QORApi::DimensionHandle const& value);
  DtMomArgument& operator=(QORApi::FederateHandle const& value);
  DtMomArgument& operator=(QORApi::InteractionClassHandle const& value);
  DtMomArgument& operator=(QORApi::ObjectClassHandle const& value);
  DtMomArgument& operator=(QORApi::ObjectInstanceHandle const& value);
  DtMomArgument& operator=(QORApi::ParameterHandle const& value);
  DtMomArgument& operator=(QORApi::RegionHandle const& value);
  DtMomArgument& operator=(QORApi::MessageRetractionHandle const& value);
  DtMomArgument& operator=(QORApi::LogicalTime const& value);
  DtMomArgument& operator=(QORApi::LogicalTimeInterval const& value);
  DtMomArgument& operator=(QORApi::RangeBounds const& value);
  DtMomArgument& operator=(QORApi::VariableLengthData const& value);
  DtMomArgument& operator=(QORApi::FederateAmbassador& value);
  DtMomArgument& operator=(QORApi::OrderType value);
  DtMomArgument& operator=(QORApi::TransportationType value);
#if defined(QOR_ENGINE_VALUES_1516E)
  DtMomArgument& operator=(QORApi::CallbackModel value);
#endif
  DtMomArgument& operator=(QORApi::ResignAction value);
  DtMomArgument& operator=(QORApi::RestoreFailureReason value);
  DtMomArgument& operator=(QORApi::SaveFailureReason value);
#if defined(QOR_LRC_1516)
  DtMomArgument& operator=(QORApi::ServiceGroupIndicator value);
  // 0 to 3 by name, any other value SYNCHRONIZATION_TIME_CANNOT_BE_HONORED.
  DtMomArgument& operator=(QORApi::SynchronizationFailureReason value);
  DtMomArgument& operator=(QORApi::FederateHandleRestoreStatusPairVector const& value);
#endif
#if defined(QOR_ENGINE_VALUES_1516E)
  DtMomArgument& operator=(QORApi::ServiceGroup value);
  DtMomArgument& operator=(QORApi::SynchronizationPointFailureReason value);
#endif
  // The verbose forms at level 0 without a table.
  DtMomArgument& operator=(QORApi::AttributeHandleSet const& value);
  // Pairs an attribute set with a region set in each element, so one value can hold several
  // groups.
  DtMomArgument& operator=(QORApi::AttributeHandleSetRegionHandleSetPairVector const& value);
  DtMomArgument& operator=(QORApi::AttributeHandleValueMap const& value);
  DtMomArgument& operator=(QORApi::DimensionHandleSet const& value);
  DtMomArgument& operator=(QORApi::FederateHandleSet const& value);
#if defined(QOR_ENGINE_VALUES_1516E)
  DtMomArgument& operator=(QORApi::FederateRestoreStatusVector const& value);
#endif
  DtMomArgument& operator=(QORApi::FederateHandleSaveStatusPairVector const& value);
  DtMomArgument& operator=(QORApi::ParameterHandleValueMap const& value);
  // These take no table; the level does not change them.
#if defined(QOR_ENGINE_VALUES_1516E)
  DtMomArgument& operator=(QORApi::SupplementalReflectInfo const& value);
  DtMomArgument& operator=(QORApi::SupplementalReceiveInfo const& value);
  DtMomArgument& operator=(QORApi::SupplementalRemoveInfo const& value);
  DtMomArgument& operator=(QORApi::FederationExecutionInformationVector const& value);
#endif

  // Verbose forms: label{body}. A failure while the body is built (a handle the table does not know, a name
  // it gives as null) makes the whole text label{error}; nothing is thrown.
  DtMomArgument& assignVerbose(QORApi::AttributeHandle const& value, DtObjectClassInfo const* cls, int level);
  // One attribute that cls does not know costs the text of the whole set, not just its own entry:
  // with handles 3, 4 and an unknown 9, the names of 3 and 4 are lost too.
  DtMomArgument& assignVerbose(QORApi::AttributeHandleSet const& value, DtObjectClassInfo const* cls, int level);
  // Only the attributes have a table here; no parameter supplies names for the regions.
  DtMomArgument& assignVerbose(QORApi::AttributeHandleSetRegionHandleSetPairVector const& value,
                               DtObjectClassInfo const* cls, int level);
  // Takes the object rather than a class record as its table. Level 1 adds names and level 2 the
  // value bytes.
  DtMomArgument& assignVerbose(QORApi::AttributeHandleValueMap const& value, DtRtiObject const* object, int level);
  DtMomArgument& assignVerbose(QORApi::DimensionHandle const& value, DtFomClassMgr const* fom, int level);
  DtMomArgument& assignVerbose(QORApi::DimensionHandleSet const& value, DtFomClassMgr const* fom, int level);
  // The manager serves as the table that turns federate handles into names, for single handles,
  // sets and the status vectors alike.
  DtMomArgument& assignVerbose(QORApi::FederateHandle const& value, DtManagerHost* federates, int level);
  DtMomArgument& assignVerbose(QORApi::FederateHandleSet const& value, DtManagerHost* federates, int level);
#if defined(QOR_ENGINE_VALUES_1516E)
  DtMomArgument& assignVerbose(QORApi::FederateRestoreStatusVector const& value, DtManagerHost* federates, int level);
#endif
  DtMomArgument& assignVerbose(QORApi::FederateHandleSaveStatusPairVector const& value, DtManagerHost* federates,
                               int level);
#if defined(QOR_LRC_1516)
  DtMomArgument& assignVerbose(QORApi::FederateHandleRestoreStatusPairVector const& value, DtManagerHost* federates,
                               int level);
#endif
  DtMomArgument& assignVerbose(QORApi::InteractionClassHandle const& value, DtInteractionClassInfo const* cls,
                               int level);
  DtMomArgument& assignVerbose(QORApi::ObjectClassHandle const& value, DtObjectClassInfo const* cls, int level);
  DtMomArgument& assignVerbose(QORApi::ObjectInstanceHandle const& value, DtRtiObject const* object, int level);
  DtMomArgument& assignVerbose(QORApi::ParameterHandle const& value, DtInteractionClassInfo const* cls, int level);
  // Parameters are looked up in the interaction class, so cls must be the class the values were
  // sent with or one that knows the same parameters.
  DtMomArgument& assignVerbose(QORApi::ParameterHandleValueMap const& value, DtInteractionClassInfo const* cls,
                               int level);
  // Needs one level more than the value maps before bytes appear: at level 2 a map shows its bytes
  // and this form does not, at level 3 both do.
  DtMomArgument& assignVerbose(QORApi::VariableLengthData const& value, int level);
#if defined(QOR_ENGINE_VALUES_1516E)
  DtMomArgument& assignVerbose(QORApi::SupplementalReflectInfo const& value, int level);
  DtMomArgument& assignVerbose(QORApi::SupplementalReceiveInfo const& value, int level);
  DtMomArgument& assignVerbose(QORApi::SupplementalRemoveInfo const& value, int level);
  DtMomArgument& assignVerbose(QORApi::FederationExecutionInformationVector const& value, int level);
#endif

  // The verbose form, or false with an empty text when building it failed.
  bool tryAssignVerbose(QORApi::AttributeHandle const& value, DtObjectClassInfo const* cls, int level);
  // Unlike assignVerbose(), a failure leaves no label{error} to read, and the text held before the
  // call is gone as well, so check the result before using the string.
  bool tryAssignVerbose(QORApi::AttributeHandleSet const& value, DtObjectClassInfo const* cls, int level);
  bool tryAssignVerbose(QORApi::AttributeHandleSetRegionHandleSetPairVector const& value, DtObjectClassInfo const* cls,
                        int level);
  bool tryAssignVerbose(QORApi::AttributeHandleValueMap const& value, DtRtiObject const* object, int level);
  bool tryAssignVerbose(QORApi::DimensionHandle const& value, DtFomClassMgr const* fom, int level);
  bool tryAssignVerbose(QORApi::DimensionHandleSet const& value, DtFomClassMgr const* fom, int level);
  bool tryAssignVerbose(QORApi::FederateHandle const& value, DtManagerHost* federates, int level);
  bool tryAssignVerbose(QORApi::FederateHandleSet const& value, DtManagerHost* federates, int level);
#if defined(QOR_ENGINE_VALUES_1516E)
  bool tryAssignVerbose(QORApi::FederateRestoreStatusVector const& value, DtManagerHost* federates, int level);
#endif
  bool tryAssignVerbose(QORApi::FederateHandleSaveStatusPairVector const& value, DtManagerHost* federates, int level);
#if defined(QOR_LRC_1516)
  bool tryAssignVerbose(QORApi::FederateHandleRestoreStatusPairVector const& value, DtManagerHost* federates,
                        int level);
#endif
  bool tryAssignVerbose(QORApi::InteractionClassHandle const& value, DtInteractionClassInfo const* cls, int level);
  bool tryAssignVerbose(QORApi::ObjectClassHandle const& value, DtObjectClassInfo const* cls, int level);
  bool tryAssignVerbose(QORApi::ObjectInstanceHandle const& value, DtRtiObject const* object, int level);
  bool tryAssignVerbose(QORApi::ParameterHandle const& value, DtInteractionClassInfo const* cls, int level);
  bool tryAssignVerbose(QORApi::ParameterHandleValueMap const& value, DtInteractionClassInfo const* cls, int level);
  bool tryAssignVerbose(QORApi::VariableLengthData const& value, int level);
#if defined(QOR_ENGINE_VALUES_1516E)
  bool tryAssignVerbose(QORApi::SupplementalReflectInfo const& value, int level);
  bool tryAssignVerbose(QORApi::SupplementalReceiveInfo const& value, int level);
  bool tryAssignVerbose(QORApi::SupplementalRemoveInfo const& value, int level);
  bool tryAssignVerbose(QORApi::FederationExecutionInformationVector const& value, int level);
#endif

  // Text building blocks. A narrow text is widened byte by byte; a null one throws.
  void appendWithLabel(std::wstring const& label, std::wstring const& value);
  // A narrow literal does not convert to std::wstring, so each mix of narrow and wide label and
  // value has its own overload.
  void appendWithLabel(char const* label, std::wstring const& value);
  void appendWithLabel(std::wstring const& label, char const* value);
  void appendWithLabel(char const* label, char const* value);
  // Has the same four narrow and wide combinations as appendWithLabel(). Called directly, a null
  // narrow text throws to the caller; the verbose forms turn such a failure into their error
  // result.
  void appendWithName(std::wstring const& name, std::wstring const& value);
  void appendWithName(char const* name, std::wstring const& value);
  void appendWithName(std::wstring const& name, char const* value);
  void appendWithName(char const* name, char const* value);
  // The caller supplies size separately from the text. For appendAsHex() below, the first blank
  // follows byte index 8, so 20 bytes fall into groups of 9, 8 and 3.
  void appendWithSize(std::wstring const& value, std::size_t size);
  // "[size: hex]", a blank after each byte whose index is a non-zero multiple of 8.
  void appendAsHex(void const* data, std::size_t size);
};

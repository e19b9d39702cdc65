// The virtual slot order of the HLA 1.3 API classes. Federates are compiled against these headers and the LRC
// and time library against the same ones; a class whose operations change places calls the wrong function
// across that boundary. Read from pointers to members as the Itanium C++ ABI of this platform lays them out.
#include <gtest/gtest.h>

#include <RTI.hh>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fedtime.hh>
#include <string>
#include <vector>

namespace {

// A pointer to a virtual member holds 1 + the byte offset of its slot in the virtual table.
template <typename Pmf>
std::ptrdiff_t slotOf(Pmf pmf) {
  // The decoding below reads a member pointer as two words, a function word and an adjustment to
  // the object pointer. On an ABI that uses another layout the build stops here, before the
  // numbers could be misread.
  static_assert(sizeof(Pmf) == 2 * sizeof(std::uintptr_t), "Itanium pointer to member");
  std::uintptr_t words[2];
  // Copying the bytes avoids reading the member pointer through an unrelated type, which the
  // aliasing rules forbid. Only the first word is used; the second adjusts the object pointer and
  // says nothing about the slot.
  std::memcpy(words, &pmf, sizeof words);
  // A non-virtual member holds a plain code address here, which is even, so the low bit tells the
  // two cases apart. The result -1 equals no expected slot, because the tests count from 0 or 2;
  // an operation that stops being virtual therefore fails its row.
  if ((words[0] & 1) == 0) return -1;  // not virtual
  // With pointers of eight bytes, a word of 1 is slot 0 and a word of 17 is (17 - 1) / 8 = slot 2.
  // Slots count from the address the object's table pointer holds, so the type information placed
  // before it is not included.
  return static_cast<std::ptrdiff_t>((words[0] - 1) / sizeof(void*));
}

// One row of an expected table. The position of the row in its list is the expectation, so rows
// must stand in slot order; the name serves the failure message alone.
struct Slot {
  char const* name;
  std::ptrdiff_t slot;
};

// Row i must sit in slot first + i: with first 2, the rows expect 2, 3, 4 and so on. The caller
// passes 2 where the virtual destructor is declared ahead of the operations, since this ABI gives
// it two entries, and 0 where the operations come first.
void expectInOrder(std::vector<Slot> const& slots, std::ptrdiff_t first) {
  // EXPECT rather than ASSERT keeps the loop going after a mismatch. An operation inserted in the
  // middle of a class moves all later ones, so the first name reported is where the order starts
  // to differ.
  for (std::size_t i = 0; i < slots.size(); ++i)
    EXPECT_EQ(slots[i].slot, first + static_cast<std::ptrdiff_t>(i)) << slots[i].name;
}

using FA = RTI::FederateAmbassador;
using AHVPS = RTI::AttributeHandleValuePairSet;
using PHVPS = RTI::ParameterHandleValuePairSet;

}  // namespace

// The 42 callbacks come first, in the order the RTI's callback kinds number them (timed overloads before the
// untimed ones), and the destructor after them.
TEST(SlotOrder13, FederateAmbassadorCallbacksThenDestructor) {
  using Reflect =
      void (FA::*)(RTI::ObjectHandle, AHVPS const&, RTI::FedTime const&, char const*, RTI::EventRetractionHandle);
  using ReflectUntimed = void (FA::*)(RTI::ObjectHandle, AHVPS const&, char const*);
  using Receive = void (FA::*)(RTI::InteractionClassHandle, PHVPS const&, RTI::FedTime const&, char const*,
                               RTI::EventRetractionHandle);
  using ReceiveUntimed = void (FA::*)(RTI::InteractionClassHandle, PHVPS const&, char const*);
  using Remove = void (FA::*)(RTI::ObjectHandle, RTI::FedTime const&, char const*, RTI::EventRetractionHandle);
  using RemoveUntimed = void (FA::*)(RTI::ObjectHandle, char const*);
  // The three overloaded callbacks need a cast, since the bare name does not say which overload is
  // meant. Each overload has its own slot: reflectAttributeValues with a time is expected in 18
  // and without one in 19, receiveInteraction in 20 and 21, removeObjectInstance in 22 and 23.
  std::vector<Slot> slots = {
      {"synchronizationPointRegistrationSucceeded", slotOf(&FA::synchronizationPointRegistrationSucceeded)},
      {"synchronizationPointRegistrationFailed", slotOf(&FA::synchronizationPointRegistrationFailed)},
      {"announceSynchronizationPoint", slotOf(&FA::announceSynchronizationPoint)},
      {"federationSynchronized", slotOf(&FA::federationSynchronized)},
      {"initiateFederateSave", slotOf(&FA::initiateFederateSave)},
      {"federationSaved", slotOf(&FA::federationSaved)},
      {"federationNotSaved", slotOf(&FA::federationNotSaved)},
      {"requestFederationRestoreSucceeded", slotOf(&FA::requestFederationRestoreSucceeded)},
      {"requestFederationRestoreFailed", slotOf(&FA::requestFederationRestoreFailed)},
      {"federationRestoreBegun", slotOf(&FA::federationRestoreBegun)},
      {"initiateFederateRestore", slotOf(&FA::initiateFederateRestore)},
      {"federationRestored", slotOf(&FA::federationRestored)},
      {"federationNotRestored", slotOf(&FA::federationNotRestored)},
      {"startRegistrationForObjectClass", slotOf(&FA::startRegistrationForObjectClass)},
      {"stopRegistrationForObjectClass", slotOf(&FA::stopRegistrationForObjectClass)},
      {"turnInteractionsOn", slotOf(&FA::turnInteractionsOn)},
      {"turnInteractionsOff", slotOf(&FA::turnInteractionsOff)},
      {"discoverObjectInstance", slotOf(&FA::discoverObjectInstance)},
      {"reflectAttributeValues (time)", slotOf(static_cast<Reflect>(&FA::reflectAttributeValues))},
      {"reflectAttributeValues", slotOf(static_cast<ReflectUntimed>(&FA::reflectAttributeValues))},
      {"receiveInteraction (time)", slotOf(static_cast<Receive>(&FA::receiveInteraction))},
      {"receiveInteraction", slotOf(static_cast<ReceiveUntimed>(&FA::receiveInteraction))},
      {"removeObjectInstance (time)", slotOf(static_cast<Remove>(&FA::removeObjectInstance))},
      {"removeObjectInstance", slotOf(static_cast<RemoveUntimed>(&FA::removeObjectInstance))},
      {"attributesInScope", slotOf(&FA::attributesInScope)},
      {"attributesOutOfScope", slotOf(&FA::attributesOutOfScope)},
      {"provideAttributeValueUpdate", slotOf(&FA::provideAttributeValueUpdate)},
      {"turnUpdatesOnForObjectInstance", slotOf(&FA::turnUpdatesOnForObjectInstance)},
      {"turnUpdatesOffForObjectInstance", slotOf(&FA::turnUpdatesOffForObjectInstance)},
      {"requestAttributeOwnershipAssumption", slotOf(&FA::requestAttributeOwnershipAssumption)},
      {"attributeOwnershipDivestitureNotification", slotOf(&FA::attributeOwnershipDivestitureNotification)},
      {"attributeOwnershipAcquisitionNotification", slotOf(&FA::attributeOwnershipAcquisitionNotification)},
      {"attributeOwnershipUnavailable", slotOf(&FA::attributeOwnershipUnavailable)},
      {"requestAttributeOwnershipRelease", slotOf(&FA::requestAttributeOwnershipRelease)},
      {"confirmAttributeOwnershipAcquisitionCancellation",
       slotOf(&FA::confirmAttributeOwnershipAcquisitionCancellation)},
      {"informAttributeOwnership", slotOf(&FA::informAttributeOwnership)},
      {"attributeIsNotOwned", slotOf(&FA::attributeIsNotOwned)},
      {"attributeOwnedByRTI", slotOf(&FA::attributeOwnedByRTI)},
      {"timeRegulationEnabled", slotOf(&FA::timeRegulationEnabled)},
      {"timeConstrainedEnabled", slotOf(&FA::timeConstrainedEnabled)},
      {"timeAdvanceGrant", slotOf(&FA::timeAdvanceGrant)},
      {"requestRetraction", slotOf(&FA::requestRetraction)},
  };
  // The order check looks just at the rows it is given, so a row dropped from the end of the list
  // would go unnoticed. The count catches that, and it stops the test before a list of the wrong
  // length is compared.
  ASSERT_EQ(slots.size(), 42u);
  // Starting at 0 also pins the destructor behind the callbacks: declared ahead of them, its two
  // entries would push synchronizationPointRegistrationSucceeded from slot 0 to slot 2 and each
  // row after it by the same amount.
  expectInOrder(slots, 0);
  // The do-nothing ambassador only overrides: it adds no slot in front of the callbacks.
  EXPECT_EQ(slotOf(&NullFederateAmbassador::requestRetraction), 41);
}

// The value-pair sets: the two destructor entries, then the fifteen operations in the same order for both.
TEST(SlotOrder13, ValuePairSets) {
  using AhvpsTransport = RTI::TransportType (AHVPS::*)(RTI::ULong) const;
  // The fifteen operations take slots 2 to 16, from size to next. The cast on getTransportType
  // picks the const form that takes an index, so that this form, and not another overload of the
  // name, is held to slot 7.
  expectInOrder({{"size", slotOf(&AHVPS::size)},
                 {"getHandle", slotOf(&AHVPS::getHandle)},
                 {"getValueLength", slotOf(&AHVPS::getValueLength)},
                 {"getValue", slotOf(&AHVPS::getValue)},
                 {"getValuePointer", slotOf(&AHVPS::getValuePointer)},
                 {"getTransportType", slotOf(static_cast<AhvpsTransport>(&AHVPS::getTransportType))},
                 {"getOrderType", slotOf(&AHVPS::getOrderType)},
                 {"getRegion", slotOf(&AHVPS::getRegion)},
                 {"add", slotOf(&AHVPS::add)},
                 {"remove", slotOf(&AHVPS::remove)},
                 {"moveFrom", slotOf(&AHVPS::moveFrom)},
                 {"empty", slotOf(&AHVPS::empty)},
                 {"start", slotOf(&AHVPS::start)},
                 {"valid", slotOf(&AHVPS::valid)},
                 {"next", slotOf(&AHVPS::next)}},
                2);
  // The expected slots are the same 2 to 16 as for the attribute set, with getRegion in 9 for
  // both, although the parameter set's getRegion takes no index. The two classes are declared
  // separately, so a change to one does not carry over to the other and each needs its own table.
  expectInOrder({{"size", slotOf(&PHVPS::size)},
                 {"getHandle", slotOf(&PHVPS::getHandle)},
                 {"getValueLength", slotOf(&PHVPS::getValueLength)},
                 {"getValue", slotOf(&PHVPS::getValue)},
                 {"getValuePointer", slotOf(&PHVPS::getValuePointer)},
                 {"getTransportType", slotOf(&PHVPS::getTransportType)},
                 {"getOrderType", slotOf(&PHVPS::getOrderType)},
                 {"getRegion", slotOf(&PHVPS::getRegion)},
                 {"add", slotOf(&PHVPS::add)},
                 {"remove", slotOf(&PHVPS::remove)},
                 {"moveFrom", slotOf(&PHVPS::moveFrom)},
                 {"empty", slotOf(&PHVPS::empty)},
                 {"start", slotOf(&PHVPS::start)},
                 {"valid", slotOf(&PHVPS::valid)},
                 {"next", slotOf(&PHVPS::next)}},
                2);
}

// The handle sets and the region. The federate handle set has its six operations first and the destructor
// last, where the RTI's own set has it.
TEST(SlotOrder13, HandleSetsAndRegion) {
  using AHS = RTI::AttributeHandleSet;
  using FHS = RTI::FederateHandleSet;
  using R = RTI::Region;
  // Seven operations in slots 2 to 8. isEmpty stands between empty and isMember, which puts
  // isMember in slot 8; the federate set checked next has no such row.
  expectInOrder({{"size", slotOf(&AHS::size)},
                 {"getHandle", slotOf(&AHS::getHandle)},
                 {"add", slotOf(&AHS::add)},
                 {"remove", slotOf(&AHS::remove)},
                 {"empty", slotOf(&AHS::empty)},
                 {"isEmpty", slotOf(&AHS::isEmpty)},
                 {"isMember", slotOf(&AHS::isMember)}},
                2);
  // Counting starts at 0 because no destructor entries precede the operations, so isMember is
  // expected in slot 5. Moving the destructor to the front of this class would shift all six by
  // two.
  expectInOrder({{"size", slotOf(&FHS::size)},
                 {"getHandle", slotOf(&FHS::getHandle)},
                 {"add", slotOf(&FHS::add)},
                 {"remove", slotOf(&FHS::remove)},
                 {"empty", slotOf(&FHS::empty)},
                 {"isMember", slotOf(&FHS::isMember)}},
                0);
  // The bounds are read in slots 2 and 3 and set in 4 and 5. The two notification limits close the
  // table in slots 8 and 9, so a new operation put ahead of them would move both.
  expectInOrder({{"getRangeLowerBound", slotOf(&R::getRangeLowerBound)},
                 {"getRangeUpperBound", slotOf(&R::getRangeUpperBound)},
                 {"setRangeLowerBound", slotOf(&R::setRangeLowerBound)},
                 {"setRangeUpperBound", slotOf(&R::setRangeUpperBound)},
                 {"getSpaceHandle", slotOf(&R::getSpaceHandle)},
                 {"getNumberOfExtents", slotOf(&R::getNumberOfExtents)},
                 {"getRangeLowerBoundNotificationLimit", slotOf(&R::getRangeLowerBoundNotificationLimit)},
                 {"getRangeUpperBoundNotificationLimit", slotOf(&R::getRangeUpperBoundNotificationLimit)}},
                2);
}

// The exception base and the time: the destructor entries first.
TEST(SlotOrder13, ExceptionAndTime) {
  using E = RTI::Exception;
  using T = RTI::FedTime;
  // An exception thrown on one side of the library boundary may be cloned or rethrown on the other
  // through the base class, so cloneSelf has to stay in slot 2 and throwSelf in slot 3.
  expectInOrder({{"cloneSelf", slotOf(&E::cloneSelf)}, {"throwSelf", slotOf(&E::throwSelf)}}, 2);
  // An override takes over the slot of the function it overrides. A concrete exception must
  // therefore show the same 2 and 3 as the base, or a call through a base reference would not
  // reach it.
  expectInOrder(
      {{"cloneSelf", slotOf(&RTI::RegionNotKnown::cloneSelf)}, {"throwSelf", slotOf(&RTI::RegionNotKnown::throwSelf)}},
      2);
  using Assign = T& (T::*)(T const&);
  // Seventeen functions in slots 2 to 18. The LRC calls the federate's time class through this
  // base, so a swap of two neighbours with like signatures, such as operator<= in 9 and operator<
  // in 10, would still link and run but compare times wrongly. The cast names the operator= that
  // takes a FedTime and returns a reference to one.
  expectInOrder({{"setZero", slotOf(&T::setZero)},
                 {"isZero", slotOf(&T::isZero)},
                 {"setEpsilon", slotOf(&T::setEpsilon)},
                 {"setPositiveInfinity", slotOf(&T::setPositiveInfinity)},
                 {"isPositiveInfinity", slotOf(&T::isPositiveInfinity)},
                 {"operator+=", slotOf(&T::operator+=)},
                 {"operator-=", slotOf(&T::operator-=)},
                 {"operator<=", slotOf(&T::operator<=)},
                 {"operator<", slotOf(&T::operator<)},
                 {"operator>=", slotOf(&T::operator>=)},
                 {"operator>", slotOf(&T::operator>)},
                 {"operator==", slotOf(&T::operator==)},
                 {"operator=", slotOf(static_cast<Assign>(&T::operator=))},
                 {"encodedLength", slotOf(&T::encodedLength)},
                 {"encode", slotOf(&T::encode)},
                 {"getPrintableLength", slotOf(&T::getPrintableLength)},
                 {"getPrintableString", slotOf(&T::getPrintableString)}},
                2);
}

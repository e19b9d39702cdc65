#pragma once

// Makes the MOM interaction object of a received interaction from its class handle. A MIM class maps with
// every class below it in the FOM, so an extension of a MIM class yields the MIM class's object.

#include <QOR/qzutil/qzHashlist.h>

#include <cstdint>

class DtFomClassMgr;
class DtInteractionClassInfo;
class DtMomInteraction;

class DtMomInteractionFactory {
 public:
  using Creator = DtMomInteraction* (*)();

  explicit DtMomInteractionFactory(DtFomClassMgr* fom);
  DtMomInteractionFactory(DtMomInteractionFactory const&) = delete;
  DtMomInteractionFactory& operator=(DtMomInteractionFactory const&) = delete;
  virtual ~DtMomInteractionFactory();

  // A new object, the caller's; null for a handle nothing is mapped to.
  virtual DtMomInteraction* create(unsigned long classHandle) const;
  // The MIM classes of the last populateMom() that the FOM lacked.
  virtual std::uint32_t badMappingCount() const { return myBadMappingCount; }
  // The MIM classes of the last populateMom() that the FOM had.
  std::uint32_t mappedCount() const { return myMappedCount; }
  // Maps every request, adjust and service class of the MIM, counting those the FOM lacks; the constructor
  // runs it.
  virtual void populateMom();
  // False, with a line on the verbose stream, when the FOM lacks the class. A mapped class's interactions
  // go to every destination whatever the subscriptions.
  virtual bool map(char const* className, Creator creator);
  // The class and, recursively, its subclasses; nothing for a null record.
  virtual void map(DtInteractionClassInfo* cls, Creator creator);
  virtual void map(unsigned long classHandle, Creator creator);

 private:
  QORRti::DtHashlist creators;
  DtFomClassMgr* myFom;
  std::uint32_t myBadMappingCount = 0;
  std::uint32_t myMappedCount = 0;
};

#pragma once

// The object model of a federate with implicit DDM (1516-2000): the three position dimensions join the global
// space, and every interaction class and every attribute gets them as available dimensions.

#include <RTI/Typedefs.h>

#include <set>

#include "fomClassMgr.h"

class DtImplicitDdmFomClassMgr : public DtFomClassMgr {
 public:
  static char const* const theImplicitDdmDimensions[3];
  static constexpr unsigned int theNumImplicitSpaceDimensions = 3;

  DtImplicitDdmFomClassMgr();
  explicit DtImplicitDdmFomClassMgr(DtRIDParameters* params);
  DtImplicitDdmFomClassMgr(DtImplicitDdmFomClassMgr const& other);
  ~DtImplicitDdmFomClassMgr() override;

  static DtFomClassMgr* create(DtRIDParameters* params);

  using DtFomClassMgr::addAttribute;
  using DtFomClassMgr::addInterClass;
  bool addInterClass(char const* name, char const* parent, QORRti::DtTransportType transport,
                     QORRti::DtOrderType order, char const* space) override;
  bool addAttribute(char const* objectClass, char const* name, QORRti::DtTransportType transport,
                    QORRti::DtOrderType order, QORRti::DtSharingType_enum sharing,
                    QORRti::DtFomUpdateType_enum updateType, QORRti::DtString const& updateCondition,
                    QORRti::DtOwnershipType_enum ownership, QORRti::DtString const& semantics,
                    char const* space) override;
  DtFomClassMgr* clone() const override;

  virtual unsigned int numImplicitSpaceDimensions() const { return theNumImplicitSpaceDimensions; }
  virtual char const* const* implicitSpaceDimensions() const { return theImplicitDdmDimensions; }
  // The three dimension handles of the global space, looked up once; RTIinternalError when one is missing.
  virtual bool getDimensionHandleSet(rti1516::DimensionHandleSet& out);

 private:
  void addImplicitDimensions();
  std::set<unsigned long> myImplicitDimHandles;
};

/*
 * Declares an object model that replaces whatever space a caller names with its own, by overriding
 * the base class's add methods. The LRC gets instances through the static creator or through
 * clone, and other code can ask for the space's name and dimensions through the virtual getters.
 */
#pragma once

// The object model of an HLA 1.3 federate with implicit DDM: the routing space "ImplicitDdmSpace" with the three
// position dimensions, to which every interaction class and every attribute is bound, whatever space the FED
// file names.

#include <QOR/qzutil/qzString.h>

#include "fomClassMgr.h"

class DtImplicitDdmFomClassMgr : public DtFomClassMgr {
 public:
  // The order is X, Y, Z, and the count below must stay equal to the array's length, since callers
  // get the array as a bare pointer.
  static char const* const theImplicitDdmDimensions[3];
  static constexpr unsigned int theNumImplicitSpaceDimensions = 3;
  static QORRti::DtString const theImplicitDdmSpaceName;

  DtImplicitDdmFomClassMgr();
  explicit DtImplicitDdmFomClassMgr(DtRIDParameters* params);
  DtImplicitDdmFomClassMgr(DtImplicitDdmFomClassMgr const& other);
  ~DtImplicitDdmFomClassMgr() override;

  static DtFomClassMgr* create(DtRIDParameters* params);

  using DtFomClassMgr::addAttribute;
  using DtFomClassMgr::addInterClass;
  // The space parameter is there to match the base signature; its value has no effect.
  bool addInterClass(char const* name, char const* parent, QORRti::DtTransportType transport,
                     QORRti::DtOrderType order, char const* space) override;
  bool addAttribute(char const* objectClass, char const* name, QORRti::DtTransportType transport,
                    QORRti::DtOrderType order, QORRti::DtSharingType_enum sharing,
                    QORRti::DtFomUpdateType_enum updateType, QORRti::DtString const& updateCondition,
                    QORRti::DtOwnershipType_enum ownership, QORRti::DtString const& semantics,
                    char const* space) override;
  bool addAttribute(char const* objectClass, char const* name, QORRti::DtTransportType transport,
                    QORRti::DtOrderType order, char const* space) override;
  DtFomClassMgr* clone() const override;

  // Returns a copy, while implicitSpaceDimensions hands out a pointer to static storage that
  // callers must not free.
  virtual QORRti::DtString implicitSpaceName() const { return theImplicitDdmSpaceName; }
  virtual unsigned int numImplicitSpaceDimensions() const { return theNumImplicitSpaceDimensions; }
  virtual char const* const* implicitSpaceDimensions() const { return theImplicitDdmDimensions; }

 private:
  void addImplicitSpace();
};

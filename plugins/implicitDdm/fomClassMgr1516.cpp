/*
 * Adds three position dimensions to the global space while the model is built, and attaches them
 * to each interaction class and attribute as it is added. There is no named routing space here, so
 * every attachment is a separate call per dimension after the class or attribute itself exists.
 * The dimension handles are looked up later, on request, and kept as a set that copies of the
 * model take along.
 */
#include "fomClassMgr1516.h"

#include <QOR/qzutil/qzPrint.h>
#include <RTI/Exception.h>

#include <cstdint>
#include <limits>

#include "DtToWString.h"
#include "handleHelper.h"

char const* const DtImplicitDdmFomClassMgr::theImplicitDdmDimensions[3] = {"HLA_X", "HLA_Y", "HLA_Z"};

DtImplicitDdmFomClassMgr::DtImplicitDdmFomClassMgr() : DtFomClassMgr() { addImplicitDimensions(); }

DtImplicitDdmFomClassMgr::DtImplicitDdmFomClassMgr(DtRIDParameters* params) : DtFomClassMgr(params) {
  addImplicitDimensions();
}

// The copy takes over handles already found, which relies on the copied base model numbering its
// dimensions alike; the dimensions themselves are not added again.
DtImplicitDdmFomClassMgr::DtImplicitDdmFomClassMgr(DtImplicitDdmFomClassMgr const& other)
    : DtFomClassMgr(other), myImplicitDimHandles(other.myImplicitDimHandles) {}

DtImplicitDdmFomClassMgr::~DtImplicitDdmFomClassMgr() = default;

DtFomClassMgr* DtImplicitDdmFomClassMgr::create(DtRIDParameters* params) {
  return new DtImplicitDdmFomClassMgr(params);
}

DtFomClassMgr* DtImplicitDdmFomClassMgr::clone() const { return new DtImplicitDdmFomClassMgr(*this); }

void DtImplicitDdmFomClassMgr::addImplicitDimensions() {
  // The bounds that region messages carry are 32-bit: a larger bound would reach the other federates cut to its
  // low 32 bits, and their overlap with it would be wrong.
  std::uint64_t const top = std::numeric_limits<std::uint32_t>::max();
  // Each dimension runs from 0 to 4294967295, the largest value that 32 bits hold.
  for (char const* name : theImplicitDdmDimensions)
    DtFomClassMgr::addDimension(name, static_cast<unsigned long>(top), 0, static_cast<unsigned long>(top), true,
                                QORRti::DtString());
}

bool DtImplicitDdmFomClassMgr::addInterClass(char const* name, char const* parent, QORRti::DtTransportType transport,
                                             QORRti::DtOrderType order, char const*) {
  // The class is added first, since its dimensions are attached by its name; the caller's space is
  // replaced by null.
  bool result = DtFomClassMgr::addInterClass(name, parent, transport, order, nullptr);
  // The call stands left of && so that it runs even after a failure: if HLA_X fails, HLA_Y and
  // HLA_Z are still attached and the result stays false.
  for (char const* dimension : theImplicitDdmDimensions) result = addInteractionDimension(name, dimension) && result;
  return result;
}

bool DtImplicitDdmFomClassMgr::addAttribute(char const* objectClass, char const* name,
                                            QORRti::DtTransportType transport, QORRti::DtOrderType order,
                                            QORRti::DtSharingType_enum sharing,
                                            QORRti::DtFomUpdateType_enum updateType,
                                            QORRti::DtString const& updateCondition,
                                            QORRti::DtOwnershipType_enum ownership,
                                            QORRti::DtString const& semantics, char const* space) {
  // Unlike for interactions, the caller's space is passed on to the base class; the implicit
  // dimensions come on top of it.
  bool result = DtFomClassMgr::addAttribute(objectClass, name, transport, order, sharing, updateType,
                                            updateCondition, ownership, semantics, space);
  for (char const* dimension : theImplicitDdmDimensions)
    result = addAttributeDimension(objectClass, name, dimension) && result;
  return result;
}

bool DtImplicitDdmFomClassMgr::getDimensionHandleSet(rti1516::DimensionHandleSet& out) {
  if (myImplicitDimHandles.empty()) {
    for (char const* name : theImplicitDdmDimensions) {
      try {
        myImplicitDimHandles.insert(dimHandle(name, 1, true));
      } catch (rti1516::NameNotFound const& e) {
        QORRti::DtWarn << "DtImplicitDdmFomMgr:: " << " Caught exception in dimHandle: Dimension Name Not Found\n"
                       << name << "\n";
        // The API caller sees an internal error in place of the name error, after the warning has
        // told which dimension was missing.
        throw rti1516::RTIinternalError(e.what());
      }
    }
  }
  rti1516::fillDimensionHandleSet(myImplicitDimHandles, out);
  return true;
}

// Declaration, region and object registration messages: the logic the table rows cannot say.

#include <algorithm>
#include <cstring>

#include "rtiMsgs.h"

using QORRti::DtString;

namespace {
// Rounds up to a multiple of 4 by adding 3 and clearing the two low bits: 9 becomes 12, and 8
// stays 8.
unsigned long padTo4(unsigned long n) { return (n + 3) & ~3ul; }
}  // namespace

void DtAssocPubRegMsg::setObjName(char const* name) {
  // A null or empty name shrinks the area to zero bytes instead of storing an empty string.
  if (!name || !*name)
    resizeArea(a_objName, 0);
  else
    setObjNameArea(DtString(name));
}

bool DtAssocPubRegMsg::wellFormed(DtString& why) const { return DtRtiTableMsg::wellFormed(why); }

void DtQueryTransportMsg::printData(DtLogicalTimeFactory*) const {
  // An unknown kind prints an empty name beside its number.
  unsigned long kind = queryTransportMsgKind();
  char const* name = kind == DtAttributeQuery     ? "DtAttributeQuery"
                     : kind == DtInteractionQuery ? "DtInteractionQuery"
                                                  : "";
  QORRti::DtPrintAttribute(QORRti::DtVerbose, "QueryTransportMsgKind:", name, static_cast<int>(kind));
  DtMsgPrintAttribute("ObjectHandle:", objHandle());
  DtMsgPrintAttribute("ClassHandle:", classHandle());
  DtMsgPrintAttribute("RecipientFed:", recipientFederate());
  DtMsgPrintAttribute("Handle:", handle());
}

void DtNotifyRegMsg::setExtents(std::vector<DtMsgExtent> const& extents) {
  // The first extent decides the number of dimensions for all of them; fillNetRep pads or cuts the
  // others to match.
  unsigned long d = extents.empty() ? 0 : extents.front().size();
  DtMsgCheckFits("number of extents", extents.size(), 0xFFFF);
  DtMsgCheckFits("number of dimensions", d, 0xFFFF);
  unsigned long offset = areaOffset(a_netExtents);
  unsigned long old = areaSize(a_netExtents);
  // Each bound takes 12 bytes, so 2 extents of 3 dimensions need 72.
  unsigned long size = 12 * d * extents.size();
  resizeRange(offset, old, size);
  setNumberExtents(extents.size());
  // Must be set before fillNetRep runs, which reads the number of dimensions back from the
  // message.
  setNumberDimensions(d);
  fillNetRep(extents.data(), reinterpret_cast<DtNetExtent*>(netExtents()), extents.size());
}

void DtNotifyRegMsg::extents(std::vector<DtMsgExtent>& out) const {
  char const* p = netExtents();
  if (!p) return;
  std::vector<DtMsgExtent> decoded(numberExtents());
  fillFromNetRep(reinterpret_cast<DtNetExtent const*>(p), decoded.data(), decoded.size());
  // Decoded extents are appended, so whatever the caller already had in the vector stays.
  out.insert(out.end(), decoded.begin(), decoded.end());
}

void DtNotifyRegMsg::fillNetRep(DtMsgExtent const* extents, DtNetExtent* where, unsigned long n) const {
  unsigned long const d = numberDimensions();
  for (unsigned long i = 0; i < n; ++i) {
    DtMsgExtent extent = extents[i];
    // Works on a copy, so the caller's extents keep their order and size. Resizing makes each
    // extent write exactly d bounds, which keeps the next one at its proper place. Padding happens
    // before the sort: with d = 3, dimensions 5 and 2 become 0, 2, 5.
    extent.resize(d, DtMsgExtentBound{0, 0, 0});
    std::sort(extent.begin(), extent.end(),
              [](DtMsgExtentBound const& a, DtMsgExtentBound const& b) { return a.dimension < b.dimension; });
    for (DtMsgExtentBound const& b : extent) {
      where->dimension = static_cast<unsigned int>(b.dimension);
      where->lower = static_cast<unsigned int>(b.lower);
      where->upper = static_cast<unsigned int>(b.upper);
      ++where;
    }
  }
}

void DtNotifyRegMsg::fillFromNetRep(DtNetExtent const* where, DtMsgExtent* extents, unsigned long n) const {
  unsigned long const d = numberDimensions();
  for (unsigned long i = 0; i < n; ++i) {
    extents[i].clear();
    // The read position runs on across extents, so the area must hold n * d bounds.
    for (unsigned long k = 0; k < d; ++k, ++where) extents[i].push_back({where->dimension, where->lower, where->upper});
  }
}

// Each call fills the next 4-byte slot, so the number of regions has to be set before regions are
// added. With a count of 2, the third call writes nothing and returns false.
#define DT_DEFINE_ADD_REGION(Name)                                               \
  bool Dt##Name##Msg::addRegion(unsigned long region) {                          \
    if (myNextRegionSlot >= numberRegions()) return false;                       \
    char* p = netRegions() + 4 * myNextRegionSlot++;                             \
    *reinterpret_cast<QORRti::DtNetU32*>(p) = static_cast<unsigned int>(region); \
    return true;                                                                 \
  }
DT_DEFINE_ADD_REGION(ObjRegSet)
DT_DEFINE_ADD_REGION(InterRegSet)

void DtRegionRealizationMsg::setDimensionHandles(std::set<unsigned long> const& dimensions) {
  std::vector<unsigned int> list;
  // The set yields its handles in ascending order without duplicates, and the list keeps that
  // order.
  for (unsigned long d : dimensions) list.push_back(static_cast<unsigned int>(d));
  setDimensionHandleList(list);
}

std::set<unsigned long> DtRegionRealizationMsg::dimensionHandles() const {
  std::vector<unsigned int> list;
  dimensionHandleList(list);
  return std::set<unsigned long>(list.begin(), list.end());
}

void DtRegObjMsg::setObjName(char const* name) {
  if (!name || !*name)
    resizeArea(a_objName, 0);
  else
    setObjNameArea(DtString(name));
}

void DtMultiRegObjMsg::insertObject(unsigned long handle, char const* name) {
  // The size counts the terminating zero, so the one-byte size field allows names of up to 254
  // characters. A missing name has size 0 and no terminator.
  unsigned long nameSize = name && *name ? std::strlen(name) + 1 : 0;
  DtMsgCheckFits("object name size", nameSize, 0xFF);
  // An entry is a 4-byte handle, the size byte and the name, padded so that the next handle starts
  // on a multiple of 4 from this one. The name "ABC" has size 4, and 5 + 4 = 9 is padded to 12.
  unsigned long entry = padTo4(5 + nameSize);
  int at = length();
  insertBytes(at, static_cast<int>(entry));
  char* p = bytes() + at;
  *reinterpret_cast<QORRti::DtNetU32*>(p) = static_cast<unsigned int>(handle);
  p[4] = static_cast<char>(nameSize);
  if (nameSize) std::memcpy(p + 5, name, nameSize);
  setObjectCount(objectCount() + 1);
}

void DtMultiRegObjMsg::objects(std::vector<DtMsgRegisteredObject>& out) const {
  unsigned long pos = areaOffset(a_objectPointer), n = static_cast<unsigned long>(length());
  // Five bytes must remain before the handle and the size byte are read. This also keeps n - pos
  // below from wrapping around.
  for (unsigned long i = 0; i < objectCount() && pos + 5 <= n; ++i) {
    char const* p = bytes() + pos;
    // Read as unsigned, since a size above 127 could otherwise turn negative.
    unsigned long nameSize = static_cast<unsigned char>(p[4]);
    unsigned long entry = padTo4(5 + nameSize);
    // A cut-off entry ends the decoding, and the objects read before it are kept.
    if (entry > n - pos) break;
    DtMsgRegisteredObject object{*reinterpret_cast<QORRti::DtNetU32 const*>(p), DtString()};
    // A size of 1 is just the terminator, so the name stays empty. The search for the terminator
    // is bounded by the size, so a name without one does not read into the next entry.
    if (nameSize > 1) object.name = DtString(p + 5, static_cast<int>(strnlen(p + 5, nameSize)));
    out.push_back(object);
    pos += entry;
  }
}

bool DtMultiRegObjMsg::wellFormed(DtString& why) const {
  if (!DtRtiTableMsg::wellFormed(why)) return false;
  unsigned long pos = areaOffset(a_objectPointer), n = static_cast<unsigned long>(length());
  for (unsigned long i = 0; i < objectCount(); ++i) {
    // The first test must come first, as it guards both the read of the size byte and the
    // subtraction. With 10 bytes left and a name size of 4, the padded entry needs 12 and the
    // message is refused.
    if (pos + 5 > n || padTo4(5 + static_cast<unsigned char>(bytes()[pos + 4])) > n - pos) {
      why = "object entry runs past the end of the message";
      return false;
    }
    pos += padTo4(5 + static_cast<unsigned char>(bytes()[pos + 4]));
  }
  return true;
}

void DtDiscObjMsg::setObjHandles(std::set<unsigned long> const& handles) {
  std::vector<unsigned int> list;
  for (unsigned long h : handles) {
    // Checked before the cast, which would silently drop the upper bits of a larger handle.
    DtMsgCheckFits("object handle", h, 0xFFFFFFFFul);
    list.push_back(static_cast<unsigned int>(h));
  }
  setObjHandleList(list);
}

void DtRequestMsg::printData(DtLogicalTimeFactory*) const {
  unsigned long type = requestType();
  if (type == DtRequestByClass) {
    DtMsgPrintAttribute("RequestKind", "DtRequestByClass");
    DtMsgPrintAttribute("Class", idField());
    QORRti::DtVerbose("%-20s %lu\n", "RegionSet:", regionSet());
  } else {
    // Any type other than the class and automatic requests is printed as DtRequestById.
    DtMsgPrintAttribute("RequestKind", type == DtAutoRequestById ? "DtAutoRequestById" : "DtRequestById");
    DtMsgPrintAttribute("Id", idField());
  }
  printAttrHandles(f_attrHandles);
}

#pragma once

#include "lrcGeneration.h"

#include <QOR/qzutil/qzInetAddr.h>

#include <memory>
#include <vector>

#include "rtiMsg.h"

// How a message's bytes are laid out, as the message table (rtiMsgTable.h) describes it: fixed fields at
// fixed offsets, then variable areas one after another, each sized by fields of the fixed part.

// AttrSet: the 44-byte attribute handle set block (u32 count, ten u32 mask words; handles 0 to 319).
enum class DtMsgWire : unsigned char { U8, U16, U32, U64, I32, Name64, Addr, AttrSet };

struct DtMsgField {
  char const* name;
  DtMsgWire wire;
  unsigned short offset;
  unsigned short offset2;  // Addr: the family field
  char const* label;       // null: not printed by the generic printer
  bool flag = false;       // a BOOL row: printed as TRUE or FALSE
};

enum class DtMsgAreaRule : unsigned char {
  Str,    // counted string: size field = length + 1, NUL included
  Names,  // NUL-terminated names back to back: count field and total-size field
  U32s,   // count field x 4 bytes
  Items,  // count field x element size
  Bytes,  // opaque bytes, size field; the area is the size rounded up to the element (alignment), if any
  Label,  // a label's characters without their NUL: size field = length + 1, area = size - 1
  Grid,   // count field x second count field (sizeField) x element size
  Fixed,  // a fixed number of bytes
  Pad,    // zero bytes up to the next multiple of the element size
  Rest    // everything up to the end of the message
};

struct DtMsgArea {
  char const* name;
  DtMsgAreaRule rule;
  signed char sizeField;   // Str, Names (total), Bytes
  signed char countField;  // Names, U32s, Items
  unsigned short element;  // Items: element size; Fixed: bytes; Pad: alignment
  char const* label;
  bool debugOnly = false;  // printed at the debug notify level only
  unsigned char sizeBits = 0;  // Bytes: the area's length is read from this many low bits of the size field (0: all)
};

struct DtMsgLayout {
  char const* className;
  int minSize;
  int areasAt;  // offset of the first variable area
  DtMsgField const* fields;
  int numFields;
  DtMsgArea const* areas;
  int numAreas;
};

// A message whose layout is a table row. Every accessor reads only inside the message: a field or area
// beyond the received bytes reads as zero or empty.
class DtRtiTableMsg : public DtRtiMsg {
 public:
  virtual DtMsgLayout const& layout() const = 0;
  virtual int minSize() const { return layout().minSize; }
  // Set-up after a new message got its bytes; a class with defaults to write hides it.
  void initExtra() {}
  // Set-up after a received image was taken; a class that rewrites received fields hides it.
  void initReceived() {}

  bool wellFormed(QORRti::DtString& why) const override;
  void printData(DtLogicalTimeFactory* factory) const override;

  unsigned long fieldValue(int field) const;
  void setFieldValue(int field, unsigned long value);
  long signedFieldValue(int field) const;
  QORRti::DtString fixedName(int field) const;
  void setFixedName(int field, QORRti::DtString const& name);
  QORRti::DtInetAddr addressField(int field) const;
  void setAddressField(int field, QORRti::DtInetAddr const& addr);

  // Offset and size of an area, in 64 bits so that no sum of received sizes wraps.
  unsigned long areaOffset(int area) const;
  unsigned long areaSize(int area) const;
  unsigned long areaSize(int area, unsigned long offset) const;
  // Null when the area does not lie inside the message.
  char* areaPtr(int area) const;
  QORRti::DtString areaString(int area) const;
  void setAreaString(int area, QORRti::DtString const& text);
  void areaNames(int area, std::vector<QORRti::DtString>& names) const;
  void setAreaNames(int area, std::vector<QORRti::DtString> const& names);
  void areaU32s(int area, std::vector<unsigned int>& values) const;
  void setAreaU32s(int area, std::vector<unsigned int> const& values);
  void setAreaBytes(int area, void const* data, unsigned long size);
  // Grows or shrinks the area at its end and stores the new size or count in its field.
  void resizeArea(int area, unsigned long newSize);
  void resizeItems(int area, unsigned long newCount);

  // Largest value a field can hold.
  unsigned long fieldMax(int field) const;
  // A Bytes area's byte count: its size field, or the field's low bits where the area reads only those.
  unsigned long areaBytes(int area) const;
  // Largest byte count an area can describe.
  unsigned long areaBytesMax(int area) const;

  // The 44-byte attribute handle set block: members in ascending order; handles of 320 and above are refused.
  void attrHandlesField(int field, std::vector<unsigned long>& handles) const;
  void setAttrHandlesField(int field, std::vector<unsigned long> const& handles);
  // An encoded time or interval in a Bytes area (its size field the encoded length; the area padded).
  // initialWhenAbsent: a field of size 0 reads as the factory's initial time instead of none.
  QORApi::LogicalTime const* areaTime(int area, DtLogicalTimeFactory* factory, bool initialWhenAbsent = false) const;
  void setAreaTime(int area, QORApi::LogicalTime const& time);
  QORApi::LogicalTimeInterval const* areaInterval(int area, DtLogicalTimeFactory* factory) const;
  void setAreaInterval(int area, QORApi::LogicalTimeInterval const& interval);
  // A tag in a Bytes area; the shared empty tag when its size is 0.
  QORApi::VariableLengthData const& areaTag(int area) const;
  void setAreaTag(int area, QORApi::VariableLengthData const& tag);
  // A label area (characters without NUL): the text, or the empty string.
  QORRti::DtString areaLabel(int area) const;
  void setAreaLabel(int area, char const* label);
  // A label area (either rule) as NUL-terminated text kept in copy, made when copy is empty: at most size - 1
  // characters, ending early at a NUL. A label size of 0 gives the empty string where emptyWhenAbsent, else null.
  char const* areaLabelCopy(int area, std::unique_ptr<char[]>& copy, bool emptyWhenAbsent) const;

 protected:
  char const* at(unsigned long offset, unsigned long count) const;
  // Trace lines: an area's bytes as a hex dump (a tag: its text under HLA 1.3), and the attribute handle set.
  void printBytesArea(char const* label, int area, bool isTag) const;
  void printAttrHandles(int field) const;
  // Rewrites an area's bytes to the given size (rounded as its rule says) and stores the size.
  void replaceArea(int area, void const* data, unsigned long size, unsigned long stored);

  mutable std::unique_ptr<QORApi::VariableLengthData> myTagCache;
  // Decoded times by area: a message carries one or two, kept in the message itself rather than in a vector that
  // every received time message would allocate; more go to myMoreTimes.
  struct CachedTime {
    int area = -1;
    std::unique_ptr<QORApi::LogicalTime> time;
    std::unique_ptr<QORApi::LogicalTimeInterval> interval;
  };
  mutable CachedTime myTimeCache[2];
  mutable std::vector<CachedTime> myMoreTimes;
  CachedTime& cachedTime(int area) const;
};

template <class Set>
std::vector<unsigned long> DtMsgHandles(Set const& set) {
  std::vector<unsigned long> handles;
  for (unsigned int i = 0; i < set.size(); ++i) handles.push_back(set.getHandle(i));
  return handles;
}
inline std::vector<unsigned long> DtMsgHandles(std::vector<unsigned long> const& handles) { return handles; }

// Refuses a value too wide for its wire field before anything is written.
void DtMsgCheckFits(char const* what, unsigned long value, unsigned long max);

// Bytes a text takes in its area, its closing NUL included.
inline unsigned long DtMsgTextBytes(QORRti::DtString const& text) { return static_cast<unsigned long>(text.length()) + 1; }
// Bytes a list of names takes in its area, each with its closing NUL.
inline unsigned long DtMsgNamesBytes(std::vector<QORRti::DtString> const& names) {
  unsigned long total = 0;
  for (QORRti::DtString const& name : names) total += DtMsgTextBytes(name);
  return total;
}

#pragma once

#include "lrcGeneration.h"

// The engine's set of attribute handles of one object class: a fixed 320-bit membership mask with a count,
// carried in protocol messages and save packets in a 44-byte form.

#include <QOR/qzutil/qzPrintUtil.h>
#include <RTI/Handle.h>

#include <cstdint>
#include <ostream>
#include <set>

class DtObjectClassInfo;
class DtSavePacketReader;
class DtSavePacketWriter;

// Number of one bits of each nibble value.
extern std::int32_t const LookUpTable[16];

unsigned int CountBits(unsigned int word);
bool wordsAreEqual(std::uint32_t const* a, std::uint32_t const* b);
// Clears the ten words, then raises the bit of each handle; an invalid or out-of-range handle throws
// QORApi::RTIinternalError "Invalid handle.".
void setWords(std::uint32_t* words, std::set<QORApi::AttributeHandle> const& handles);

inline std::uint32_t DtAttributeBitMask(unsigned long handle) { return 1u << (handle & 31); }
// Handles beyond the mask are never members and never touch storage beyond the ten words.
inline std::uint32_t DtAttributeBitValue(std::uint32_t const* words, unsigned long handle) {
  return handle < 320 ? (words[handle / 32] & DtAttributeBitMask(handle)) : 0;
}
inline void DtRaiseAttributeBit(std::uint32_t* words, unsigned long handle) {
  if (handle < 320) words[handle / 32] |= DtAttributeBitMask(handle);
}
inline void DtLowerAttributeBit(std::uint32_t* words, unsigned long handle) {
  if (handle < 320) words[handle / 32] &= ~DtAttributeBitMask(handle);
}

namespace QORRti {
template <class T>
void DtPrintAttribute(std::ostream& out, DtString const& label, T value) {
  DtPrintAndIndent(out, label, 20);
  out << value << "\n";
}
}  // namespace QORRti

// Final, so that the calls of the engine's own code bind directly and the small queries are inline (issue 110).
class DtAttributeHandleSet final {
 public:
  static constexpr unsigned int theNumWords = 10;
  static constexpr unsigned int theCapacity = 320;
  static constexpr unsigned int theEncodedLength = 44;

  explicit DtAttributeHandleSet(unsigned long size = 0);
  DtAttributeHandleSet(std::set<QORApi::AttributeHandle> const& handles, unsigned long size = 0);
  DtAttributeHandleSet(DtAttributeHandleSet const& other);
  DtAttributeHandleSet& operator=(DtAttributeHandleSet const& other);
  virtual ~DtAttributeHandleSet();

  virtual unsigned long size() const { return myCount; }
  // The n-th member in ascending order, counting from 0; 0 when there is none.
  virtual unsigned long getHandle(unsigned long n) const;
  virtual void add(unsigned long handle);
  virtual void remove(unsigned long handle);
  virtual void empty();
  virtual bool isEmpty() const { return size() == 0; }
  virtual bool isEmptySet() const { return size() == 0; }
  virtual bool isMember(unsigned long handle) const { return DtAttributeBitValue(myMask, handle) != 0; }
  virtual DtAttributeHandleSet setUnion(DtAttributeHandleSet const& other) const;
  virtual DtAttributeHandleSet setIntersection(DtAttributeHandleSet const& other) const;
  // This set minus the other.
  virtual DtAttributeHandleSet removeSetIntersection(DtAttributeHandleSet const& other) const;
  virtual unsigned long encodedLength() const;
  // Writes the 44-byte wire form into a buffer of at least that size.
  virtual void encode(char* buffer) const;
  virtual void print() const;
  virtual void print(DtObjectClassInfo const* objectClass) const;
  virtual void fillHandleSet(std::set<QORApi::AttributeHandle>& handles) const;
  virtual std::uint64_t classHandle() const;
  virtual void setClassHandle(std::uint64_t handle);
  virtual bool active() const;
  virtual void setActive(bool value);

  // A new set owned by the caller from 44 bytes the caller guarantees; its count is that of the mask's bits.
  static DtAttributeHandleSet* decode(char const* buffer);
  // The same from a buffer of the given length; null when fewer than 44 bytes are there.
  static DtAttributeHandleSet* decode(char const* buffer, unsigned long length);

  std::uint32_t const* words() const { return myMask; }
  // A handle beyond the capacity was given to the constructor: no class defines it, and the class
  // record's definition check refuses the set (the mask cannot hold it).
  bool hasOutOfRangeHandle() const { return myOutOfRange; }
  bool operator==(DtAttributeHandleSet const& other) const;
  bool operator!=(DtAttributeHandleSet const& other) const { return !(*this == other); }

 private:
  template <class Combine>
  DtAttributeHandleSet combine(DtAttributeHandleSet const& other, Combine op) const;

  std::uint16_t myCount;
  std::uint64_t myClassHandle;
  bool myActive;
  std::uint32_t myMask[theNumWords];
  bool myOutOfRange;
};

// The 44-byte form of a set in a save packet; reading fails the packet (false) when the bytes are not there.
void putHandleSet(DtSavePacketWriter& out, DtAttributeHandleSet const& set);
bool getHandleSet(DtSavePacketReader& in, DtAttributeHandleSet& set);

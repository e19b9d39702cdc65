#pragma once

// Building and reading the packets of an LRC save file. Every multi-byte field goes through the network-order
// wire types, so the bytes follow the process's byte-ordering setting like the protocol messages do. The
// reader never looks outside the packet it was given: every read checks the bytes left and, once one fails,
// the reader stays failed, so a parser can read a whole record and test ok() once.

#include <QOR/qzutil/qzNetTypes.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

class DtRtiSaveFile;

class DtSavePacketWriter {
 public:
  // Starts a packet of the given kind; its length word is filled in by finish().
  explicit DtSavePacketWriter(unsigned int kind);

  void putU8(unsigned int value) { myBytes.push_back(static_cast<unsigned char>(value)); }
  void putBool(bool value) { putU8(value ? 1u : 0u); }
  void putU16(unsigned int value);
  void putU32(unsigned int value);
  void putU128(QORRti::DtU128 const& value);
  void putBytes(void const* bytes, std::size_t length);
  // The text and its terminating NUL.
  void putCString(std::string const& text);
  void putZeros(std::size_t count) { myBytes.insert(myBytes.end(), count, 0); }
  // Starts the packet with a record that begins with its own header (length and kind): the first field only.
  template <class Record>
  void putRecord(Record const& record) {
    static_assert(std::is_trivially_copyable<Record>::value, "a save record is copied as bytes");
    auto const* p = reinterpret_cast<unsigned char const*>(&record);
    myBytes.assign(p, p + sizeof record);
  }
  std::size_t size() const { return myBytes.size(); }
  // Overwrites a 32-bit field written earlier.
  void patchU32(std::size_t offset, unsigned int value);

  // Sets the length word and hands the packet to the file; false when it could not be written.
  bool writeTo(DtRtiSaveFile& file);
  std::vector<unsigned char> const& bytes();

 private:
  void finish();
  std::vector<unsigned char> myBytes;
};

class DtSavePacketReader {
 public:
  // A packet as readNextPacket returns it (null gives a failed reader); its length word bounds every read.
  explicit DtSavePacketReader(unsigned char const* packet);
  DtSavePacketReader(unsigned char const* bytes, std::size_t length);

  unsigned int kind() const { return myKind; }
  std::size_t length() const { return myLength; }
  std::size_t position() const { return myPos; }
  std::size_t remaining() const { return myOk ? myLength - myPos : 0; }
  bool ok() const { return myOk; }
  // The packet's length is exactly what its fields announce.
  bool atEnd() const { return myOk && myPos == myLength; }
  void fail() { myOk = false; }

  unsigned int getU8();
  bool getBool() { return getU8() != 0; }
  unsigned int getU16();
  unsigned int getU32();
  QORRti::DtU128 getU128();
  // Null (and failed) when fewer bytes remain.
  unsigned char const* getBytes(std::size_t length);
  void skip(std::size_t length) { getBytes(length); }
  // The record that begins the packet, its header included, copied when the packet holds it whole; the reads
  // that follow start behind it. Only as the first read.
  template <class Record>
  bool getRecord(Record& out) {
    static_assert(std::is_trivially_copyable<Record>::value, "a save record is copied as bytes");
    if (!myOk || myPos != theHeaderLength || myLength < sizeof out) {
      myOk = false;
      return false;
    }
    std::memcpy(static_cast<void*>(&out), myBytes, sizeof out);
    myPos = sizeof out;
    return true;
  }
  // A NUL-terminated text that must end inside the packet.
  std::string getCString();
  // True when n items of the given size can still be there; a count read from the packet is checked with
  // this before anything is sized by it.
  bool canHold(std::uint64_t n, std::size_t itemSize);

 private:
  static constexpr std::size_t theHeaderLength = 8;
  unsigned char const* myBytes = nullptr;
  std::size_t myLength = 0;
  std::size_t myPos = 0;
  unsigned int myKind = 0;
  bool myOk = false;
};

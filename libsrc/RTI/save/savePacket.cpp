/*
 * Builds a packet in a byte vector and takes one apart again field by field. The writer appends
 * fields behind an 8-byte header whose length word is set only when the packet is handed out. The
 * reader starts behind that header, and its field reads pass through getBytes or getCString, which
 * check the bytes left before moving myPos. A reader borrows the packet's memory, which must
 * outlive it.
 */
#include "savePacket.h"

#include <cstring>

#include "rtiSaveFile.h"

DtSavePacketWriter::DtSavePacketWriter(unsigned int kind) {
  putU32(0);
  putU32(kind);
}

void DtSavePacketWriter::putU16(unsigned int value) {
  QORRti::DtNetU16 wire(static_cast<unsigned short>(value));
  putBytes(&wire, sizeof wire);
}

void DtSavePacketWriter::putU32(unsigned int value) {
  QORRti::DtNetU32 wire(value);
  putBytes(&wire, sizeof wire);
}

void DtSavePacketWriter::putU128(QORRti::DtU128 const& value) {
  QORRti::DtNetU128 wire(value);
  putBytes(&wire, sizeof wire);
}

void DtSavePacketWriter::putBytes(void const* bytes, std::size_t length) {
  auto const* p = static_cast<unsigned char const*>(bytes);
  myBytes.insert(myBytes.end(), p, p + length);
}

void DtSavePacketWriter::putCString(std::string const& text) { putBytes(text.c_str(), text.size() + 1); }

// The caller must keep offset + 4 within size(), since the copy does not grow the vector.
void DtSavePacketWriter::patchU32(std::size_t offset, unsigned int value) {
  QORRti::DtNetU32 wire(value);
  std::memcpy(myBytes.data() + offset, &wire, sizeof wire);
}

// Runs at every hand-out, so fields added after an earlier one are counted too; a packet with no
// fields gets length 8.
void DtSavePacketWriter::finish() { patchU32(0, static_cast<unsigned int>(myBytes.size())); }

std::vector<unsigned char> const& DtSavePacketWriter::bytes() {
  finish();
  return myBytes;
}

bool DtSavePacketWriter::writeTo(DtRtiSaveFile& file) {
  finish();
  return file.writePacket(myBytes.data(), myBytes.size());
}

DtSavePacketReader::DtSavePacketReader(unsigned char const* packet) {
  static_assert(theHeaderLength == sizeof(DtSaveDataHeader), "records begin with the save packet header");
  if (!packet) return;
  unsigned int const length = DtRtiSaveFile::packetLength(packet);
  if (length < sizeof(DtSaveDataHeader)) return;
  myBytes = packet;
  myLength = length;
  myPos = sizeof(DtSaveDataHeader);
  myKind = DtRtiSaveFile::packetKind(packet);
  myOk = true;
}

DtSavePacketReader::DtSavePacketReader(unsigned char const* bytes, std::size_t length) {
  // The caller's size must equal the length word, so a truncated buffer or one with trailing bytes
  // gives a failed reader.
  if (!bytes || length < sizeof(DtSaveDataHeader) || DtRtiSaveFile::packetLength(bytes) != length) return;
  myBytes = bytes;
  myLength = length;
  myPos = sizeof(DtSaveDataHeader);
  myKind = DtRtiSaveFile::packetKind(bytes);
  myOk = true;
}

unsigned char const* DtSavePacketReader::getBytes(std::size_t length) {
  // myPos does not pass myLength, so this subtraction cannot wrap, whereas myPos + length could
  // overflow for a huge length.
  if (!myOk || length > myLength - myPos) {
    myOk = false;
    return nullptr;
  }
  unsigned char const* here = myBytes + myPos;
  myPos += length;
  return here;
}

unsigned int DtSavePacketReader::getU8() {
  unsigned char const* p = getBytes(1);
  return p ? *p : 0u;
}

unsigned int DtSavePacketReader::getU16() {
  QORRti::DtNetU16 wire;
  unsigned char const* p = getBytes(sizeof wire);
  if (!p) return 0;
  std::memcpy(&wire, p, sizeof wire);
  return wire;
}

unsigned int DtSavePacketReader::getU32() {
  QORRti::DtNetU32 wire;
  unsigned char const* p = getBytes(sizeof wire);
  if (!p) return 0;
  std::memcpy(&wire, p, sizeof wire);
  return wire;
}

QORRti::DtU128 DtSavePacketReader::getU128() {
  QORRti::DtNetU128 wire;
  unsigned char const* p = getBytes(sizeof wire);
  if (!p) return QORRti::DtU128();
  std::memcpy(&wire, p, sizeof wire);
  return wire;
}

std::string DtSavePacketReader::getCString() {
  if (!myOk) return std::string();
  void const* nul = std::memchr(myBytes + myPos, 0, myLength - myPos);
  if (!nul) {
    myOk = false;
    return std::string();
  }
  std::size_t const n = static_cast<unsigned char const*>(nul) - (myBytes + myPos);
  std::string text(reinterpret_cast<char const*>(myBytes + myPos), n);
  // Steps over the NUL as well: "abc" yields 3 characters and advances by 4.
  myPos += n + 1;
  return text;
}

bool DtSavePacketReader::canHold(std::uint64_t n, std::size_t itemSize) {
  if (!myOk) return false;
  // Dividing avoids an overflow in n * itemSize. With 20 bytes left and 8-byte items, 20 / 8 is 2,
  // so 2 items pass and 3 fail the reader.
  if (itemSize != 0 && n > (myLength - myPos) / itemSize) {
    myOk = false;
    return false;
  }
  return true;
}

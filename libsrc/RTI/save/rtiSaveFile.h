#pragma once

#include <QOR/qzutil/qzNetTypes.h>
#include <QOR/qzutil/qzString.h>

#include <cstddef>
#include <cstdio>
#include <memory>

// The 8-byte header every packet of an LRC save file begins with: the packet length (header included)
// and the packet kind, both in network byte order.
struct DtSaveDataHeader {
  QORRti::DtNetU32 length{0u};
  QORRti::DtNetU32 kind{0u};
};
static_assert(sizeof(DtSaveDataHeader) == 8, "save packet header must be 8 bytes");

// One LRC's save file: a flat sequence of packets, written and read strictly in order.
class DtRtiSaveFile {
 public:
  // Opens the file for reading when forRead is true, else for writing (created or truncated).
  DtRtiSaveFile(QORRti::DtString const& fileName, bool forRead);
  // Opens nothing; isOk() is false until setForRead or setForWrite.
  explicit DtRtiSaveFile(QORRti::DtString const& fileName);
  virtual ~DtRtiSaveFile();
  DtRtiSaveFile(DtRtiSaveFile const&) = delete;
  DtRtiSaveFile& operator=(DtRtiSaveFile const&) = delete;

  virtual QORRti::DtString const& fileName() const;
  virtual bool isOk() const;
  virtual void setForRead();
  virtual void setForWrite();
  virtual void setForAppend();
  // The next whole packet, header included, valid until the next read; null when the file is not open
  // for reading, at its end, or when what remains is not a whole packet (a short or damaged file).
  virtual unsigned char const* readNextPacket();
  // Appends a complete packet (its first four bytes hold its length) and flushes. False when the file is
  // not open for writing or the bytes could not all be written; the save must then fail.
  virtual bool writePacket(void const* bytes, std::size_t length);

  // Reads the header fields of a packet returned by readNextPacket.
  static unsigned int packetLength(unsigned char const* packet);
  static unsigned int packetKind(unsigned char const* packet);

 private:
  void close();

  bool myReadMode = true;
  std::unique_ptr<unsigned char[]> myPacket;
  std::FILE* myFile = nullptr;
  QORRti::DtString myFileName;
};

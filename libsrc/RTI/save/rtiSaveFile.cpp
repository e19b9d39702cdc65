/*
 * Reads and writes a save file through stdio as packets that each carry their own length. Opening
 * with setForRead or setForWrite fixes the direction, and readNextPacket and writePacket refuse to
 * work in the other one. The packet last read stays in myPacket, and the static functions pick the
 * header fields out of its bytes.
 */
#include "rtiSaveFile.h"

#include <sys/stat.h>

#include <cstring>

DtRtiSaveFile::DtRtiSaveFile(QORRti::DtString const& fileName, bool forRead)
    : myPacket(new unsigned char[1]()), myFileName(fileName) {
  if (forRead)
    setForRead();
  else
    setForWrite();
}

DtRtiSaveFile::DtRtiSaveFile(QORRti::DtString const& fileName)
    : myPacket(new unsigned char[1]()), myFileName(fileName) {}

DtRtiSaveFile::~DtRtiSaveFile() { close(); }

QORRti::DtString const& DtRtiSaveFile::fileName() const { return myFileName; }

bool DtRtiSaveFile::isOk() const { return myFile != nullptr; }

void DtRtiSaveFile::close() {
  if (myFile) std::fclose(myFile);
  myFile = nullptr;
}

void DtRtiSaveFile::setForRead() {
  close();
  myReadMode = true;
  // This mode needs an existing file and leaves its contents alone; when it cannot be opened,
  // myFile stays null.
  myFile = std::fopen(myFileName.c_str(), "rb+");
}

void DtRtiSaveFile::setForWrite() {
  close();
  myReadMode = false;
  myFile = std::fopen(myFileName.c_str(), "wb+");
}

void DtRtiSaveFile::setForAppend() {}

unsigned int DtRtiSaveFile::packetLength(unsigned char const* packet) {
  DtSaveDataHeader header;
  std::memcpy(&header, packet, sizeof header);
  return header.length;
}

unsigned int DtRtiSaveFile::packetKind(unsigned char const* packet) {
  DtSaveDataHeader header;
  std::memcpy(&header, packet, sizeof header);
  return header.kind;
}

unsigned char const* DtRtiSaveFile::readNextPacket() {
  if (!myFile || !myReadMode) return nullptr;
  // The earlier packet is released first, so its pointer is dead even when this read fails.
  myPacket.reset(new unsigned char[1]());
  DtSaveDataHeader header;
  if (std::fread(&header, 1, sizeof header, myFile) != sizeof header) return nullptr;
  unsigned int const length = header.length;
  // The length counts the header, so a value below 8 would make the subtractions further down wrap
  // to a huge number.
  if (length < sizeof header) return nullptr;
  // A damaged length must not make us allocate far more than the file can still hold.
  long const here = std::ftell(myFile);
  struct stat info;
  if (here < 0 || fstat(fileno(myFile), &info) != 0) return nullptr;
  // In a 100-byte file with here at 8, a length of 100 asks for 92 more bytes and passes; 101 asks
  // for 93 and is refused.
  if (static_cast<unsigned long long>(length - sizeof header) >
      static_cast<unsigned long long>(info.st_size) - static_cast<unsigned long long>(here))
    return nullptr;
  std::unique_ptr<unsigned char[]> packet(new unsigned char[length]);
  std::memcpy(packet.get(), &header, sizeof header);
  std::size_t const rest = length - sizeof header;
  if (rest > 0 && std::fread(packet.get() + sizeof header, 1, rest, myFile) != rest) return nullptr;
  myPacket = std::move(packet);
  return myPacket.get();
}

// Tells the caller of a short write: a save that lost bytes (a full disk) must not be reported as made.
bool DtRtiSaveFile::writePacket(void const* bytes, std::size_t length) {
  if (!myFile || myReadMode) return false;
  auto const* next = static_cast<unsigned char const*>(bytes);
  std::size_t left = length;
  while (left > 0) {
    std::size_t const written = std::fwrite(next, 1, left, myFile);
    if (written == 0) break;
    next += written;
    left -= written;
  }
  // fwrite may only have filled the stdio buffer, so a full disk can first show up here.
  bool const flushed = std::fflush(myFile) == 0;
  return left == 0 && flushed;
}

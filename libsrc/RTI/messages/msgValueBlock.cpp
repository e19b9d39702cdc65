#include "msgValueBlock.h"

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzNetTypes.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzPrintUtil.h>

#include <cstring>
#include <string>

namespace {

// Alignments are powers of two.
inline unsigned long padTo(unsigned long offset, unsigned long alignment) { return (0 - offset) & (alignment - 1); }

// Offset of a value whose entry head ends at the offset.
unsigned long valueStart(bool big, unsigned long offset, unsigned long length) {
  if (length >= 8) return offset + padTo(offset, 8);
  if (!big && length >= 4) return offset + padTo(offset, 4);
  return offset;
}

}  // namespace

unsigned long DtMsgValueBlock::entrySize(unsigned long offset, unsigned long length) const {
  unsigned long head = offset + padTo(offset, alignment()) + (myBig ? 8 : 4);
  return valueStart(myBig, head, length) + length - offset;
}

unsigned long DtMsgValueBlock::blockSize(unsigned long offset, DtMsgValueRef const* values, std::size_t count) const {
  unsigned long size = countWidth();
  for (std::size_t i = 0; i < count; ++i) {
    if (values[i].length > maxValueLength()) continue;
    size += entrySize(offset + size, values[i].length);
  }
  return size;
}

void DtMsgValueBlock::checkValues(DtMsgValueRef const* values, std::size_t count, unsigned long handleMax,
                                  char const* what) const {
  unsigned long countMax = myBig ? 0xFFFFFFFFul : 0xFFFFul;
  if (count > countMax) {
    std::string text = std::string("Too many ") + what + " values (" + std::to_string(count) + ") for one message";
    DT_THROW(QORRti::DtInvalidInput, text.c_str());
  }
  unsigned long wireHandleMax = myBig ? handleMax : (handleMax < 0xFFFFul ? handleMax : 0xFFFFul);
  for (std::size_t i = 0; i < count; ++i) {
    if (values[i].length > maxValueLength()) {
      std::string text = std::string("Large ") + what + " value (" + std::to_string(values[i].length) +
                         " bytes) does not fit the 16-bit value form; enable RTI_use32BitsForValueSize in RID "
                         "for large sized values (>64k bytes)";
      DT_THROW(QORRti::DtInvalidInput, text.c_str());
    }
    if (values[i].handle > wireHandleMax) {
      std::string text = std::string(what) + " handle " + std::to_string(values[i].handle) +
                         " does not fit its wire field (at most " + std::to_string(wireHandleMax) + ")";
      DT_THROW(QORRti::DtInvalidInput, text.c_str());
    }
  }
}

void DtMsgValueBlock::write(char* message, unsigned long offset, DtMsgValueRef const* values, std::size_t count) const {
  unsigned long pos = offset + countWidth();
  unsigned long written = 0;
  for (std::size_t i = 0; i < count; ++i) {
    DtMsgValueRef const& v = values[i];
    if (v.length > maxValueLength()) continue;  // refused by checkValues before any message is built
    pos += padTo(pos, alignment());
    if (myBig) {
      *reinterpret_cast<QORRti::DtNetU32*>(message + pos) = static_cast<unsigned int>(v.handle);
      *reinterpret_cast<QORRti::DtNetU32*>(message + pos + 4) = static_cast<unsigned int>(v.length);
      pos += 8;
    } else {
      *reinterpret_cast<QORRti::DtNetU16*>(message + pos) = static_cast<unsigned short>(v.handle);
      *reinterpret_cast<QORRti::DtNetU16*>(message + pos + 2) = static_cast<unsigned short>(v.length);
      pos += 4;
    }
    pos = valueStart(myBig, pos, v.length);
    if (v.length) std::memcpy(message + pos, v.data, v.length);
    pos += v.length;
    ++written;
  }
  if (myBig)
    *reinterpret_cast<QORRti::DtNetU32*>(message + offset) = static_cast<unsigned int>(written);
  else
    *reinterpret_cast<QORRti::DtNetU16*>(message + offset) = static_cast<unsigned short>(written);
}

DtMsgValueBlock::Reader::Reader(DtMsgValueBlock const& block, char const* message, unsigned long length,
                                unsigned long offset)
    : myBig(block.bigForm()),
      myMessage(message),
      myLength(length),
      myPos(offset + block.countWidth()),
      myCount(0),
      myIndex(0),
      mySound(true) {
  if (!message || offset > length || block.countWidth() > length - offset) {
    mySound = false;
    return;
  }
  myCount = myBig ? static_cast<unsigned int>(*reinterpret_cast<QORRti::DtNetU32 const*>(message + offset))
                  : static_cast<unsigned short>(*reinterpret_cast<QORRti::DtNetU16 const*>(message + offset));
}

bool DtMsgValueBlock::Reader::next(DtMsgValueRef& value) {
  if (!mySound || myIndex >= myCount) return false;
  unsigned long head = myPos + padTo(myPos, myBig ? 4 : 2);
  unsigned long headWidth = myBig ? 8 : 4;
  if (head > myLength || headWidth > myLength - head) {
    mySound = false;
    return false;
  }
  char const* p = myMessage + head;
  if (myBig) {
    value.handle = static_cast<unsigned int>(*reinterpret_cast<QORRti::DtNetU32 const*>(p));
    value.length = static_cast<unsigned int>(*reinterpret_cast<QORRti::DtNetU32 const*>(p + 4));
  } else {
    value.handle = static_cast<unsigned short>(*reinterpret_cast<QORRti::DtNetU16 const*>(p));
    value.length = static_cast<unsigned short>(*reinterpret_cast<QORRti::DtNetU16 const*>(p + 2));
  }
  unsigned long start = valueStart(myBig, head + headWidth, value.length);
  if (start > myLength || value.length > myLength - start) {
    mySound = false;
    return false;
  }
  value.data = myMessage + start;
  myPos = start + value.length;
  ++myIndex;
  return true;
}

bool DtMsgValueBlock::check(char const* message, unsigned long length, unsigned long offset,
                            QORRti::DtString& why) const {
  Reader reader(*this, message, length, offset);
  DtMsgValueRef v;
  while (reader.next(v)) {
  }
  if (!reader.sound()) why = "value block runs past the end of the message";
  return reader.sound();
}

void DtMsgValueBlock::print(std::vector<DtMsgValueRef> const& values) {
  if (QORRti::DtNotifyLevel < 3) return;
  QORRti::DtVerbose << "NumValues: " << values.size() << '\n';
  for (DtMsgValueRef const& v : values) {
    QORRti::DtVerbose("(%lu, %lu) ", v.handle, v.length);
    if (QORRti::DtNotifyLevel >= 4) QORRti::DtDumpHex(QORRti::DtVerbose, v.data, v.length);
  }
  QORRti::DtVerbose << '\n';
}

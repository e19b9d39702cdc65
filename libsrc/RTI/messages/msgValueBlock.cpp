#include "msgValueBlock.h"

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzNetTypes.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzPrintUtil.h>

#include <cstring>
#include <string>

void DtMsgValueBlock::refuseValues(DtMsgValueRef const* values, std::size_t count, unsigned long handleMax,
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
  DT_THROW(QORRti::DtInvalidInput, "values the message form cannot carry");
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
  // A message that ends where its block would start (an empty one as the placeholder constructor makes it)
  // carries no values.
  if (message && offset == length) return;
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

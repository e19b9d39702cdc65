/*
 * Words the refusals of value blocks. refuseValues runs after checkValues has rejected a set: it
 * repeats the same limits one at a time, so that the exception names the count, value or handle at
 * fault. refuseBlock gives the reason for a received block whose walk failed.
 */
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
  // The same cap as in checkValues, and the two must stay alike: a handleMax of 0x1FFFF becomes
  // 0xFFFF in the 16-bit form and stays 0x1FFFF in the 32-bit form.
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
  // The function is declared noreturn, so it has to throw even when no test above matched.
  DT_THROW(QORRti::DtInvalidInput, "values the message form cannot carry");
}

void DtMsgValueBlock::refuseBlock(QORRti::DtString& why) { why = "value block runs past the end of the message"; }

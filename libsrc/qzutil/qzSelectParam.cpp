/*
 * Keeps the descriptors to watch in lasting sets and hands work copies to DtSelect, which
 * overwrites them with the ready ones. Add descriptors first, then call select, then ask
 * isReadable or isWritable, which answer from the latest select.
 */
#include <QOR/qzutil/qzSelectParam.h>
#include <QOR/qzutil/qzUtil.h>

namespace QORRti {

DtSelectParam::DtSelectParam() : myHighest(-1) {
  FD_ZERO(&myRead);
  FD_ZERO(&myReadWork);
}

bool DtSelectParam::addRead(int descriptor) {
  if (!fits(descriptor)) return false;
  FD_SET(descriptor, &myRead);
  if (descriptor > myHighest) myHighest = descriptor;
  return true;
}

void DtSelectParam::delRead(int descriptor) {
  // myHighest stays as it was; a bound that is too high only makes select scan more.
  if (fits(descriptor)) FD_CLR(descriptor, &myRead);
}

bool DtSelectParam::isReadable(int descriptor) const { return fits(descriptor) && FD_ISSET(descriptor, &myReadWork); }

int DtSelectParam::select(double seconds) {
  myReadWork = myRead;
  return DtSelect(myHighest + 1, &myReadWork, nullptr, nullptr, seconds);
}

DtSelectParamWithWrite::DtSelectParamWithWrite() {
  FD_ZERO(&myWrite);
  FD_ZERO(&myWriteWork);
}

bool DtSelectParamWithWrite::addWrite(int descriptor) {
  if (!fits(descriptor)) return false;
  FD_SET(descriptor, &myWrite);
  if (descriptor > myHighest) myHighest = descriptor;
  return true;
}

// The work copy is untouched, so isWritable still answers from the last select.
void DtSelectParamWithWrite::clearWrite() { FD_ZERO(&myWrite); }

bool DtSelectParamWithWrite::isWritable(int descriptor) const {
  return fits(descriptor) && FD_ISSET(descriptor, &myWriteWork);
}

int DtSelectParamWithWrite::select(double seconds) {
  myReadWork = myRead;
  myWriteWork = myWrite;
  return DtSelect(myHighest + 1, &myReadWork, &myWriteWork, nullptr, seconds);
}

}  // namespace QORRti

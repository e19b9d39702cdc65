#pragma once

#include <sys/select.h>

namespace QORRti {

// The read descriptors of one select() call. Descriptors outside 0 to FD_SETSIZE - 1 are refused: an fd_set
// cannot hold them.
class DtSelectParam {
 public:
  DtSelectParam();
  virtual ~DtSelectParam() {}

  // False for a descriptor the set cannot hold.
  bool addRead(int descriptor);
  void delRead(int descriptor);
  bool isReadable(int descriptor) const;
  int highest() const { return myHighest; }
  // Waits at most that many seconds on a copy of the set; select()'s result.
  virtual int select(double seconds);

 protected:
  static bool fits(int descriptor) { return descriptor >= 0 && descriptor < FD_SETSIZE; }

  int myHighest;
  fd_set myRead;
  fd_set myReadWork;
};

// The same with a write set.
class DtSelectParamWithWrite : public DtSelectParam {
 public:
  DtSelectParamWithWrite();

  bool addWrite(int descriptor);
  void clearWrite();
  bool isWritable(int descriptor) const;
  int select(double seconds) override;

 private:
  fd_set myWrite;
  fd_set myWriteWork;
};

}  // namespace QORRti

#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzUtil.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace QORRti {

struct termios theKbHitTerm;
bool theKbInitialized = false;

namespace {

bool theKbTermSaved = false;

// Non-canonical input without echo that returns at once when nothing is waiting.
void setRawNoWait(struct termios const& saved) {
  struct termios raw = saved;
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
}

// 1 when standard input has something to read, 0 when not, -1 when select fails.
int inputWaiting() {
  fd_set readSet;
  FD_ZERO(&readSet);
  FD_SET(STDIN_FILENO, &readSet);
  return DtSelect(STDIN_FILENO + 1, &readSet, nullptr, nullptr, 0.0);
}

// One byte, or -1 on a read failure; end of input ends the process as the console contract says.
int readByte(char& c) {
  for (;;) {
    ssize_t n = read(STDIN_FILENO, &c, 1);
    if (n == 1) return 1;
    if (n == 0) std::exit(0);
    if (errno != EINTR) return -1;
  }
}

}  // namespace

int DtGetCh() {
  struct termios saved;
  if (tcgetattr(STDIN_FILENO, &saved) != 0) {
    // Not a terminal: the no-wait read setting cannot be had, so look before reading.
    if (inputWaiting() <= 0) return EOF;
    return std::getchar();
  }
  setRawNoWait(saved);
  int c = std::getchar();
  // A zero-byte read leaves the end-of-file flag set, which would hide later input.
  if (c == EOF) std::clearerr(stdin);
  tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  return c;
}

int DtKbHit() {
  if (!theKbInitialized) {
    theKbTermSaved = tcgetattr(STDIN_FILENO, &theKbHitTerm) == 0;
    if (theKbTermSaved) setRawNoWait(theKbHitTerm);
    std::setbuf(stdin, nullptr);
    theKbInitialized = true;
  }
  int waiting = 0;
  if (ioctl(STDIN_FILENO, FIONREAD, &waiting) != 0) return 0;
  return waiting;
}

void DtRestoreKbHit() {
  if (theKbInitialized && theKbTermSaved) tcsetattr(STDIN_FILENO, TCSANOW, &theKbHitTerm);
  theKbInitialized = false;
  theKbTermSaved = false;
}

void DtPollBlockingInputLine(char* buf, int size) {
  if (!buf || size < 1) return;
  buf[0] = '\0';
  int ready = inputWaiting();
  if (ready == 0) return;
  if (ready < 0) std::perror("DtPollBlockingInputLine: select");

  int const limit = size - 2;
  int stored = 0;
  bool ended = false;
  while (stored < limit) {
    char c;
    if (readByte(c) < 0) {
      std::perror("DtPollBlockingInputLine: select");
      ended = true;
      break;
    }
    buf[stored++] = c;
    if (c == '\n') {
      ended = true;
      break;
    }
  }
  if (!ended) {
    DtWarn << "DtPollBlockingInputLine: exceeded buffer size\n";
    DtWarn.flush();
  }
  buf[stored] = '\0';
}

char* DtPollBlockingInputLine() {
  static char theLine[512];
  DtPollBlockingInputLine(theLine, static_cast<int>(sizeof theLine));
  return theLine[0] ? theLine : nullptr;
}

char DtPollBlockingInputChar() {
  int ready = inputWaiting();
  if (ready == 0) return 0;
  if (ready < 0) std::perror("DtPollBlockingInputChar: select");
  char c;
  if (readByte(c) < 0) return 0;
  return c;
}

}  // namespace QORRti

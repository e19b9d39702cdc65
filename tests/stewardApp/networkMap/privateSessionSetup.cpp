// The test program runs in a session of its own (see privateSession.h), on the display xvfb-run gave it.

#include "privateSession.h"

namespace {
QorTest::PrivateSession const theSession(QorTest::PrivateSession::KeepDisplay);
}  // namespace

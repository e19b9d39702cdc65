// The test program runs in a session of its own (see privateSession.h), set up before any test.

#include "privateSession.h"

namespace {
QorTest::PrivateSession const theSession;
}  // namespace

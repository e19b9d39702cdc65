// The read-loop rules both asynchronous engines (TCP and UDP) share.

#include <gtest/gtest.h>

#include <boost/asio/error.hpp>
#include <cerrno>

#include "qzInetSockQueue.h"

using namespace QORRti;
namespace error = boost::asio::error;
using boost::system::error_code;

// Each code gets a fresh store, so an error recorded for one cannot be mistaken for another's.
TEST(InetSockQueue, WouldBlockKeepsTheReadLoopGoingWithoutStoringAnError) {
  for (error_code e : {error_code(error::would_block), error_code(error::try_again),
                       error_code(EAGAIN, boost::system::system_category())}) {
    DtInetStoredError stored;
    EXPECT_TRUE(inetSockQueue::readLoopGoesOn(e, stored)) << e.message();
    EXPECT_FALSE(stored.get()) << e.message();
  }
}

TEST(InetSockQueue, OtherErrorsEndTheLoopAndTheFirstOneStays) {
  DtInetStoredError stored;
  EXPECT_FALSE(inetSockQueue::readLoopGoesOn(error::connection_reset, stored));
  // The second failure also ends the loop but must not replace the reset recorded first.
  EXPECT_FALSE(inetSockQueue::readLoopGoesOn(error::eof, stored));
  EXPECT_EQ(stored.get(), error_code(error::connection_reset));
  error_code out;
  EXPECT_EQ(stored.reportWhenEmpty(out), -1);
  EXPECT_EQ(out, error_code(error::connection_reset));
}

// Asio's eof has the value 2 in its own misc category, and ENOENT is 2 in the system category;
// comparing values alone would take a missing file for an orderly end of stream.
TEST(InetSockQueue, EndOfStreamIsToldApartFromErrnoTwoByItsCategory) {
  EXPECT_TRUE(inetSockQueue::isEndOfStream(error::eof));
  EXPECT_FALSE(inetSockQueue::isEndOfStream(error_code(ENOENT, boost::system::system_category())));
  EXPECT_FALSE(inetSockQueue::isEndOfStream(error_code()));
}

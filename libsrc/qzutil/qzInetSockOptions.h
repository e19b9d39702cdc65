#pragma once

// Socket options of the TCP and UDP sockets, set and read on an open Boost.Asio socket, acceptor or datagram socket;
// a failure is handed to fail(code, text) with the socket's own message prefix.

#include <boost/system/error_code.hpp>
#include <string>

namespace QORRti {
namespace inetSockOptions {

template <typename Option, typename Socket, typename Fail>
bool setBool(Socket& socket, bool on, char const* prefix, char const* words, Fail fail) {
  boost::system::error_code ec;
  socket.set_option(Option(on), ec);
  if (!ec) return true;
  fail(ec.value(), std::string(prefix) + (on ? "enabling" : "disabling") + words + ec.message());
  return false;
}

template <typename Option, typename Socket, typename Fail>
bool setInt(Socket& socket, unsigned int value, char const* prefix, Fail fail) {
  boost::system::error_code ec;
  socket.set_option(Option(static_cast<int>(value)), ec);
  if (!ec) return true;
  fail(ec.value(), std::string(prefix) + std::to_string(value) + "\n" + ec.message());
  return false;
}

template <typename Option, typename Socket, typename Fail>
bool get(Socket& socket, Option& option, std::string const& prefix, Fail fail) {
  boost::system::error_code ec;
  socket.get_option(option, ec);
  if (!ec) return true;
  fail(ec.value(), prefix + "\n" + ec.message());
  return false;
}

}  // namespace inetSockOptions
}  // namespace QORRti

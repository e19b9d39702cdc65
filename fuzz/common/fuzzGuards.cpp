// Fuzz inputs must never act outside the process: a command that restricted configuration text manages to
// run, or a host name it makes us resolve, would reach the machine or the network. These definitions take
// the place of the C library's for every library of the program. A command asked for by a library is a
// finding (restricted text escaped its sandbox) and aborts before anything runs; the fuzzer's own commands
// (its fork and merge modes) come from the program itself and pass. Name lookups are answered for numeric
// text only.

#include <dlfcn.h>
#include <netdb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

[[noreturn]] void refuseCommand(char const* what, char const* command) {
  std::fprintf(stderr, "fuzz guard: %s(\"%s\") called: configuration text ran a command\n", what,
               command ? command : "(null)");
  std::abort();
}

template <typename Fn>
Fn next(char const* name) {
  return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

// True when the code at the address belongs to the program itself rather than to one of its libraries.
bool inProgram(void const* address) {
  Dl_info caller{}, self{};
  if (dladdr(address, &caller) == 0 || dladdr(reinterpret_cast<void const*>(&inProgram), &self) == 0) return false;
  return caller.dli_fbase == self.dli_fbase;
}

}  // namespace

extern "C" {

int system(char const* command) {
  if (inProgram(__builtin_return_address(0))) {
    using Fn = int (*)(char const*);
    static Fn real = next<Fn>("system");
    return real(command);
  }
  // system(NULL) only asks whether a shell exists: harmless, answered "no".
  if (command == nullptr) return 0;
  refuseCommand("system", command);
}

FILE* popen(char const* command, char const* mode) {
  if (inProgram(__builtin_return_address(0))) {
    using Fn = FILE* (*)(char const*, char const*);
    static Fn real = next<Fn>("popen");
    return real(command, mode);
  }
  refuseCommand("popen", command);
}

int getaddrinfo(char const* node, char const* service, struct addrinfo const* hints, struct addrinfo** res) {
  using Fn = int (*)(char const*, char const*, struct addrinfo const*, struct addrinfo**);
  static Fn real = next<Fn>("getaddrinfo");
  struct addrinfo numeric {};
  if (hints != nullptr) numeric = *hints;
  numeric.ai_flags |= AI_NUMERICHOST | AI_NUMERICSERV;
  return real(node, service, &numeric, res);
}

int getnameinfo(struct sockaddr const* addr, socklen_t addrlen, char* host, socklen_t hostlen, char* serv,
                socklen_t servlen, int flags) {
  using Fn = int (*)(struct sockaddr const*, socklen_t, char*, socklen_t, char*, socklen_t, int);
  static Fn real = next<Fn>("getnameinfo");
  return real(addr, addrlen, host, hostlen, serv, servlen, flags | NI_NUMERICHOST | NI_NUMERICSERV);
}

struct hostent* gethostbyname(char const*) {
  h_errno = HOST_NOT_FOUND;
  return nullptr;
}

struct hostent* gethostbyname2(char const*, int) {
  h_errno = HOST_NOT_FOUND;
  return nullptr;
}

int gethostbyname_r(char const*, struct hostent*, char*, size_t, struct hostent** result, int* herr) {
  *result = nullptr;
  *herr = HOST_NOT_FOUND;
  return 0;
}

int gethostbyname2_r(char const*, int, struct hostent*, char*, size_t, struct hostent** result, int* herr) {
  *result = nullptr;
  *herr = HOST_NOT_FOUND;
  return 0;
}

}  // extern "C"

#include <QOR/assistant/assistantMsgs.h>
#include <QOR/assistant/assistantPopupHelper.h>
#include <QOR/assistant/stewardClient.h>
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzUtil.h>
#include <QOR/rtisupport/rtiSupport.h>
#include <QOR/rtisupport/scopedNotifyLevelChange.h>
#include <QOR/rtisupport/tcpMsgSocket.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

extern char** environ;

namespace {

QORRti::DtString processName() {
  char buf[1024];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return QORRti::DtString("unknown");
  buf[n] = '\0';
  return QORRti::DtFilename::stripPath(QORRti::DtFilename(buf));
}

// Every argument followed by one blank, the program name removed: "" for a process started without arguments.
QORRti::DtString commandArgs() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  if (!in) return QORRti::DtString("unknown");
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string joined;
  std::size_t at = 0;
  while (at < all.size()) {
    std::size_t end = all.find('\0', at);
    if (end == std::string::npos) end = all.size();
    joined += all.substr(at, end - at);
    joined += ' ';
    at = end + 1;
  }
  std::size_t blank = joined.find(' ');
  joined = blank == std::string::npos ? std::string() : joined.substr(blank + 1);
  return QORRti::DtString(joined.c_str());
}

char const* displayValue() {
  char const* d = std::getenv("DISPLAY");
  return d ? d : "";
}

void onExit(DtAssistantMsg const& msg, void* data) { static_cast<DtStewardClient*>(data)->processAssistantExitMsg(msg); }
void onNtfyLvl(DtAssistantMsg const& msg, void* data) {
  static_cast<DtStewardClient*>(data)->processNtfyLvlUpdateMsg(msg);
}
void onResponse(DtAssistantMsg const& msg, void* data) { static_cast<DtStewardClient*>(data)->processRespMsg(msg); }

}  // namespace

DtStewardClient::DtStewardClient(DtAssistantComponentType type, int clientPort)
    : myAssistantAddr(QORRti::DtInetAddr::loopbackAddress(QORRti::DtInetUtils::DtInetAddrIPv4)),
      myClientPort(clientPort),
      myFactory(&myDefaultFactory),
      myType(type),
      myNextConnTest(0),
      myPid(QORRti::DtGetPid()),
      myProcessName(processName()),
      myCommandArgs(commandArgs()) {
  myNextConnTest = myClock.absRealTime() + myConnTestInterval;
  if (char const* iface = std::getenv("RTI_ASSISTANT_INTERFACE")) {
    QORRti::DtDebug << "Found environment variable RTI_ASSISTANT_INTERFACE = " << iface << "\n";
    try {
      myAssistantAddr = QORRti::DtInetAddr(iface);
    } catch (...) {
      myAssistantAddr = QORRti::DtInetAddr::loopbackAddress(QORRti::DtInetUtils::DtInetAddrIPv4);
      QORRti::DtInfo << "RTI_ASSISTANT_INTERFACE environment variable specified an invalid interface. Using "
                     << myAssistantAddr.toDtString(false).c_str() << " instead.\n";
    }
  }
  DtAssistantPopupHelper::setCreatorFunction(this);
  myCallbacks.addMsgCallback(DtAssistantExitMsgKind, &onExit, this);
  myCallbacks.addMsgCallback(DtAssistantNtfyLvlUpdateMsgKind, &onNtfyLvl, this);
}

DtStewardClient::~DtStewardClient() {
  DtAssistantPopupHelper::removeClientReference(this);
  deleteSocket();
}

// ---- state -----------------------------------------------------------------------------------------------------

bool DtStewardClient::isConnected() const {
  std::lock_guard<std::recursive_mutex> lock(myMutex);
  return mySocket && mySocket->isConnected();
}

bool DtStewardClient::hasSocket() const {
  std::lock_guard<std::recursive_mutex> lock(myMutex);
  return mySocket != nullptr;
}

bool DtStewardClient::isDisabled() const {
  if (myDisabled) return true;
  bool const gaveUp = myFailedAttempts >= theMaxNumberOfAssistantConnectAttempts || myGaveUpWithoutDisplay;
  // One found later serves the component like one found at its start.
  return gaveUp && !isConnected();
}

bool DtStewardClient::looksForAnAssistantLater() const {
  // The assistant program's own client and the command-line tool's live for one request: they never wait for one.
  bool const component = myType == AssistantLrcComponent || myType == AssistantForwarderComponent ||
                         myType == AssistantDorazadComponent || myType == AssistantShmExecComponent;
  return component && !myDisabled && !myShutDown && !myLateAttemptsOver && isDisabled();
}

// Asked by issue 87: a steward started after the federation showed none of its components, which had given up on
// an assistant at their start.
void DtStewardClient::lookForAnAssistant() {
  if (myInitializing || !looksForAnAssistantLater()) return;
  double const now = myClock.absRealTime();
  if (now < myNextLateAttempt) return;
  myNextLateAttempt = now + myConnTestInterval;
  // No program is started and nothing waits: a refused TCP connection on this host costs next to nothing. The
  // guard keeps the connect message's wait (which ticks) from trying again inside this attempt.
  myInitializing = true;
  int const result = makeSingleConnectionAttempt();
  myInitializing = false;
  if (result == DtConnected) {
    QORRti::DtInfo << "Connected to Steward.\n";
    ++mySuccessfulConnections;
    // The assistant has never heard of the component, or lost it with its last link.
    sendClientInfo();
  } else if (result != DtConnectFailed) {
    myLateAttemptsOver = true;
  }
}

void DtStewardClient::shutDownConnection() { myShutDown = true; }

void DtStewardClient::setMsgFactory(DtAssistantMsgFactory* factory) { myFactory = factory; }

void DtStewardClient::deleteSocket() {
  std::lock_guard<std::recursive_mutex> lock(myMutex);
  mySocket.reset();
}

unsigned long DtStewardClient::maxSendMsgSize() const {
  std::lock_guard<std::recursive_mutex> lock(myMutex);
  return mySocket ? mySocket->maxSendMsgSize() : 0;
}

// ---- callbacks -------------------------------------------------------------------------------------------------

void DtStewardClient::addMsgCallback(DtAssistantMsgKind kind, DtAssistantMsgCallback fn, void* data) {
  myCallbacks.addMsgCallback(kind, fn, data);
}
void DtStewardClient::removeMsgCallback(DtAssistantMsgKind kind, DtAssistantMsgCallback fn, void* data) {
  myCallbacks.removeMsgCallback(kind, fn, data);
}
void DtStewardClient::addWildcardMsgCallback(DtAssistantMsgCallback fn, void* data) {
  myCallbacks.addWildcardMsgCallback(fn, data);
}
void DtStewardClient::removeWildcardMsgCallback(DtAssistantMsgCallback fn, void* data) {
  myCallbacks.removeWildcardMsgCallback(fn, data);
}

void DtStewardClient::addDisconnectCallback(void (*fn)(void*), void* data) {
  myDisconnectCbs.push_back(std::make_unique<DtAssistantDisconnectCbInfo>(fn, data));
}

void DtStewardClient::removeDisconnectCallback(void (*fn)(void*), void* data) {
  for (auto it = myDisconnectCbs.begin(); it != myDisconnectCbs.end(); ++it) {
    if ((*it)->myFn == fn && (*it)->myData == data) {
      myDisconnectCbs.erase(it);
      return;
    }
  }
}

void DtStewardClient::processDisconnect() {
  // Copied first: a callback may remove itself or another.
  std::vector<DtAssistantDisconnectCbInfo> calls;
  for (auto const& cb : myDisconnectCbs) calls.push_back(*cb);
  for (auto const& cb : calls)
    if (cb.myFn) cb.myFn(cb.myData);
}

bool DtStewardClient::testConnectionStatus() {
  bool ok = false;
  {
    std::lock_guard<std::recursive_mutex> lock(myMutex);
    if (mySocket) ok = mySocket->testConnectionStatus();
  }
  if (!ok) processDisconnect();
  return ok;
}

void DtStewardClient::processAssistantExitMsg(DtAssistantMsg const&) { shutDownConnection(); }

void DtStewardClient::processNtfyLvlUpdateMsg(DtAssistantMsg const& msg) {
  // The assistant sends it on this component's link alone (or to every component): the level of this process.
  auto const* update = dynamic_cast<DtAssistantNtfyLvlUpdateMsg const*>(&msg);
  if (!update) return;
  QORRti::DtStoreNotifyLevel(static_cast<int>(update->notifyLevel()));
}

void DtStewardClient::processRespMsg(DtAssistantMsg const& msg) {
  // Only the answer to the request being waited for: a message of the kind that carries one of its sequence
  // numbers. Anything else of that kind (a late answer to an earlier request, a message of the assistant's own)
  // would be taken as this request's answer, a plainly wrong result; it is left to the other callbacks.
  if (msg.msgKind() != myAwaitedKind) return;
  if (std::find(myAwaitedSequences.begin(), myAwaitedSequences.end(), msg.sequence()) == myAwaitedSequences.end())
    return;
  myResponse.reset(msg.clone(true));
}

// ---- set-up ----------------------------------------------------------------------------------------------------

bool DtStewardClient::initialize() {
  if (myInitializing) return false;
  myInitializing = true;
  if (myShutDown) {
    myInitializing = false;
    return false;
  }
  if (char const* off = std::getenv("RTI_ASSISTANT_DISABLE")) {
    QORRti::DtDebug << "Found environment variable RTI_ASSISTANT_DISABLE = " << off << "\n";
    myDisabled = true;
  }
  if (isDisabled()) {
    myInitializing = false;
    return true;
  }
  bool result = false;
  switch (connectToAssistant()) {
    case DtConnected:
      QORRti::DtInfo << "Connected to Steward.\n";
      ++mySuccessfulConnections;
      if (mySuccessfulConnections > 1) sendClientInfo();
      result = true;
      break;
    case DtConnectFailed:
      // A warning only where an assistant was expected: one was started for this display, or served this component
      // before. Without a display none runs in the usual case, and every component would warn of it (issue 99 asked
      // for no warning when none runs).
      if (mySuccessfulConnections > 0 || !myGaveUpWithoutDisplay) {
        QORRti::DtWarn << "Failed to connect to Steward.\n";
      } else {
        QORRti::DtVerbose << "Failed to connect to Steward.\n";
      }
      break;
    case DtNoResponse:
      QORRti::DtWarn << "No response received from the Steward.\n";
      break;
    case DtRejected:
      QORRti::DtWarn << "Connection to the Steward was rejected.\n";
      break;
    case DtOtherDisplay:
      QORRti::DtWarn << "An Steward is already running on this machine on another\ndisplay. Please set your "
                        "RTI_ASSISTANT_CLIENT_PORT environment\nvariable to a different value in order to run "
                        "another instance of\nthe Steward on this display.\n";
      break;
    default:
      QORRti::DtWarn << "Unknown error when connecting to the Steward.\n";
      break;
  }
  myInitializing = false;
  return result;
}

namespace {

bool setVariable(char const* variable) {
  char const* value = std::getenv(variable);
  return value && value[0] != '\0';
}

// Whether a stream socket connects within a short bound.
bool connects(int family, sockaddr const* address, socklen_t length) {
  int fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  bool ok = ::connect(fd, address, length) == 0;
  if (!ok && errno == EINPROGRESS) {
    pollfd p{fd, POLLOUT, 0};
    int error = 0;
    socklen_t size = sizeof error;
    ok = ::poll(&p, 1, 500) == 1 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
  }
  ::close(fd);
  return ok;
}

// Whether the X server that DISPLAY names takes connections: a stale DISPLAY (a finished ssh session's, an X server
// gone) would only have the started steward fail, and the component wait for it in vain.
bool xServerAnswers(std::string const& display) {
  std::size_t const colon = display.rfind(':');
  if (colon == std::string::npos) return false;
  std::string host = display.substr(0, colon);
  int const number = std::atoi(display.c_str() + colon + 1);
  if (number < 0 || number > 60000) return false;
  if (host.empty() || host == "unix") {
    std::string const path = "/tmp/.X11-unix/X" + std::to_string(number);
    for (bool abstract : {true, false}) {
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      std::size_t const offset = abstract ? 1 : 0;
      std::memcpy(address.sun_path + offset, path.c_str(), path.size());
      socklen_t const length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size() +
                                                      (abstract ? 0 : 1));
      if (connects(AF_UNIX, reinterpret_cast<sockaddr const*>(&address), length)) return true;
    }
    if (!host.empty()) return false;
    host = "localhost";
  }
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.c_str(), std::to_string(6000 + number).c_str(), &hints, &found) != 0) return false;
  bool ok = false;
  for (addrinfo* a = found; a && !ok; a = a->ai_next) ok = connects(a->ai_family, a->ai_addr, a->ai_addrlen);
  ::freeaddrinfo(found);
  return ok;
}

// The steward is a window program: with nothing to show it on it would only fail (or wait on a person nobody sees).
// Mends a crash: started without a display the steward aborts, on every start of every component of the host; a
// stale DISPLAY delayed every component by the steward's failed start (issue 87).
bool hasDisplay() {
  if (setVariable("WAYLAND_DISPLAY")) return true;
  char const* platform = std::getenv("QT_QPA_PLATFORM");
  // A platform other than X's needs no X server.
  if (platform && platform[0] != '\0' && std::strncmp(platform, "xcb", 3) != 0) return true;
  return setVariable("DISPLAY") && xServerAnswers(std::getenv("DISPLAY"));
}

}  // namespace

bool DtStewardDisplayAvailable() { return hasDisplay(); }

int DtStewardClient::connectToAssistant() {
  bool start = myStartAssistant;
  int result = DtConnectFailed;
  int attempts = theMaxNumberOfAssistantConnectAttempts;
  if (myGaveUpWithoutDisplay) return result;
  bool const withoutDisplay = start && !hasDisplay();
  if (withoutDisplay) {
    // Nobody is starting an assistant, so one that is not there now will not come: one attempt, no waiting.
    start = false;
    attempts = std::min(attempts, myFailedAttempts + 1);
  }
  while ((result == DtConnectFailed || result == DtNoResponse) && myFailedAttempts < attempts) {
    result = makeSingleConnectionAttempt();
    if (result != DtConnected) {
      ++myFailedAttempts;
      // A pause after every failure; the one look of a component without a display goes on at once (above).
      if (!withoutDisplay) QORRti::DtSleep(theSleepBetweenAssistantConnectAttempts);
    }
    if (start && result != DtConnected) {
      QORRti::DtInfo << "Attempt to create and connect to Assistant\n";
      startAssistant();
      start = false;
    }
  }
  // Like a client that used up its attempts: it runs on without an assistant. Said only then: a running assistant
  // serves it without a display of its own.
  if (withoutDisplay && result != DtConnected) {
    QORRti::DtInfo << "No display to show the Steward on: it is not started.\n";
    myGaveUpWithoutDisplay = true;
  }
  if (result != DtConnected) myNextLateAttempt = myClock.absRealTime() + myConnTestInterval;
  return result;
}

int DtStewardClient::makeSingleConnectionAttempt() {
  DtScopedNotifyLevelChange quiet(0);
  int result = DtConnectFailed;
  bool connected = false;
  {
    std::lock_guard<std::recursive_mutex> lock(myMutex);
    mySocket =
        std::make_unique<DtTcpMsgSocket>(std::make_shared<DtAssistantMsgHeaderReader>(), DtAssistantMaxTcpMsgSize, -1);
    QORRti::DtInetEndpoint endpoint(myAssistantAddr, static_cast<unsigned short>(myClientPort),
                                    QORRti::DtInetProtocolTCP);
    try {
      mySocket->openClientSocket(endpoint, mySocketOptions, 0, nullptr);
    } catch (...) {
    }
    connected = mySocket->isConnected();
    if (connected) mySocket->setNonBlocking(true);
  }
  if (connected) {
    result = sendConnectMsg();
  } else {
    deleteSocket();
  }
  myLastResult = result;
  return result;
}

int DtStewardClient::sendConnectMsg() {
  std::unique_ptr<DtAssistantConnMsg> msg = makeMsg<DtAssistantConnMsg>(DtAssistantConnMsgKind);
  if (!msg) {
    deleteSocket();
    return DtNoResponse;
  }
  msg->setComponentType(myType);
  msg->setDisconnect(false);
  if (char const* display = std::getenv("DISPLAY")) {
    try {
      msg->setDisplay(QORRti::DtString(display));
    } catch (QORRti::DtException const&) {
      // A display name too long for the message is left out; the assistant then sees none.
    }
  }
  std::unique_ptr<DtAssistantMsg> answer(sendMsgAndWait(*msg, DtAssistantConnMsgKind, 5));
  auto const* conn = dynamic_cast<DtAssistantConnMsg const*>(answer.get());
  if (conn && !conn->isDisconnect()) {
    myCompId = conn->compId();
    return DtConnected;
  }
  deleteSocket();
  myStartAssistant = false;
  if (!conn) return DtNoResponse;
  return conn->display() != QORRti::DtString(displayValue()) ? DtOtherDisplay : DtRejected;
}

QORRti::DtFilename DtStewardClient::assistantProgram() {
  std::string dir = DtRtiLibPath("").c_str();
  // Without the library's directory there is no program of this installation (never one of the working directory).
  if (dir.empty()) return QORRti::DtFilename();
  if (dir.back() != '/') dir += '/';
  // The steward lies beside the other programs, not in a gui/ folder of its own: the package installs them in
  // /usr/bin, which may hold no subfolder (Debian policy), so a steward looked for there would never start.
  dir += "../bin/";
  return QORRti::DtFilename((dir + "steward").c_str());
}

bool DtStewardClient::startAssistant() {
  // Only this installation's own program, started directly (no shell) with the one fixed switch. The library
  // directory it needs (its libraries lie there too, no gui/ beside it) goes into the child's environment alone:
  // this process's LD_LIBRARY_PATH and working directory, which other threads may read meanwhile (setenv under a
  // running getenv is a crash), are never changed, so the generic process starter is not used here.
  std::string program = assistantProgram().c_str();
  struct stat st {};
  if (::stat(program.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || ::access(program.c_str(), X_OK) != 0) return false;
  std::string libDir = DtRtiLibPath("").c_str();
  if (!libDir.empty() && libDir.back() != '/') libDir += '/';
  char const* saved = std::getenv("LD_LIBRARY_PATH");
  // No empty entry: the loader would read it as the working directory.
  std::string libPath = "LD_LIBRARY_PATH=" + libDir + (saved && *saved ? std::string(":") + saved : std::string());
  std::string workDir = program.substr(0, program.rfind('/') + 1);

  std::vector<std::string> envText;
  for (char** e = environ; e && *e; ++e)
    if (std::strncmp(*e, "LD_LIBRARY_PATH=", 16) != 0) envText.emplace_back(*e);
  envText.push_back(libPath);
  std::vector<char*> envp;
  for (auto& e : envText) envp.push_back(&e[0]);
  envp.push_back(nullptr);
  std::string name = "steward", option = "-K";
  char* argv[] = {&name[0], &option[0], nullptr};
  rlimit limit{};
  int maxFd = ::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY
                  ? static_cast<int>(std::min<rlim_t>(limit.rlim_cur, 65536))
                  : 4096;

  // Detached: a new session, forked twice so that the program is nobody's child here. After the fork only
  // async-signal-safe calls follow.
  pid_t pid = ::fork();
  if (pid < 0) return false;
  if (pid == 0) {
    ::setsid();
    pid_t second = ::fork();
    if (second != 0) ::_exit(second < 0 ? 1 : 0);
    for (int fd = 3; fd < maxFd; ++fd) ::close(fd);
    // Nothing of the program's reaches the terminal of the process that started it (a federate's): it reports
    // through its own windows and log (issue 87).
    int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) {
      for (int fd = 0; fd <= 2; ++fd) ::dup2(null, fd);
      if (null > 2) ::close(null);
    }
    if (::chdir(workDir.c_str()) != 0) ::_exit(127);
    ::execve(program.c_str(), argv, envp.data());
    ::_exit(127);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  bool started = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (started) QORRti::DtYield();
  return started;
}

// ---- reading ---------------------------------------------------------------------------------------------------

bool DtStewardClient::tick(unsigned int seconds) {
  if (isDisabled()) {
    // Nothing to read without an assistant: a tick costs a clock reading until the next look.
    lookForAnAssistant();
    if (!isConnected()) return false;
  }
  if (myClock.absRealTime() > myNextConnTest && isConnected()) {
    bool ok;
    {
      std::lock_guard<std::recursive_mutex> lock(myMutex);
      ok = mySocket && mySocket->testConnectionStatus();
    }
    if (!ok) processDisconnect();
    myNextConnTest = myClock.absRealTime() + myConnTestInterval;
  }
  double start = myClock.absRealTime();
  bool any = false;
  bool got = true;
  // Bounded even with budget 0: it ends when a pass dispatches nothing, and every pass is 0.25 s at most.
  while (got && (seconds == 0 || myClock.absRealTime() < start + seconds)) {
    got = readAndProcess(0.25);
    any = any || got;
  }
  return any;
}

bool DtStewardClient::readAndProcess(double seconds) {
  if (!isConnected()) {
    if (!initialize()) return false;
    if (!isConnected()) return false;
  }
  bool dispatched = false;
  double deadline = myClock.absRealTime() + seconds;
  while (isConnected() && myClock.absRealTime() < deadline) {
    int status = DtAssistantReadNothing;
    std::unique_ptr<DtAssistantMsg> msg(netRead(&status));
    if (status == DtAssistantReadOk && msg) {
      bool verbose = QORRti::DtVerbose.okToPrint();
      if (verbose) {
        QORRti::DtVerbose << "[=================================================\n";
        QORRti::DtVerbose("Assistant Client Received Message at time %s\n", timeString(myClock).c_str());
        msg->print();
        QORRti::DtVerbose << "------------------------------\n";
      }
      myCallbacks.processMsg(*msg);
      dispatched = true;
      if (verbose) QORRti::DtVerbose << "------------------------------\n=================================================]\n";
      continue;
    }
    if (status == DtAssistantReadNothing) break;
    if (status == DtAssistantReadBadVersion) {
      QORRti::DtDebug << "Invalid message version from Assistant. Disconnecting.\n";
      shutDownConnection();
      break;
    }
    QORRti::DtVerbose << "DtStewardClient::readAndProcess got invalid message: " << status << "\n";
    break;
  }
  return dispatched;
}

DtAssistantMsg* DtStewardClient::netRead(int* status) {
  std::lock_guard<std::recursive_mutex> lock(myMutex);
  if (!mySocket || !mySocket->isConnected()) return nullptr;
  char* bytes = nullptr;
  long count;
  try {
    count = mySocket->recvMessage(&bytes);
  } catch (...) {
    count = -1;
  }
  int st = DtAssistantReadNothing;
  std::unique_ptr<DtAssistantMsg> placed(DtAssistantReadFrame(bytes, count, *myFactory, st));
  if (status) *status = st;
  if (!placed) return nullptr;
  // The message lies on the socket's receive buffer, which the next read reuses: hand out a copy of its own.
  return placed->clone(true);
}

// ---- sending ---------------------------------------------------------------------------------------------------

unsigned int DtStewardClient::stamp(DtAssistantMsg const& msg) {
  auto const sequence = static_cast<unsigned int>(mySequence++);
  // The sender owns the message it built; only its header's sequence field is written.
  msg.netHeader()->sequence = sequence;
  return sequence;
}

bool DtStewardClient::sendBytes(DtAssistantMsg const& msg, bool flush) {
  std::lock_guard<std::recursive_mutex> lock(myMutex);
  if (!mySocket) return false;
  int taken = mySocket->sendMessage(reinterpret_cast<char*>(msg.netRep()), static_cast<unsigned long>(msg.length()),
                                    false, QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4), 0);
  if (flush) mySocket->flush();
  return taken > 0;
}

bool DtStewardClient::sendMsg(DtAssistantMsg const& msg) {
  if (!isConnected()) return false;
  if (!DtAssistantMsgFitsLink(msg, DtAssistantMaxTcpMsgSize, "DtStewardClient")) return false;
  bool verbose = QORRti::DtVerbose.okToPrint();
  if (verbose) {
    QORRti::DtVerbose << "<-------------------------------------------------\n";
    QORRti::DtVerbose("Assistant Client Sent Message at time %s\n", timeString(myClock).c_str());
    msg.print();
  }
  bool taken;
  {
    // Stamped and sent in one step, so that sequence numbers leave in order when several threads send.
    std::lock_guard<std::recursive_mutex> lock(myMutex);
    stamp(msg);
    taken = sendBytes(msg, false);
  }
  if (verbose) QORRti::DtVerbose << "------------------------------------------------->\n";
  if (!isConnected()) initialize();
  return taken;
}

DtAssistantMsg* DtStewardClient::sendMsgAndWait(DtAssistantMsg const& msg, DtAssistantMsgKind responseKind,
                                                unsigned int timeout) {
  if (!DtAssistantMsgFitsLink(msg, DtAssistantMaxTcpMsgSize, "DtStewardClient")) return nullptr;
  std::unique_ptr<DtAssistantMsg> answer;
  int sends = 0;
  bool timedOut = false;
  // "Without limit" still ends: a live assistant that never answers must not hold the component for ever (issue 87
  // asked for the bound: a federate waited on a dialog nobody answered).
  double const limit = timeout != 0 ? timeout : theLongestResponseWait;
  double const deadline = myClock.absRealTime() + limit;
  bool verbose = QORRti::DtVerbose.okToPrint();
  if (verbose) {
    QORRti::DtVerbose << "<-------------------------------------------------\n";
    QORRti::DtVerbose("Assistant Client Send Message and wait at time %s\n", timeString(myClock).c_str());
    msg.print();
    QORRti::DtVerbose << "------------------------------\n";
  }
  // A wait inside a callback of an outer wait keeps the outer one's request to restore afterwards.
  std::vector<unsigned int> outerSequences;
  outerSequences.swap(myAwaitedSequences);
  DtAssistantMsgKind outerKind = myAwaitedKind;
  std::unique_ptr<DtAssistantMsg> outerResponse(std::move(myResponse));
  myAwaitedKind = responseKind;
  auto restore = [&] {
    myAwaitedSequences.swap(outerSequences);
    myAwaitedKind = outerKind;
    myResponse = std::move(outerResponse);
  };
  bool shutDown = false;
  while (!answer && isConnected() && sends < 10 && !timedOut) {
    ++sends;
    myCallbacks.addMsgCallback(responseKind, &onResponse, this);
    {
      std::lock_guard<std::recursive_mutex> lock(myMutex);
      myAwaitedSequences.push_back(stamp(msg));
      sendBytes(msg, true);
    }
    if (isConnected()) {
      int const connections = mySuccessfulConnections;
      int j = 0;
      bool alive = true;
      bool told = false;
      long cycles = 0;
      while (!myResponse && !myShutDown && alive && !timedOut && connections == mySuccessfulConnections) {
        tick(1);
        QORRti::DtSleep(0.001);
        ++j;
        ++cycles;
        if (!told && cycles >= 1000) {
          QORRti::DtInfo << "Waiting for response from Steward.\n";
          told = true;
        }
        if (j >= 200) {
          j = 0;
          std::lock_guard<std::recursive_mutex> lock(myMutex);
          alive = mySocket && mySocket->testConnectionStatus();
        }
        timedOut = myClock.absRealTime() > deadline;
      }
      if (myShutDown) {
        shutDown = true;
      } else if (myClock.absRealTime() >= deadline) {
        QORRti::DtWarn << "Timeout waiting for response from assistant.\n";
      } else if (!myResponse) {
        QORRti::DtWarn << "Lost connection with the Steward while waiting for response.\n";
        if (isConnected()) QORRti::DtWarn << "Successfully reconnected to Steward, resending request.\n";
      }
      answer = std::move(myResponse);
    } else if (!initialize()) {
      myCallbacks.removeMsgCallback(responseKind, &onResponse, this);
      break;
    }
    myCallbacks.removeMsgCallback(responseKind, &onResponse, this);
    if (shutDown) break;
  }
  restore();
  if (shutDown) {
    char const* text = "Received shutdown message from Steward while waiting for response.";
    QORRti::DtFatal << text << "\n";
    QORRti::DtOutputStream* const streams[] = {&QORRti::DtWarn, &QORRti::DtVerbose, &QORRti::DtInfo,
                                               &QORRti::DtFatal, &QORRti::DtDebug};
    for (auto* s : streams) s->detachAllPrinters();
    throw QORRti::DtException((std::string("DtException: ") + text).c_str(), "DtStewardClient::sendMsgAndWait",
                              "stewardClient", __LINE__);
  }
  if (verbose) QORRti::DtVerbose << "------------------------------------------------->\n";
  return answer.release();
}

// ---- the messages of every component ---------------------------------------------------------------------------

bool DtStewardClient::sendLRCConnQueryMsg(bool error, QORRti::DtString& connectionName, bool& ridIsPreconfigured,
                                          QORRti::DtString& ridConfiguration, QORRti::DtInetAddr& tcpAddress,
                                          int& tcpPort, QORRti::DtInetAddr& tcpInterfaceAddress,
                                          QORRti::DtInetAddr& udpAddress, int& udpPort,
                                          QORRti::DtInetAddr& udpInterfaceAddress, int& forwarderPort,
                                          bool& useDorazad, bool& forceFullCompliance) {
  std::unique_ptr<DtAssistantMsg> answer = askForConnection(error);
  auto const* reply = static_cast<DtAssistantConnQueryMsg const*>(answer.get());
  if (!reply || !reply->isAccepted()) return false;
  readConnection(*reply, connectionName, ridIsPreconfigured, ridConfiguration, tcpAddress, tcpPort, tcpInterfaceAddress,
                 udpAddress, udpPort, udpInterfaceAddress, forwarderPort, forceFullCompliance);
  useDorazad = reply->useDorazad();
  return true;
}

bool DtStewardClient::sendForwardingComponentConnQueryMsg(
    bool, QORRti::DtString& connectionName, bool& ridIsPreconfigured, QORRti::DtString& ridConfiguration,
    QORRti::DtInetAddr& tcpAddress, int& tcpPort, QORRti::DtInetAddr& tcpInterfaceAddress,
    QORRti::DtInetAddr& udpAddress, int& udpPort, QORRti::DtInetAddr& udpInterfaceAddress,
    QORRti::DtInetAddr& additionalForwarderConnectionAddr, int& forwarderPort, bool& forceFullCompliance) {
  std::unique_ptr<DtAssistantMsg> answer = askForConnection(false);
  auto const* reply = static_cast<DtAssistantConnQueryMsg const*>(answer.get());
  if (!reply || !reply->isAccepted()) return false;
  readConnection(*reply, connectionName, ridIsPreconfigured, ridConfiguration, tcpAddress, tcpPort, tcpInterfaceAddress,
                 udpAddress, udpPort, udpInterfaceAddress, forwarderPort, forceFullCompliance);
  additionalForwarderConnectionAddr = reply->additionalForwarderConnectionAddr();
  return true;
}

std::unique_ptr<DtAssistantMsg> DtStewardClient::askForConnection(bool error) {
  std::unique_ptr<DtAssistantConnQueryMsg> msg = makeMsg<DtAssistantConnQueryMsg>(DtAssistantConnQueryMsgKind);
  if (!msg || !isConnected()) return nullptr;
  msg->setError(error);
  std::unique_ptr<DtAssistantMsg> answer(sendMsgAndWait(*msg, DtAssistantConnQueryMsgKind, 0));
  if (!dynamic_cast<DtAssistantConnQueryMsg const*>(answer.get())) return nullptr;
  return answer;
}

void DtStewardClient::readConnection(DtAssistantConnQueryMsg const& reply, QORRti::DtString& connectionName,
                                     bool& ridIsPreconfigured, QORRti::DtString& ridConfiguration,
                                     QORRti::DtInetAddr& tcpAddress, int& tcpPort,
                                     QORRti::DtInetAddr& tcpInterfaceAddress, QORRti::DtInetAddr& udpAddress,
                                     int& udpPort, QORRti::DtInetAddr& udpInterfaceAddress, int& forwarderPort,
                                     bool& forceFullCompliance) {
  connectionName = reply.connectionName();
  ridIsPreconfigured = reply.ridIsPreconfigured();
  ridConfiguration = reply.ridConfiguration();
  tcpAddress = reply.tcpAddress();
  tcpPort = reply.tcpPort();
  tcpInterfaceAddress = reply.tcpInterfaceAddress();
  udpAddress = reply.udpAddress();
  udpPort = reply.udpPort();
  udpInterfaceAddress = reply.udpInterfaceAddress();
  forwarderPort = reply.forwarderPort();
  forceFullCompliance = reply.forceFullCompliance();
}

bool DtStewardClient::sendLatencyTestMsg(DtAssistantMsg const& msg) { return sendMsg(msg); }
bool DtStewardClient::sendLatencyTestStatusMsg(DtAssistantMsg const& msg) { return sendMsg(msg); }

void DtStewardClient::sendNotifyMsg(QORRti::DtString const& text, QORRti::DtNotifyLevelType level) {
  std::unique_ptr<DtAssistantNotifyMsg> msg = makeMsg<DtAssistantNotifyMsg>(DtAssistantNotifyMsgKind);
  if (!msg) return;
  try {
    msg->setText(text);
    msg->setNotifyLevel(level);
  } catch (QORRti::DtException const& e) {
    // Said on the streams; when the printer is forwarding this very line, it leaves the warning alone.
    QORRti::DtWarn << "Notify line of " << text.length() << " bytes not sent to the assistant: " << e.what() << "\n";
    return;
  }
  sendMsg(*msg);
}

void DtStewardClient::sendDialogBoxMsg(QORRti::DtString const& text, QORRti::DtString const& advancedText) {
  std::unique_ptr<DtAssistantPopupMsg> msg = makeMsg<DtAssistantPopupMsg>(DtAssistantPopupMsgKind);
  if (!msg) return;
  try {
    msg->set(text, advancedText);
  } catch (QORRti::DtException const& e) {
    QORRti::DtWarn << "Pop-up of " << text.length() + advancedText.length()
                   << " bytes not sent to the assistant: " << e.what() << "\n";
    return;
  }
  sendMsg(*msg);
}

void DtStewardClient::sendSignalTickedMsg() {
  std::unique_ptr<DtAssistantMsg> msg(myFactory ? myFactory->create(DtAssistantSignalTickedMsgKind, nullptr)
                                                : nullptr);
  if (msg) sendMsg(*msg);
}

void DtStewardClient::sendClose() {
  std::unique_ptr<DtAssistantConnMsg> msg = makeMsg<DtAssistantConnMsg>(DtAssistantConnMsgKind);
  if (!msg) return;
  msg->setDisconnect(true);
  msg->setComponentType(myType);
  sendMsg(*msg);
}

void DtStewardClient::sendRidParamsMsg(QORRti::DtString const& ridParams, QORRti::DtFilename const& ridFile,
                                       QORRti::DtString const& federationName, unsigned int federateHandle) {
  std::unique_ptr<DtAssistantRidParamsMsg> msg = makeMsg<DtAssistantRidParamsMsg>(DtAssistantRidParamsMsgKind);
  if (!msg) return;
  try {
    msg->setRidFilename(ridFile);
    msg->setRidParams(ridParams);
    msg->setIsRequest(false);
    msg->setFederation(federationName);
    msg->setFederateHandle(federateHandle);
  } catch (QORRti::DtException const& e) {
    QORRti::DtWarn << "RTI settings not sent to the assistant: " << e.what() << "\n";
    return;
  }
  sendMsg(*msg);
}

void DtStewardClient::dispatchMsg(DtAssistantMsg const& msg) const { myCallbacks.processMsg(msg); }

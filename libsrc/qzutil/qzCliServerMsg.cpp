#include <QOR/qzutil/qzCliServerMsg.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzShmQueue.h>
#include <errno.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace QORRti {

namespace {

char const* kindName(int kind) {
  switch (kind) {
    case DtCsMsgWaitingKind:
      return "MsgWaiting";
    case DtCsAddClientKind:
      return "AddClient";
    case DtCsClientPacketKind:
      return "ClientPacket";
    case DtCsControlReqKind:
      return "ControlReq";
    case DtCsFilterKind:
      return "Filter";
    case DtCsAckKind:
      return "Ack";
    case DtCsCliQuotaKind:
      return "CliQuota";
    case DtCsServerPacketKind:
      return "ServerPacket";
    case DtCsStateReturnKind:
      return "StateReturn";
    case DtCsCStateReturnKind:
      return "CStateReturn";
    case DtCsWarningKind:
      return "Warning";
    case DtCsNoticeKind:
      return "Notice";
    case DtCsMulticastReqKind:
      return "MulticastReq";
    default:
      return nullptr;
  }
}

char const* const thePathPrefixes[] = {"", "/tmp/qzd-", "/tmp/qzs-"};

bool pathExists(char const* path) {
  struct stat info;
  return ::stat(path, &info) == 0;
}

}  // namespace

unsigned long DtClientServerMsg::lengthOfKind(int kind) {
  switch (kind) {
    case DtCsMsgWaitingKind:
    case DtCsCliQuotaKind:
      return 2;
    case DtCsAddClientKind:
      return 176;
    case DtCsClientPacketKind:
    case DtCsControlReqKind:
      return 8;
    case DtCsFilterKind:
    case DtCsMulticastReqKind:
      return 12;
    case DtCsAckKind:
      return 24;
    case DtCsServerPacketKind:
    case DtCsStateReturnKind:
      return 16;
    case DtCsCStateReturnKind:
      return 40;
    case DtCsWarningKind:
      return 164;
    case DtCsNoticeKind:
      return 4;
    default:
      return 0;
  }
}

DtClientServerMsg::DtClientServerMsg(int kind, unsigned long length) : myLength(length) {
  std::memset(myBytes, 0, sizeof myBytes);
  myBytes[0] = static_cast<unsigned char>(kind);
  myBytes[1] = DtCsProtocolVersion;
}

DtClientServerMsg::DtClientServerMsg(DtCsMsg const* received) : DtClientServerMsg(received, DtCsMaxMsgLength) {}

DtClientServerMsg::DtClientServerMsg(DtCsMsg const* received, unsigned long available) : myLength(0) {
  std::memset(myBytes, 0, sizeof myBytes);
  if (!received || available == 0) {
    DtWarn("Empty msg in  DtClientServerMsg()\n");
    return;
  }
  int kind = received->kind;
  // The kind stays known even when the record is refused, so that printing names what arrived.
  myBytes[0] = received->kind;
  if (available >= 2) myBytes[1] = received->version;
  unsigned long length = lengthOfKind(kind);
  if (length == 0) {
    DtWarn("Unknown msg kind (%d) in  DtClientServerMsg()", kind);
    return;
  }
  if (length > available) {
    DtWarn("Truncated %s msg (%lu of %lu bytes) in  DtClientServerMsg()\n", kindName(kind), available, length);
    return;
  }
  std::memcpy(myBytes, received, length);
  myLength = length;
}

void DtClientServerMsg::putU8(int offset, unsigned int value) { myBytes[offset] = static_cast<unsigned char>(value); }
void DtClientServerMsg::putU16(int offset, unsigned int value) {
  unsigned short v = static_cast<unsigned short>(value);
  std::memcpy(myBytes + offset, &v, sizeof v);
}
void DtClientServerMsg::putU32(int offset, unsigned int value) { std::memcpy(myBytes + offset, &value, sizeof value); }
void DtClientServerMsg::putText(int offset, char const* text) {
  if (text) std::strncpy(reinterpret_cast<char*>(myBytes + offset), text, DtCsTextLength);
}
unsigned int DtClientServerMsg::u8(int offset) const { return myBytes[offset]; }
unsigned int DtClientServerMsg::u16(int offset) const {
  unsigned short v;
  std::memcpy(&v, myBytes + offset, sizeof v);
  return v;
}
unsigned int DtClientServerMsg::u32(int offset) const {
  unsigned int v;
  std::memcpy(&v, myBytes + offset, sizeof v);
  return v;
}

void DtClientServerMsg::print() {
  char const* name = kindName(kind());
  if (!name) {
    DtWarn("Unknown msg kind (%d) in  DtClientServerMsg::print()", kind());
    return;
  }
  DtVerbose("%s message (version %d):\n", name, version());
}

int DtSocketMsg::send() {
  if (mySocket < 0) return 0;
  ssize_t written = ::write(mySocket, myBytes, myLength);
  if (written == static_cast<ssize_t>(myLength)) return static_cast<int>(written);
  if (written >= 0) {
    DtWarn("DtSocket partial write %d of %d\n", static_cast<int>(written), static_cast<int>(myLength));
    return 0;
  }
  switch (errno) {
    case EDESTADDRREQ:
    case ECONNRESET:
      return -1;
    case ENOBUFS:
      return 0;
    default:
      DtWarnPerror("DtSocketMsg write");
      return -1;
  }
}

int DtShmMsg::send() {
  if (!myWriter) return 0;
  return myWriter->Write(reinterpret_cast<char*>(myBytes), myLength);
}

DtCsAddClientMsg::DtCsAddClientMsg(int socket, unsigned short word2, int word4, int word8, int word12, char* text)
    : DtSocketMsg(socket, DtCsAddClientKind, 176) {
  putU16(2, word2);
  putU32(4, static_cast<unsigned int>(word4));
  putU32(8, static_cast<unsigned int>(word8));
  putU32(12, static_cast<unsigned int>(word12));
  putText(16, text);
}

DtCsControlReqMsg::DtCsControlReqMsg(int socket, unsigned short word2, unsigned int word4)
    : DtSocketMsg(socket, DtCsControlReqKind, 8) {
  putU16(2, word2);
  putU32(4, word4);
}

DtCsMulticastReqMsg::DtCsMulticastReqMsg(int socket, unsigned short request, unsigned int address,
                                         unsigned int clientId)
    : DtSocketMsg(socket, DtCsMulticastReqKind, 12) {
  setRequest(request);
  setClientId(clientId);
  setAddr(address);
}

DtCsFilterMsg::DtCsFilterMsg(int socket, unsigned char byte2, unsigned char byte3, unsigned int word4,
                             unsigned int word8)
    : DtSocketMsg(socket, DtCsFilterKind, 12) {
  putU8(2, byte2);
  putU8(3, byte3);
  putU32(4, word4);
  putU32(8, word8);
}

DtCsAckMsg::DtCsAckMsg(int socket, unsigned char byte2, unsigned int word4, unsigned int word8, unsigned int word12,
                       int word16, int word20)
    : DtSocketMsg(socket, DtCsAckKind, 24) {
  putU8(2, byte2);
  putU32(4, word4);
  putU32(8, word8);
  putU32(12, word12);
  putU32(16, static_cast<unsigned int>(word16));
  putU32(20, static_cast<unsigned int>(word20));
}

DtCsClientPacketMsg::DtCsClientPacketMsg(DtShmMsgQueueWriter* writer) : DtShmMsg(writer, DtCsClientPacketKind, 0) {
  DtWarn("Should no longer be trying to create new DtCsClientPacketMsgs\n");
}

int DtCsClientPacketMsg::send() {
  DtWarn("Should no longer be trying to send DtCsClientPacketMsgs\n");
  return -1;
}

DtCsServerPacketMsg::DtCsServerPacketMsg(DtShmMsgQueueWriter* writer, unsigned int word4, unsigned int word8,
                                         unsigned int length, char* packet)
    : DtShmMsg(writer, DtCsServerPacketKind, 16), myPacket(packet) {
  putU32(4, word4);
  putU32(8, word8);
  putU32(12, length);
}

int DtCsServerPacketMsg::send() {
  if (!myWriter) return 0;
  char* pieces[] = {reinterpret_cast<char*>(myBytes), myPacket};
  unsigned long lengths[] = {16, u32(12)};
  int result = myWriter->Writev(pieces, lengths, 2);
  return result > 16 ? result - 16 : result;
}

DtCsStateReturnMsg::DtCsStateReturnMsg(DtShmMsgQueueWriter* writer, unsigned char mode, unsigned short packetClients,
                                       unsigned short controlClients, int maxPacketClients, unsigned int port,
                                       unsigned char unbundling)
    : DtShmMsg(writer, DtCsStateReturnKind, 16) {
  putU8(2, mode);
  putU8(3, unbundling);
  putU16(4, packetClients);
  putU16(6, controlClients);
  putU32(8, static_cast<unsigned int>(maxPacketClients));
  putU32(12, port);
}

void DtCsStateReturnMsg::print() {
  DtClientServerMsg::print();
  unsigned int mode = u8(2);
  char const* modeText = mode == 0 ? "external" : mode == 1 ? "internal" : "but not well";
  DtInfo("    xolbar server on port %d is alive (%s) \n", static_cast<int>(u32(12)), modeText);
  DtInfo("    %sperforming unbundling\n", u8(3) ? "" : "not ");
  unsigned int packetClients = u16(4);
  int maximum = s32(8);
  std::string maximumText = maximum < 0 ? "no" : std::to_string(maximum);
  DtInfo("    %d packet %s (%s maximum)\n", static_cast<int>(packetClients), packetClients == 1 ? "client" : "clients",
         maximumText.c_str());
  unsigned int controlClients = u16(6);
  DtInfo("    %d control %s\n", static_cast<int>(controlClients), controlClients == 1 ? "client" : "clients");
}

DtCsCStateReturnMsg::DtCsCStateReturnMsg(DtShmMsgQueueWriter* writer, unsigned short flags,
                                         unsigned char serverDropsOldest, unsigned char serverWaits,
                                         unsigned char blockingFlags, int processId, unsigned int clientId,
                                         int receiveQueueBytes, int sendQueueBytes, int messagesReceived,
                                         int messagesSent, int newDropped, int oldDropped)
    : DtShmMsg(writer, DtCsCStateReturnKind, 40) {
  putU16(2, flags);
  putU8(4, serverDropsOldest);
  putU8(5, serverWaits);
  putU8(6, blockingFlags);
  putU32(8, static_cast<unsigned int>(processId));
  putU32(12, clientId);
  int const counters[] = {receiveQueueBytes, sendQueueBytes, messagesReceived, messagesSent, newDropped, oldDropped};
  for (int i = 0; i < 6; ++i) putU32(16 + 4 * i, static_cast<unsigned int>(counters[i]));
}

void DtCsCStateReturnMsg::print() {
  DtClientServerMsg::print();
  unsigned int flags = u16(2);
  unsigned int blocking = u8(6);
  DtInfo("    (%s) client %u (process %d): server sent %d, rcvd %d msgs\n", (flags & 0x100) ? "control" : "packet",
         u32(12), s32(8), s32(28), s32(24));
  DtInfo("    dropped %d old and %d new - ", s32(36), s32(32));
  DtInfo("sendQ %d bytes - recvQ %d bytes\n", s32(20), s32(16));
  std::string modes = "    Modes:";
  if (flags & 0x1) modes += " Read";
  if (flags & 0x2) modes += " Write";
  if (u8(4)) modes += " SvrDropOldest";
  if (flags & 0x10) modes += " CliDropOldest";
  if (u8(5)) modes += " SvrWait";
  if (flags & 0x60) modes += " CliWait";
  if (!(flags & 0x80)) modes += " Notify";
  if (blocking & 0x1) modes += " SvrBlockRead";
  if (blocking & 0x2) modes += " SvrBlockWrite";
  if (blocking & 0x4) modes += " CliBlockRead";
  if (blocking & 0x8) modes += " CliBlockWrite";
  DtInfo("%s\n", modes.c_str());
}

DtCsWarningMsg::DtCsWarningMsg(DtShmMsgQueueWriter* writer, unsigned short code, char* text)
    : DtShmMsg(writer, DtCsWarningKind, 164) {
  putU16(2, code);
  putText(4, text);
}

void DtCsWarningMsg::print() {
  DtClientServerMsg::print();
  // The text field is not terminated when it is full.
  DtWarn("    Server warning %d: %.*s\n", static_cast<int>(u16(2)), DtCsTextLength,
         reinterpret_cast<char const*>(myBytes + 4));
}

DtCsNoticeMsg::DtCsNoticeMsg(DtShmMsgQueueWriter* writer, unsigned short code) : DtShmMsg(writer, DtCsNoticeKind, 4) {
  putU16(2, code);
}

void DtCsNoticeMsg::print() {
  DtClientServerMsg::print();
  switch (u16(2)) {
    case 0:
      DtInfo("    Packet server now external\n");
      break;
    case 1:
      DtInfo("    Packet server now internal\n");
      break;
    case 2:
      DtWarn("    Closing socket: server external client quota exceeded\n");
      break;
    case 3:
      DtInfo("    ClientSocket: ping\n");
      break;
    case 4:
      DtWarn("    Packet server is closing socket\n");
      break;
    default:
      break;
  }
}

int DtPacketServerRequestPath(unsigned int key, char* buffer, int prefix) {
  if (key > 99999) {
    DtWarn("RequestPath key should be between 0 and 99999\n");
    key %= 100000;
  }
  if (prefix < 0 || prefix > 2) prefix = 2;
  if (!buffer) return 0;
  return std::sprintf(buffer, "%s%05u", thePathPrefixes[prefix], key);
}

int DtOpenUnixDgram(char* path, DtOpenUnixDgramAction action, char* label) {
  bool const labelled = label != nullptr;
  char const* tag = labelled ? label : "DtOpenUnixDgram";
  int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    DtWarnPerror("%s socket failed", tag);
    return fd;
  }
  struct sockaddr_un address;
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  size_t const pathLength = path ? std::strlen(path) : 0;
  if (action != DtUnixDgramBind && action != DtUnixDgramConnect) return fd;
  if (pathLength == 0 || pathLength >= sizeof address.sun_path) {
    DtWarn("%s path %s does not fit a Unix socket address\n", tag, path ? path : "(none)");
    ::close(fd);
    return -1;
  }
  std::memcpy(address.sun_path, path, pathLength + 1);
  socklen_t const addressLength = static_cast<socklen_t>(pathLength + 2);
  if (action == DtUnixDgramBind) {
    ::unlink(path);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), addressLength) == 0) {
      // Owner only: with 0777 any user of the host could send the server requests; its packet ring is owner-only too.
      ::chmod(path, 0600);
      return fd;
    }
    DtWarnPerror("%s bind %s failed", tag, path);
  } else {
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), addressLength) == 0) return fd;
    if (!labelled && errno == ENOENT) {
      ::close(fd);
      return -1;
    }
    DtWarnPerror("%s connect %s failed", tag, path);
  }
  ::close(fd);
  return -1;
}

int DtPacketServerIsAlive(int key) {
  char path[32];
  DtPacketServerRequestPath(static_cast<unsigned int>(key), path, 2);
  if (pathExists(path)) return 1;
  char request[32];
  DtPacketServerRequestPath(static_cast<unsigned int>(key), request, 1);
  if (!pathExists(request)) return 0;
  return pathExists(path) ? 1 : -1;
}

}  // namespace QORRti

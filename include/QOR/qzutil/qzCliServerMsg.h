#pragma once

// Messages between a packet server and its client processes on one host: the control messages go over Unix
// datagram sockets whose paths derive from a numeric key, the packets and state reports through the shared
// packet ring. Each message is a packed record in host byte order: kind, protocol version 3, fields.

namespace QORRti {

class DtShmMsgQueueWriter;

// The head of a received record.
struct DtCsMsg {
  unsigned char kind;
  unsigned char version;
};

enum DtCsMsgKind {
  DtCsMsgWaitingKind = 0,
  DtCsAddClientKind = 1,
  DtCsClientPacketKind = 2,
  DtCsControlReqKind = 4,
  DtCsFilterKind = 5,
  DtCsAckKind = 6,
  DtCsCliQuotaKind = 7,
  DtCsServerPacketKind = 8,
  DtCsStateReturnKind = 9,
  DtCsCStateReturnKind = 10,
  DtCsWarningKind = 11,
  DtCsNoticeKind = 12,
  DtCsMulticastReqKind = 13
};

constexpr int DtCsProtocolVersion = 3;
constexpr unsigned long DtCsMaxMsgLength = 176;
constexpr int DtCsTextLength = 160;

class DtClientServerMsg {
 public:
  // Wraps received bytes, whose first byte gives the kind and so the length; the bytes must hold that
  // length. An unknown kind warns and leaves the length 0.
  explicit DtClientServerMsg(DtCsMsg const* received);
  // The same for a record of available bytes: a record shorter than its kind's length warns and leaves the
  // length 0, so that nothing is read past what arrived.
  DtClientServerMsg(DtCsMsg const* received, unsigned long available);
  virtual ~DtClientServerMsg() {}

  virtual int send() = 0;
  virtual void print();

  // The record's length for a kind, 0 for a kind that has no message.
  static unsigned long lengthOfKind(int kind);

  unsigned char const* bytes() const { return myBytes; }
  unsigned long length() const { return myLength; }
  int kind() const { return myBytes[0]; }
  int version() const { return myBytes[1]; }

 protected:
  DtClientServerMsg(int kind, unsigned long length);
  void putU8(int offset, unsigned int value);
  void putU16(int offset, unsigned int value);
  void putU32(int offset, unsigned int value);
  void putText(int offset, char const* text);
  unsigned int u8(int offset) const;
  unsigned int u16(int offset) const;
  unsigned int u32(int offset) const;
  int s32(int offset) const { return static_cast<int>(u32(offset)); }

  alignas(8) unsigned char myBytes[DtCsMaxMsgLength];
  unsigned long myLength;
};

// A message that goes over a Unix datagram socket.
class DtSocketMsg : public DtClientServerMsg {
 public:
  // The byte count written; 0 for nothing to write, a partial write or a full buffer; -1 for a failure.
  int send() override;

 protected:
  DtSocketMsg(int socket, int kind, unsigned long length) : DtClientServerMsg(kind, length), mySocket(socket) {}
  int mySocket;
};

// A message that goes through the shared packet ring.
class DtShmMsg : public DtClientServerMsg {
 public:
  // 0 without a writer, else the writer's result.
  int send() override;

 protected:
  DtShmMsg(DtShmMsgQueueWriter* writer, int kind, unsigned long length)
      : DtClientServerMsg(kind, length), myWriter(writer) {}
  DtShmMsgQueueWriter* myWriter;
};

class DtCsMsgWaitingMsg : public DtSocketMsg {
 public:
  explicit DtCsMsgWaitingMsg(int socket) : DtSocketMsg(socket, DtCsMsgWaitingKind, 2) {}
};

class DtCsCliQuotaMsg : public DtSocketMsg {
 public:
  explicit DtCsCliQuotaMsg(int socket) : DtSocketMsg(socket, DtCsCliQuotaKind, 2) {}
};

class DtCsAddClientMsg : public DtSocketMsg {
 public:
  DtCsAddClientMsg(int socket, unsigned short word2, int word4, int word8, int word12, char* text);
};

class DtCsControlReqMsg : public DtSocketMsg {
 public:
  DtCsControlReqMsg(int socket, unsigned short word2, unsigned int word4);
};

class DtCsMulticastReqMsg : public DtSocketMsg {
 public:
  DtCsMulticastReqMsg(int socket, unsigned short request, unsigned int address, unsigned int clientId);
  void setRequest(unsigned short request) { putU16(2, request); }
  void setAddr(unsigned int address) { putU32(4, address); }
  void setClientId(unsigned int clientId) { putU32(8, clientId); }
};

class DtCsFilterMsg : public DtSocketMsg {
 public:
  DtCsFilterMsg(int socket, unsigned char byte2, unsigned char byte3, unsigned int word4, unsigned int word8);
};

class DtCsAckMsg : public DtSocketMsg {
 public:
  DtCsAckMsg(int socket, unsigned char byte2, unsigned int word4, unsigned int word8, unsigned int word12, int word16,
             int word20);
};

// Obsolete: it can be made but only complains.
class DtCsClientPacketMsg : public DtShmMsg {
 public:
  explicit DtCsClientPacketMsg(DtShmMsgQueueWriter* writer);
  int send() override;
};

// A 16-byte header followed, in the same packet, by the packet bytes it announces.
class DtCsServerPacketMsg : public DtShmMsg {
 public:
  DtCsServerPacketMsg(DtShmMsgQueueWriter* writer, unsigned int word4, unsigned int word8, unsigned int length,
                      char* packet);
  // The packet bytes written (or the writer's result when it wrote no more than the header).
  int send() override;

 private:
  char* myPacket;
};

class DtCsStateReturnMsg : public DtShmMsg {
 public:
  DtCsStateReturnMsg(DtShmMsgQueueWriter* writer, unsigned char mode, unsigned short packetClients,
                     unsigned short controlClients, int maxPacketClients, unsigned int port, unsigned char unbundling);
  void print() override;
};

class DtCsCStateReturnMsg : public DtShmMsg {
 public:
  DtCsCStateReturnMsg(DtShmMsgQueueWriter* writer, unsigned short flags, unsigned char serverDropsOldest,
                      unsigned char serverWaits, unsigned char blockingFlags, int processId, unsigned int clientId,
                      int receiveQueueBytes, int sendQueueBytes, int messagesReceived, int messagesSent, int newDropped,
                      int oldDropped);
  void print() override;
};

class DtCsWarningMsg : public DtShmMsg {
 public:
  DtCsWarningMsg(DtShmMsgQueueWriter* writer, unsigned short code, char* text);
  void print() override;
};

class DtCsNoticeMsg : public DtShmMsg {
 public:
  DtCsNoticeMsg(DtShmMsgQueueWriter* writer, unsigned short code);
  void print() override;
};

enum DtOpenUnixDgramAction { DtUnixDgramBind = 0, DtUnixDgramConnect = 1 };

// Writes the path of a key (prefix, then the key as five digits) into buffer, which must hold the prefix,
// five digits and the terminator; answers the characters written. Prefix 0 is empty, 1 "/tmp/qzd-", 2 (and
// any other number) "/tmp/qzs-". A key above 99999 warns and is taken modulo 100000.
int DtPacketServerRequestPath(unsigned int key, char* buffer, int prefix);

// A datagram socket bound to (served at) or connected to the path, or -1. A bound path is open to its owner
// only, like the shared ring the server hands packets through.
int DtOpenUnixDgram(char* path, DtOpenUnixDgramAction action, char* label);

// 1 when the server path of the key exists, -1 when only the client-request path exists, else 0.
int DtPacketServerIsAlive(int key);

}  // namespace QORRti

#pragma once

#include <QOR/qzutil/qzFilename.h>
#include <QOR/qzutil/qzInetAddr.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <vector>

namespace QORRti {

class DtInetSocket;
class DtInetSocketMgr;
class DtInetTcpSocket;

class DtInetFileTransportObject;

// Copies whole files between hosts over TCP: listens for incoming transfers, writes each received file into
// the target directory under its base name and tells the registered callbacks, and sends local files to
// the transporter at an address and port. One connection carries one file in packets of at most the maximum
// packet buffer size. Everything read from a peer is checked against what arrived: a bad packet, a silent
// peer or a name with directories never writes outside the target directory or stops the caller for good.
class DtInetFileTransporter {
 public:
  typedef int DtInetFileTransportFlags;
  typedef void (*DtFileTransferedCb)(DtFilename const&, void*);

  // Seconds a transfer may go without a byte before it is given up, unless changed.
  static constexpr double theIdleLimit = 10.0;

  DtInetFileTransporter(int port, bool searchRange, int rangeSize, DtFilename const& targetDirectory,
                        int* portOut = nullptr, bool ipv6 = false);
  DtInetFileTransporter(DtInetFileTransporter const&) = delete;
  DtInetFileTransporter& operator=(DtInetFileTransporter const&) = delete;
  virtual ~DtInetFileTransporter();

  // Accepts pending transfers and receives each completely.
  virtual void tick();
  virtual int port() const { return myPort; }
  virtual void addFileTransferedCallback(DtFileTransferedCb callback, void* data);
  virtual void removeFileTransferedCallback(DtFileTransferedCb callback, void* data);
  virtual bool sendFile(DtFilename const& file, DtInetAddr const& address, int port);
  virtual bool sendFile(DtFilename const& file, DtInetAddr const& address);
  virtual void receiveFile(DtInetTcpSocket* socket);
  virtual int nextFileIdentifier();
  virtual bool readFileToBuffer(std::ifstream& in, std::vector<char>& buffer, int size, int& sizeOut,
                                DtInetFileTransportFlags& flags);
  virtual void finishFile(DtInetFileTransportObject& object);
  virtual DtInetFileTransportObject& transportObject(int fileId);

  DtFilename const& targetDirectory() const { return myTargetDirectory; }
  bool setTargetDirectory(DtFilename const& directory);
  void setIdleLimit(double seconds) { myIdleLimit = seconds; }

  // The name a received file is stored under: the last component of the sent name ("/" or "\" separated),
  // empty when that is empty, "." or "..".
  static DtFilename receivedBaseName(char const* sentName);

 private:
  static bool receiveFileCb(DtInetSocket* socket, void* transporter);

  std::map<DtFileTransferedCb, void*> myCallbacks;
  int myPort;
  DtInetSocketMgr* mySocketMgr;
  DtFilename myTargetDirectory;
  std::map<int, DtInetFileTransportObject> myTransportObjects;
  std::vector<DtInetSocket*> myFinishedSockets;
  double myIdleLimit;
};

// One file being received.
class DtInetFileTransportObject {
 public:
  DtInetFileTransportObject() = default;

  int myFileId = 0;
  DtFilename myFilename;
  int myFileLength = 0;
  std::int64_t myDataLength = 0;
  std::int64_t myBytesReceived = 0;
  std::vector<char> myData;
  DtInetFileTransporter::DtInetFileTransportFlags myFlags = 0;
  // The first packet, with the lengths and the name, has been taken in.
  bool myStarted = false;
};

}  // namespace QORRti

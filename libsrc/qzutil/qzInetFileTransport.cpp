#include <QOR/qzutil/qzInetEndpoint.h>
#include <QOR/qzutil/qzInetFileTransport.h>
#include <QOR/qzutil/qzInetSocketMgr.h>
#include <QOR/qzutil/qzInetTcpSocket.h>
#include <QOR/qzutil/qzInetUtils.h>
#include <QOR/qzutil/qzNetTypes.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzUtil.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>

namespace QORRti {

namespace {

int theFilesSent = 0;

constexpr unsigned int theServerFlags = 0xC3;
constexpr unsigned int theConnectionFlags = 0xCC3;
constexpr unsigned int theClientFlags = 0xC83;
constexpr int theFirstHeader = 20;
constexpr int theLaterHeader = 8;

unsigned int wordAt(char const* bytes, int offset) {
  DtNetU32 word;
  std::memcpy(static_cast<void*>(&word), bytes + offset, sizeof word);
  return word;
}

void putWord(std::vector<char>& packet, int offset, unsigned int value) {
  DtNetU32 word(value);
  std::memcpy(packet.data() + offset, static_cast<void const*>(&word), sizeof word);
}

}  // namespace

DtInetFileTransporter::DtInetFileTransporter(int port, bool searchRange, int rangeSize,
                                             DtFilename const& targetDirectory, int* portOut, bool ipv6)
    : myPort(-1), mySocketMgr(nullptr), myIdleLimit(theIdleLimit) {
  setTargetDirectory(targetDirectory);
  int attempts = searchRange ? rangeSize : 1;
  DtInetUtils::DtInetAddrFamily family = ipv6 ? DtInetUtils::DtInetAddrIPv6 : DtInetUtils::DtInetAddrIPv4;
  int current = port;
  for (int i = 0; i < attempts; ++i, ++current) {
    DtInetEndpoint endpoint(DtInetAddr::inaddrAny(family), static_cast<unsigned short>(current), DtInetProtocolTCP);
    auto* manager = new DtInetSocketMgr(endpoint, nullptr, theServerFlags, theConnectionFlags, family);
    DtInetSocket* server = manager->serverSocket();
    if (server && server->isOk()) {
      mySocketMgr = manager;
      break;
    }
    delete manager;
  }
  if (mySocketMgr) {
    myPort = mySocketMgr->serverSocket()->localEndpoint().port();
    mySocketMgr->addSocketAdditionCallback(receiveFileCb, this, -1);
  } else {
    DtWarn << "XOLBAR(DtInetFileTransporter) Could not find a free port in range " << port << " to " << port + rangeSize
           << std::endl;
  }
  if (portOut) *portOut = myPort;
}

DtInetFileTransporter::~DtInetFileTransporter() {
  if (mySocketMgr) {
    mySocketMgr->removeSocketAdditionCallback(receiveFileCb, this);
    for (DtInetSocket* socket : myFinishedSockets) {
      mySocketMgr->removeConnection(socket);
      delete socket;
    }
    delete mySocketMgr;
  }
}

bool DtInetFileTransporter::setTargetDirectory(DtFilename const& directory) {
  myTargetDirectory = directory;
  return DtMakeDirectory(directory);
}

void DtInetFileTransporter::tick() {
  if (!mySocketMgr) return;
  mySocketMgr->processConnections();
  // The manager does not own its connections: each transfer's socket is closed once its file has passed.
  for (DtInetSocket* socket : myFinishedSockets) {
    mySocketMgr->removeConnection(socket);
    delete socket;
  }
  myFinishedSockets.clear();
}

bool DtInetFileTransporter::receiveFileCb(DtInetSocket* socket, void* transporter) {
  auto* self = static_cast<DtInetFileTransporter*>(transporter);
  if (auto* tcp = dynamic_cast<DtInetTcpSocket*>(socket)) self->receiveFile(tcp);
  self->myFinishedSockets.push_back(socket);
  return true;
}

void DtInetFileTransporter::addFileTransferedCallback(DtFileTransferedCb callback, void* data) {
  myCallbacks[callback] = data;
}

void DtInetFileTransporter::removeFileTransferedCallback(DtFileTransferedCb callback, void*) {
  myCallbacks.erase(callback);
}

int DtInetFileTransporter::nextFileIdentifier() {
  return static_cast<int>(static_cast<long>(std::time(nullptr)) + theFilesSent++);
}

bool DtInetFileTransporter::readFileToBuffer(std::ifstream& in, std::vector<char>& buffer, int size, int& sizeOut,
                                             DtInetFileTransportFlags& flags) {
  buffer.resize(static_cast<size_t>(size) + 1);
  in.read(buffer.data(), size);
  sizeOut = size;
  flags = 0;
  return static_cast<bool>(in) || size == 0;
}

DtInetFileTransportObject& DtInetFileTransporter::transportObject(int fileId) {
  auto found = myTransportObjects.find(fileId);
  if (found != myTransportObjects.end()) return found->second;
  DtInetFileTransportObject& object = myTransportObjects[fileId];
  object.myFileId = fileId;
  return object;
}

bool DtInetFileTransporter::sendFile(DtFilename const& file, DtInetAddr const& address) {
  return sendFile(file, address, myPort);
}

bool DtInetFileTransporter::sendFile(DtFilename const& file, DtInetAddr const& address, int port) {
  std::int64_t length = file.fileLength();
  int fileId = nextFileIdentifier();
  std::ifstream in(file.c_str(), std::ios::binary);
  // The wire carries lengths in 32 bits; a longer file cannot be described.
  if (!in || length > 0x7FFFFFFF) {
    DtWarn << "XOLBAR(DtInetFileTransporter): error opening file " << file.c_str() << std::endl;
    return false;
  }
  std::vector<char> data;
  int dataLength = 0;
  DtInetFileTransportFlags flags = 0;
  if (!readFileToBuffer(in, data, static_cast<int>(length), dataLength, flags)) {
    DtWarn << "XOLBAR(DtInetFileTransporter) error reading file " << file.c_str() << std::endl;
    return false;
  }
  std::string name = DtFilename::stripPath(file).c_str();
  int const maximum = DtInetUtils::getMaxPacketBufferSize();
  int const firstHeader = theFirstHeader + static_cast<int>(name.size()) + 1;
  if (name.empty() || firstHeader >= maximum) {
    DtWarn << "XOLBAR(DtInetFileTransporter): error opening file " << file.c_str() << std::endl;
    return false;
  }
  DtInetEndpoint to(address, static_cast<unsigned short>(port), DtInetProtocolTCP);
  DtInetTcpSocket socket(to, 0, nullptr, theClientFlags, true);
  if (!socket.isOk()) {
    DtWarn << "XOLBAR(DtInetFileTransporter): Could not create socket send()"
           << " to  " << to.toDtString(false).c_str();
    DtString error = socket.getLastErrorString();
    if (!error.isEmpty()) DtWarn << "\n" << error.c_str();
    DtWarn << std::endl;
    return false;
  }
  std::vector<char> packet(static_cast<size_t>(maximum));
  int sent = 0;
  bool first = true;
  while (sent < dataLength) {
    int header = first ? firstHeader : theLaterHeader;
    int room = maximum - header;
    int chunk = std::min(room, dataLength - sent);
    int packetLength = header + chunk;
    putWord(packet, 0, static_cast<unsigned int>(packetLength));
    putWord(packet, 4, static_cast<unsigned int>(fileId));
    if (first) {
      putWord(packet, 8, static_cast<unsigned int>(length));
      putWord(packet, 12, static_cast<unsigned int>(dataLength));
      putWord(packet, 16, static_cast<unsigned int>(flags));
      std::memcpy(packet.data() + theFirstHeader, name.c_str(), name.size() + 1);
    }
    std::memcpy(packet.data() + header, data.data() + sent, static_cast<size_t>(chunk));
    socket.send(packet.data(), static_cast<unsigned long>(packetLength), 0);
    DtDebug << "DtInetFileTransporter: Sent " << packetLength << " bytes in file transporter\n";
    sent += chunk;
    first = false;
    DtSleep(0.01);
  }
  socket.closeSocket();
  return true;
}

DtFilename DtInetFileTransporter::receivedBaseName(char const* sentName) {
  std::string name = sentName ? sentName : "";
  std::string::size_type cut = name.find_last_of("/\\");
  if (cut != std::string::npos) name = name.substr(cut + 1);
  if (name == "." || name == "..") name.clear();
  return DtFilename(name.c_str());
}

void DtInetFileTransporter::receiveFile(DtInetTcpSocket* socket) {
  int const maximum = DtInetUtils::getMaxPacketBufferSize();
  std::vector<char> buffer(static_cast<size_t>(maximum));
  int have = 0;
  bool receiving = false;  // a file of this connection is incomplete
  bool anyBytes = false;
  bool done = false;
  int fileId = 0;
  auto lastProgress = std::chrono::steady_clock::now();
  auto giveUp = [&](char const* why) {
    DtWarn << "FileTransporter: " << why << std::endl;
    if (receiving) myTransportObjects.erase(fileId);
    done = true;
  };
  while (!done) {
    if (!socket->isOk()) {
      giveUp("Socket error-Exiting transfer");
      break;
    }
    int n = socket->recv(buffer.data() + have, static_cast<unsigned long>(maximum - have), 0);
    // A receive error that leaves the socket usable counts as a receive without bytes: waiting on a peer that
    // sends nothing, or on such an error, would otherwise hold the caller for ever.
    if (n <= 0) {
      std::chrono::duration<double> idle = std::chrono::steady_clock::now() - lastProgress;
      if (idle.count() > myIdleLimit) {
        giveUp("No data from the sender-Exiting transfer");
        break;
      }
      DtSleep(0.001);
      continue;
    }
    lastProgress = std::chrono::steady_clock::now();
    anyBytes = true;
    have += n;
    // Every complete packet in the buffer; the start of the next one stays.
    while (!done && have >= 4) {
      // Judged as the unsigned word it is on the wire, so that the warning names the length that was sent.
      unsigned int const announced = wordAt(buffer.data(), 0);
      if (announced < static_cast<unsigned int>(theLaterHeader) || announced > static_cast<unsigned int>(maximum)) {
        giveUp(("Bad packet length " + std::to_string(announced) + "-Exiting transfer").c_str());
        break;
      }
      int const packetLength = static_cast<int>(announced);
      if (have < packetLength) break;
      DtDebug("FileTransporter: Received %d bytes in file transporter\n", packetLength);
      int id = static_cast<int>(wordAt(buffer.data(), 4));
      if (receiving && id != fileId) {
        giveUp("Packet of another file in one transfer-Exiting transfer");
        break;
      }
      fileId = id;
      receiving = true;
      DtInetFileTransportObject& object = transportObject(fileId);
      int dataStart = theLaterHeader;
      if (!object.myStarted) {
        char const* nameStart = buffer.data() + theFirstHeader;
        char const* terminator = packetLength > theFirstHeader
                                     ? static_cast<char const*>(std::memchr(
                                           nameStart, '\0', static_cast<size_t>(packetLength - theFirstHeader)))
                                     : nullptr;
        if (!terminator) {
          giveUp("First packet without a file name-Exiting transfer");
          break;
        }
        object.myFileLength = static_cast<int>(wordAt(buffer.data(), 8));
        object.myDataLength = wordAt(buffer.data(), 12);
        object.myFlags = static_cast<int>(wordAt(buffer.data(), 16));
        object.myFilename = receivedBaseName(nameStart);
        if (object.myFilename.isEmpty()) {
          giveUp("File name without a base name-Exiting transfer");
          break;
        }
        // Storage grows with the bytes that really arrive, not with what the first packet claims.
        object.myData.reserve(static_cast<size_t>(std::min<std::int64_t>(object.myDataLength, maximum)) + 1);
        object.myStarted = true;
        dataStart = static_cast<int>(terminator - buffer.data()) + 1;
      }
      int count = packetLength - dataStart;
      if (object.myBytesReceived + count > object.myDataLength) {
        giveUp("More data than the file announced-Exiting transfer");
        break;
      }
      object.myData.insert(object.myData.end(), buffer.data() + dataStart, buffer.data() + packetLength);
      object.myBytesReceived += count;
      have -= packetLength;
      if (have > 0) std::memmove(buffer.data(), buffer.data() + packetLength, static_cast<size_t>(have));
      if (object.myBytesReceived == object.myDataLength) {
        finishFile(object);
        receiving = false;
      }
      DtSleep(0.01);
    }
    if (!receiving && anyBytes && have == 0) done = true;
  }
}

void DtInetFileTransporter::finishFile(DtInetFileTransportObject& object) {
  int const fileId = object.myFileId;
  DtFilename path = DtFilename::combine(myTargetDirectory, object.myFilename);
  std::ofstream out(path.c_str(), std::ios::binary | std::ios::trunc);
  if (!out) {
    DtWarn << "DtInetFileTransporter: cant create file" << path.c_str() << std::endl;
    myTransportObjects.erase(fileId);
    return;
  }
  out.write(object.myData.data(), static_cast<std::streamsize>(object.myDataLength));
  out.close();
  if (!out) {
    DtWarn << "DtInetFileTransporter: Error writing file" << path.c_str() << std::endl;
    myTransportObjects.erase(fileId);
    return;
  }
  for (auto const& entry : myCallbacks) entry.first(path, entry.second);
  myTransportObjects.erase(fileId);
}

}  // namespace QORRti

// The assistant's server for local components reading what two components send, without a network: each component
// is a connection handed to the server as if accepted. The server's handlers do what an assistant's do: answer Conn
// messages with the component id, close a component that says it goes, forward what carries the
// assistant-to-assistant trailer (so the remote-command checks run) and answer commands.
//
// Input: a script of steps until the input ends. Each step is one byte: bit 0 picks the component, bits 1-2 the
// action: 0 and 1 send the next two-byte big-endian length of bytes, 2 ticks the server, 3 hangs the component
// up (it is not used again). At the end both components hang up and the server is ticked until they are gone.

#include <QOR/assistant/assistantMsgs.h>
#include <QOR/assistant/stewardServer.h>

#include <cstddef>
#include <cstdint>

#include "fakeClientSocket.h"
#include "fuzzInput.h"
#include "quietStreams.h"

namespace {

constexpr int theComponents = 2;

struct Handlers {
  DtStewardServer* server;

  static void onConn(DtAssistantMsg const& msg, void* self) {
    DtStewardServer* server = static_cast<Handlers*>(self)->server;
    int id = server->currentCompId();
    if (static_cast<DtAssistantConnMsg const&>(msg).isDisconnect())
      server->closeConn(id);
    else
      server->sendConnMsg(id, false, "assistant:0");
  }
  static void onCommand(DtAssistantMsg const& msg, void* self) {
    DtStewardServer* server = static_cast<Handlers*>(self)->server;
    server->sendAssistantCommandResponseMsg(server->currentCompId(),
                                            static_cast<DtAssistantCommandMsg const&>(msg).messageString());
  }
  static void onAny(DtAssistantMsg const& msg, void* self) {
    DtStewardServer* server = static_cast<Handlers*>(self)->server;
    if (msg.isAssistantToAssistantMessage()) {
      std::unique_ptr<DtAssistantMsg> copy(msg.clone(true));
      server->forwardMsg(*copy);
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  static qorfuzz::QuietStreams quiet;
  qorfuzz::FuzzInput input(data, size);
  // Port 0 on a device listens nowhere: the server only ever sees the connections handed to it.
  DtStewardServer server(2, 0, QORRti::DtInetAddr("127.0.0.1", nullptr));
  Handlers handlers{&server};
  server.addMsgCallback(DtAssistantConnMsgKind, &Handlers::onConn, &handlers);
  server.addMsgCallback(DtAssistantCommandMsgKind, &Handlers::onCommand, &handlers);
  server.addWildcardMsgCallback(&Handlers::onAny, &handlers);
  server.setAcceptRemoteCommands(size % 2 == 0);

  qorfuzz::FakeClientSocket* components[theComponents] = {};
  for (int i = 0; i < theComponents; ++i) {
    QORRti::DtInetEndpoint peer(QORRti::DtInetAddr("127.0.0.1"), static_cast<unsigned short>(41000 + i),
                                QORRti::DtInetProtocolTCP);
    auto* socket = new qorfuzz::FakeClientSocket(peer, &components[i]);
    if (!server.adoptConnection(socket)) delete socket;
  }
  while (!input.empty()) {
    std::uint8_t step = input.byte();
    qorfuzz::FakeClientSocket* component = components[step & 1];
    switch ((step >> 1) & 3) {
      case 0:
      case 1: {
        std::size_t length = static_cast<std::size_t>(input.byte()) << 8;
        length |= input.byte();
        std::vector<std::uint8_t> bytes = input.bytes(length);
        if (component) component->arrive(reinterpret_cast<char const*>(bytes.data()), bytes.size());
        break;
      }
      case 2:
        server.tick(0.001);
        break;
      default:
        if (component) component->hangUp();
        break;
    }
  }
  for (qorfuzz::FakeClientSocket* component : components)
    if (component) component->hangUp();
  // Bounded: each pass reads what a component holds, and a hung-up component goes at the end of a pass.
  for (int i = 0; i < 64 && server.numConnections() > 0; ++i) server.tick(0.001);
  return 0;
}

// A hubrelay of this host that waits for forwarders it cannot reach: the managers the steward builds open its
// status dialog, and the dialog's answers reach that hubrelay through the assistant server: accepting tells it to
// go on without them, rejecting tells it to exit.

#include <QOR/assistant/assistantAwaitingFwsMsg.h>
#include <QOR/assistant/stewardForwarderClient.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "federationsViewStack.h"
#include "forwarderConnStatusDialog.h"
#include "tempDir.h"

namespace {

constexpr int thePort = 6391;
constexpr char const* theDisplay = ":91";

// A forwarder's assistant client that never starts a steward of its own: one the rejection disconnects would
// otherwise start the installation's steward when it looks for an assistant again, outliving the test.
class QuietClient : public DtStewardForwarderClient {
 public:
  QuietClient() : DtStewardForwarderClient(AssistantForwarderComponent, thePort) { setStartAssistant(false); }
};

// A hubrelay's assistant client on a thread of its own (the assistant is served from the test's thread): it
// introduces itself, says it waits for an unreachable forwarder and records whether the assistant sent it the kind
// looked for. Bounded by its own deadline.
struct Hubrelay {
  std::atomic<bool> heard{false}, done{false};
  std::thread thread;
  explicit Hubrelay(DtAssistantMsgKind awaited) {
    thread = std::thread([this, awaited] {
      struct Look {
        DtAssistantMsgKind kind;
        std::atomic<bool>* heard;
      } look{awaited, &heard};
      QuietClient client;
      if (!client.isConnected()) return;
      client.addWildcardMsgCallback(
          [](DtAssistantMsg const& msg, void* data) {
            auto* l = static_cast<Look*>(data);
            if (msg.msgKind() == l->kind) *l->heard = true;
          },
          &look);
      client.updateForwarderInfo(QORRti::DtInetAddr("127.0.0.1"), 4000, QORRti::DtInetAddr("127.0.0.1"),
                                 QORRti::DtInetAddr("239.1.2.3"), 5000, QORRti::DtInetAddr("127.0.0.1"), false,
                                 QORRti::DtInetAddr(), 5001, false);
      client.sendClientInfo();
      DtAssistantAwaitingForwardersMsg msg;
      msg.setIsWaitingForForwarders(true);
      DtAssistantAwaitingForwardersMsg::Forwarders forwarders;
      forwarders[{QORRti::DtInetAddr("127.0.0.9"), 5001}] = {"west", false};
      if (!msg.setForwarders(forwarders)) return;
      client.sendMsg(msg);
      auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      while (!done && !heard && std::chrono::steady_clock::now() < deadline) {
        client.tick(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
    });
  }
  ~Hubrelay() {
    done = true;
    if (thread.joinable()) thread.join();
  }
};

DtForwarderConnStatusDialog* openStatusDialog() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* dialog = qobject_cast<DtForwarderConnStatusDialog*>(w))
      if (dialog->isVisible()) return dialog;
  return nullptr;
}

TEST(ForwarderWaitAnswer, AcceptGoesOnWithoutTheForwardersAndRejectEndsTheHubrelay) {
  struct Case {
    char const* name;
    bool accept;
    DtAssistantMsgKind sent;
  };
  for (Case const& c : {Case{"accepted", true, DtAssistantAwaitingForwardersMsgKind},
                        Case{"rejected", false, DtAssistantExitMsgKind}}) {
    SCOPED_TRACE(c.name);
    QOR_RUN_IN_PRIVATE_NETNS({
      QorTest::TempDir home("forwarder-wait");
      ::unsetenv("RTI_ASSISTANT_DISABLE");
      ::unsetenv("RTI_ASSISTANT_CLIENT_PORT");
      ::setenv("RTI_ASSISTANT_PORT", std::to_string(thePort).c_str(), 1);
      ::setenv("DISPLAY", theDisplay, 1);
      QorTest::ViewStack assistant(home, thePort, "Waiting");
      ASSERT_TRUE(assistant.server->isOk());
      Hubrelay hubrelay(c.sent);
      ASSERT_TRUE(assistant.until(30, [] { return openStatusDialog() != nullptr; })) << "no status dialog opened";
      DtForwarderConnStatusDialog* dialog = openStatusDialog();
      if (c.accept)
        dialog->accept();
      else
        dialog->reject();
      EXPECT_TRUE(assistant.until(30, [&] { return hubrelay.heard.load(); })) << "the hubrelay heard no answer";
    });
  }
}

}  // namespace

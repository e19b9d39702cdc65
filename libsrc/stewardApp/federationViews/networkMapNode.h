#pragma once

// One node drawn on the network map (a federate, the dorazad, the central forwarder, a peer forwarder or a
// lightweight centre): who it is, its status marker, and its eased glide towards the place the layout gave it.

#include <QOR/qzutil/qzString.h>

struct DtNetworkMapVec2 {
  float x = 0.0f;
  float y = 0.0f;
};

class DtNetworkMapNode {
 public:
  using _vec2 = DtNetworkMapVec2;
  // Seconds a shutting-down node stays before it may be deleted.
  static constexpr float theRemovalTime = 5.0f;

  DtNetworkMapNode();
  // A federate.
  DtNetworkMapNode(int id, QORRti::DtString const& federationName, QORRti::DtString const& processName,
                   QORRti::DtString const& federateType, QORRti::DtString const& federateName, float radius);
  // A forwarder (either copy of the central one, or a peer).
  DtNetworkMapNode(int id, QORRti::DtString const& name, int port, float radius);
  // The dorazad or a lightweight centre; flagged peer forwarder until the caller sets its own kind.
  DtNetworkMapNode(int id, QORRti::DtString const& name, float radius);
  virtual ~DtNetworkMapNode() = default;

  void setIsExec() { setKind(true, false, false, false); }
  void setIsCentralForwarder() { setKind(false, true, false, false); }
  void setIsPeerForwarder() { setKind(false, false, true, false); }
  void setIsLightweightCenter() { setKind(false, false, false, true); }
  bool IsExec() const { return myIsExec; }
  bool IsCentralForwarder() const { return myIsCentralForwarder; }
  bool IsPeerForwarder() const { return myIsPeerForwarder; }
  bool IsLightweightCenter() const { return myIsLightweightCenter; }

  void showWarning() { myTextureId = 0; }
  void showError() { myTextureId = 1; }
  void showDisconnect() { myTextureId = 2; }
  void showNotJoined() { myTextureId = 3; }
  void resetTextureId() { myTextureId = -1; }
  int getTextureId() const { return myTextureId; }
  bool isDisconnected() const { return myTextureId == 2; }
  bool isNotJoined() const { return myTextureId == 3; }

  void resetTouched() { myTouched = true; }
  void clearTouched() { myTouched = false; }
  bool isTouched() const { return myTouched; }
  void startShutdown() { myShuttingDown = true; }
  bool shouldBeDelete() const { return myShouldBeDeleted; }

  void setDestination(_vec2 destination) { myDestination = destination; }
  _vec2 getDestination() const { return myDestination; }
  _vec2 getPosition() const { return myPosition; }
  bool isMoving() const;
  // Glides a share of the remaining way (1.25 per second of dt) and runs the removal timer.
  void update(float dt);

  int getFederateId() const { return myFederateId; }
  QORRti::DtString const& getFederationName() const { return myFederationName; }
  QORRti::DtString const& getProcessName() const { return myProcessName; }
  QORRti::DtString const& getFederateType() const { return myFederateType; }
  QORRti::DtString const& getFederateName() const { return myFederateName; }
  int getPort() const { return myPort; }
  QORRti::DtString getHostPort() const;
  float getRadius() const { return myRadius; }

 private:
  void setKind(bool exec, bool centralForwarder, bool peerForwarder, bool lightweightCenter);

  int myTextureId = -1;
  int myFederateId = 0;
  bool myIsExec = false;
  bool myIsCentralForwarder = false;
  bool myIsPeerForwarder = false;
  bool myIsLightweightCenter = false;
  bool myTouched = true;
  bool myShouldBeDeleted = false;
  bool myShuttingDown = false;
  float myRadius = 0.0f;
  float myRemovalTimer = 0.0f;
  _vec2 myPosition;
  _vec2 myOffset;
  _vec2 myDestination;
  QORRti::DtString myFederationName;
  QORRti::DtString myProcessName;
  QORRti::DtString myFederateType;
  QORRti::DtString myFederateName;
  int myPort = 0;
};

#pragma once

// The owning side of statistics observation: which assistants observe which local LRC, for one kind of
// statistics. It switches the LRC's statistics on and off through the server, answers observers and passes the
// LRC's updates on to the remote ones. Its owner calls it from its own message handlers and deletes it.

#include <QOR/assistant/assistantInfo.h>
#include <QOR/assistant/assistantNetStatsTypes.h>

#include <map>
#include <memory>
#include <set>

#include "assistantMgr.h"

class DtAssistantMsg;

class DtAssistantNetStatsObservationMgr : public DtAssistantMgr {
  Q_OBJECT
 public:
  using ObserversByLrc = std::map<int, std::set<DtAssistantInfo>>;

  DtAssistantNetStatsObservationMgr(std::shared_ptr<DtStewardServer> server, std::shared_ptr<DtStewardPeer> peer,
                                    DtAssistantSignalRouter& router, DtAssistantObservationType type);
  ~DtAssistantNetStatsObservationMgr() override;

  // Every start or stop request, from this assistant's own window (localRequest) or from a message.
  void processObserveRequest(DtAssistantInfo const& observer, int lrcId, bool observe, unsigned int interval,
                             bool localRequest);
  void setLrcNetStatsEnabled(int lrcId, bool enabled);
  void removeLrcNetStatsEnabled(int lrcId);
  bool isLrcNetStatsEnabled(int lrcId) const;
  void federateDisconnected(int lrcId);
  void forwardNetStatsUpdateToRemoteAstnt(DtAssistantMsg const& update);
  ObserversByLrc const& getObservingAssistantsMap() const { return observingAssistantsMap; }
  void sendNetStatsInitStateReq(DtAssistantInfo const& target, int lrcId);
  void sendNetStatsObserveRsp(DtAssistantInfo const& observer, int lrcId, bool observing);

  // This assistant itself, reached without the network: its answers go out as a signal.
  static bool isThisAssistantLocally(DtAssistantInfo const& info);

 signals:
  void sendLocalNetStatsObserveRsp(const DtAssistantInfo& observer, int lrcId, bool observing);
  void lrcNoLongerObserved(const DtAssistantInfo& observer, int lrcId);
  void processPeerNetStatsInitStateReq(const DtAssistantInfo& requester, int lrcId);

 private:
  void addObserver(DtAssistantInfo const& observer, int lrcId, unsigned int interval);
  void removeObserver(DtAssistantInfo const& observer, int lrcId);
  void addToMaps(DtAssistantInfo const& observer, int lrcId);
  // True when others still observe the LRC.
  bool removeFromMaps(DtAssistantInfo const& observer, int lrcId);
  void sanitizeMaps(int lrcId);
  void removeAllObservers();

  DtAssistantObservationType const observationType;
  ObserversByLrc observingAssistantsMap;
  std::map<int, bool> lrcNetStatsEnabled;
};

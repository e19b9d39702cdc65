#pragma once

// The application's catalogue of named RID settings sets: the preconfigured sets the RID library builds in, and the
// user's own sets, one Lisp RID file each ("<name>.wix") in the RIDs folder of the configuration directory. Only this
// store writes RID files; each is written whole through a temporary file and a rename, with the user's rights.

#include <QOR/qzutil/qzFilename.h>
#include <QOR/qzutil/qzString.h>
#include <QOR/rtisupport/RIDparams.h>

#include <QString>

#include <memory>
#include <vector>

#include "assistantMgr.h"

class DtAssistantRidConfigInfoMgr : public DtAssistantMgr {
  Q_OBJECT
 public:
  struct RidConfigurationStruct {
    bool preconfigured = false;
    QORRti::DtString fileName;  // inside the RIDs folder, ".wix" included; empty for a preconfigured set
    QORRti::DtString name;
    bool operator<(RidConfigurationStruct const& other) const;
  };

  DtAssistantRidConfigInfoMgr(std::shared_ptr<DtStewardServer> server, std::shared_ptr<DtStewardPeer> peer,
                              DtAssistantSignalRouter& router, QORRti::DtFilename const& configDir);
  ~DtAssistantRidConfigInfoMgr() override;

  void initialize() override;
  virtual void refreshRidList();
  virtual std::vector<RidConfigurationStruct> const& ridConfigurations() const;
  // The RIDs folder for the empty name, else the configuration's file.
  virtual QORRti::DtFilename ridConfigPath(QORRti::DtString const& name) const;
  virtual DtRIDParameters loadRidConfiguration(QORRti::DtString const& name, bool preconfigured, bool* ok) const;
  virtual bool saveConfiguration(QORRti::DtString const& name, DtRIDParameters const& parameters);
  // The text is evaluated by the restricted loader first; text it refuses is never saved.
  virtual bool saveConfiguration(QORRti::DtString const& name, QORRti::DtString const& lispText);
  virtual bool renameConfiguration(QORRti::DtString const& oldName, QORRti::DtString const& newName);
  virtual bool deleteConfiguration(QORRti::DtString const& name);
  virtual void populateUserRids();
  virtual bool writeRid(QORRti::DtString const& path, DtRIDParameters const& parameters);

  // Why a name designates no file directly inside the RIDs folder (empty, a "/", a leading "." such as ".."), or
  // the empty string for a usable name.
  static QString nameProblem(QORRti::DtString const& name);
  // Evaluates operator-typed RID text as the restricted loader does and collects what it reports against the text;
  // true when the text evaluated cleanly.
  static bool checkRidText(QORRti::DtString const& lispText, QString& errors);
  // The reason of the last refused or failed save, rename or delete (empty after a success).
  QString lastError() const { return myLastError; }

 private:
  bool refuseName(QORRti::DtString const& name);

  std::vector<RidConfigurationStruct> myConfigurations;
  QORRti::DtFilename myConfigDir;
  QString myLastError;
};

#pragma once

// Whether the forwarder's graphical front end shows its dockable console, kept in an XML configuration file.

#include <QOR/rtisupport/baseConfig.h>

class DtForwarderConfig : public DtBaseConfig {
 public:
  static char const* const theHubrelayConsoleVisibleString;
  static bool const theDefaultHubrelayConsoleVisible;

  explicit DtForwarderConfig(QORRti::DtFilename const& fileName);
  ~DtForwarderConfig() override;

  void setDefaultConfig() override;
  virtual bool hubrelayConsoleVisible();
  virtual void setHubrelayConsoleVisible(bool visible);

 private:
  QORRti::DtEnvValueSP myConsoleVisible;
};

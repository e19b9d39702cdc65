/*
 * Moves a parameter set into editable controls and back again, without reading or storing any file
 * itself. A caller gets a ready dialog from create, fills it with setConfigurationName and
 * revertSettings, and afterwards reads it through configurationName and saveSettings. Between
 * those calls the slots react to changes in the controls, whether the user or revertSettings made
 * them. The bindings pair the two directions of the copy, so that a parameter's reading and
 * writing stay side by side.
 */
#pragma once

// The modal editor of one named set of RID parameters: ten pages of controls, each control bound to one RID
// parameter, with the rules that keep dependent controls enabled only while the setting they depend on is on and
// the balancing of the federate and object limits within the bits of an object instance handle.

#include <QDialog>
#include <QString>

#include <functional>
#include <map>
#include <vector>

class DtRIDParameters;
class DtWidgetPager;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStringList;
class QVBoxLayout;

// The widget members start as null, so code that touches a control has to wait until the pages are
// built. No destructor is declared: the widgets are left to Qt's parent ownership and must not be
// deleted through these pointers.
class DtRidConfigDialog : public QDialog {
  Q_OBJECT
 public:
  // Window-modal to its parent, initialised; the caller deletes it.
  static DtRidConfigDialog* create(QWidget* parent);

  // The name travels apart from the parameters, since revertSettings and saveSettings take only
  // the parameter set. The store refuses an empty name or one with a slash, such as "a/b", so a
  // caller must be ready for a save under this name to fail.
  virtual QString configurationName() const;
  virtual void setConfigurationName(QString const& name);
  // Sets every control from the parameters; the enabling rules and the limit balancing run as for the user.
  virtual void revertSettings(DtRIDParameters const& parameters);
  // Writes every control (enabled or not) into the parameters; other parameters keep their values.
  virtual void saveSettings(DtRIDParameters& parameters);

 protected:
  // Protected, so that outside code goes through create. Virtual calls made inside a constructor
  // would not reach a subclass's overrides, which is why initialize is a separate step.
  explicit DtRidConfigDialog(QWidget* parent);

  virtual void initialize();
  virtual void translateTooltips();
  virtual void setupGui();
  virtual void initializeDialogTabs();
  virtual void layoutServicesTab();
  virtual void layoutFaultToleranceTab();
  virtual void layoutMessageThrottleTab();
  virtual void layoutAdvancedConnectionTab();
  virtual void layoutHlaTab();
  virtual void layoutDiagnosticOutputTab();
  virtual void layoutProcessingModelTab();
  virtual void layoutStewardTab();
  virtual void layoutNetworkTab();
  virtual void layoutPacketBundlingTab();
  // Needs the controls to exist: QObject::connect with a null sender makes no connection and only
  // prints a warning.
  virtual void connectToSignals();

 protected slots:
  // Qt emits toggled only when the state really changes. Setting a box to the value it already has
  // does not run the slot, so the dependent controls must start out matching the box's initial
  // state.
  virtual void on_enableMom_toggled(bool checked);
  // The argument is a Qt::CheckState, not a bool: a checked box arrives as 2 and an unchecked one
  // as 0, so a comparison with 1 would miss the checked case.
  virtual void on_enableMom_stateChanged(int state);
  virtual void on_enableSaveAndRestore_toggled(bool checked);
  virtual void on_saveAndRestoreDirectoryBrowseButton_clicked();
  virtual void on_enableFederateHeartbeat_toggled(bool checked);
  virtual void on_enableReconnect_toggled(bool checked);
  virtual void on_enableMessageThrottling_toggled(bool checked);
  // The two limits share a fixed number of handle bits, so each extra bit for federates halves the
  // room for objects: going from 1024 to 2048 federates takes 11 bits instead of 10. A spin box
  // emits only on a real change, so if one slot adjusts the other box, the exchange ends once
  // neither value moves.
  virtual void on_maxNumberFederates_valueChangd(int maxFederates);
  virtual void on_maxObjectsPerFederate_valueChangd(int maxObjects);
  virtual void on_overrideFomSwitches_toggled(bool checked);
  virtual void on_logFileDirectoryBrowseButton_clicked();
  // A combo box reports index -1 when it has no current entry, so the index is not always a valid
  // position.
  virtual void on_processingModel_indexChanged(int index);
  virtual void on_enablePacketBundling_toggled(bool checked);
  virtual void on_enableTcpCompression_toggled(bool checked);
  virtual void on_enableUdpCompression_toggled(bool checked);

 private:
  // The const argument of revert lets it read the set but not alter it; save gets the writable
  // one. Both must be filled, as calling an empty std::function throws.
  struct Binding {
    std::function<void(DtRIDParameters const&)> revert;
    std::function<void(DtRIDParameters&)> save;
  };
  using IntGet = int (DtRIDParameters::*)() const;
  using IntSet = void (DtRIDParameters::*)(int);
  using BoolGet = bool (DtRIDParameters::*)() const;
  using BoolSet = void (DtRIDParameters::*)(bool);
  using FloatGet = float (DtRIDParameters::*)() const;
  using FloatSet = void (DtRIDParameters::*)(float);

  // Widgets named after the RID parameter they edit, with that parameter's tooltip.
  QCheckBox* checkBox(QString const& text, char const* rid, bool off = false);
  QLabel* label(QString const& text, char const* rid, bool off = false);
  // A Qt spin box clamps to its range and rounds to its decimals, so reverting and then saving can
  // alter a value: with Qt's default two decimals, 0.004 becomes 0.00. Special text is shown only
  // at the minimum.
  QDoubleSpinBox* decimalBox(char const* rid, double min, double max, QString const& special, bool off = false);
  QSpinBox* integerBox(char const* rid, int min, int max, QString const& special, bool off = false);
  QComboBox* comboBox(char const* rid, QStringList const& entries, QStringList const& tips);
  QLineEdit* lineEdit(char const* rid, bool off = false);
  QPushButton* browseButton();
  static QHBoxLayout* indented(QVBoxLayout* page);
  void labelledColumn(QVBoxLayout* page, QStringList const& texts, std::vector<QWidget*> const& controls);
  // Returns the page and hands its layout back through the reference, overwriting whatever pointer
  // the caller passed in.
  QWidget* newPage(QVBoxLayout*& layout);
  // A binding that captured a control's pointer before its page was built would keep null.
  void bindParameters();
  // Takes no argument, so it has to work from the current state of the controls, not from the
  // value a signal delivered.
  void enableBundlingLevels();

  DtWidgetPager* myPager = nullptr;
  QLineEdit* myConfigurationName = nullptr;
  QPushButton* myOkButton = nullptr;
  QPushButton* myCancelButton = nullptr;
  std::map<QString, QString> myToolTips;
  std::vector<QWidget*> myPages;
  std::vector<Binding> myBindings;

  // Services.
  QCheckBox *myTimeMgmt = nullptr, *myDataDistMgmt = nullptr, *myNameReservation = nullptr,
            *myUpdateRateReduction = nullptr, *myEnableMom = nullptr, *myMomExceptionLogging = nullptr,
            *myEnableSaveRestore = nullptr, *mySaveTransient = nullptr;
  QLabel *myMomIntervalLabel = nullptr, *mySaveTimeoutLabel = nullptr, *mySaveDirectoryLabel = nullptr;
  QDoubleSpinBox *myMomInterval = nullptr, *mySaveTimeout = nullptr;
  QLineEdit* mySaveDirectory = nullptr;
  QPushButton* mySaveDirectoryBrowse = nullptr;
  // Fault tolerance.
  QCheckBox *myEnableHeartbeat = nullptr, *myEnableReconnect = nullptr, *myDeleteOrphans = nullptr;
  QLabel *myHeartbeatLabel = nullptr, *myTimeoutLabel = nullptr, *myFederatePauseLabel = nullptr,
         *myDorazadPauseLabel = nullptr;
  QDoubleSpinBox *myHeartbeat = nullptr, *myTimeout = nullptr, *myFederatePause = nullptr,
                 *myDorazadPause = nullptr;
  // Message throttling.
  QCheckBox *myEnableThrottling = nullptr, *myAllProvidesDelayed = nullptr;
  QLabel *myTransmitDelayLabel = nullptr, *myTransmitRateLabel = nullptr, *myDiscoveryDelayLabel = nullptr,
         *myAutoProvideDelayLabel = nullptr;
  QDoubleSpinBox *myTransmitDelay = nullptr, *myTransmitRate = nullptr, *myDiscoveryDelay = nullptr,
                 *myAutoProvideDelay = nullptr;
  // Advanced connection.
  QCheckBox *myInternalReliable = nullptr, *myInternalSmart = nullptr, *myForwarderListens = nullptr;
  QDoubleSpinBox* myResponseInterval = nullptr;
  QComboBox *mySmartLevel = nullptr, *myTransportType = nullptr;
  // The parameter writer leaves the object limit out, so the store appends it to the file as a
  // separate setqb form.
  QSpinBox *myMaxForwarderQueue = nullptr, *myMaxFederates = nullptr, *myMaxObjects = nullptr;
  // HLA.
  QCheckBox *myExtendCompat = nullptr, *myRelaxFom = nullptr, *myRelaxOwnership = nullptr,
            *myOverrideSwitches = nullptr;
  std::vector<QCheckBox*> mySwitches;
  QCheckBox *myAutoProvide = nullptr, *myConveyRegion = nullptr, *myConveyProducer = nullptr,
            *myServiceReporting = nullptr, *myExceptionReporting = nullptr, *myDelaySubscription = nullptr,
            *myScopeAdvisory = nullptr, *myRelevanceAdvisory = nullptr, *myClassRelevance = nullptr,
            *myInteractionRelevance = nullptr;
  // Diagnostic output.
  QComboBox *myMinidumper = nullptr, *myNotifyLevel = nullptr, *myDetachLevel = nullptr;
  QLineEdit *myLogDirectory = nullptr, *myLrcLog = nullptr, *myExecLog = nullptr, *myForwarderLog = nullptr;
  QPushButton* myLogDirectoryBrowse = nullptr;
  QCheckBox *myReuseLog = nullptr, *myWarnDisabled = nullptr, *myThrowDisabled = nullptr, *myDumpRid = nullptr,
            *myDumpFom = nullptr;
  // Processing model.
  QComboBox* myProcessingModel = nullptr;
  QDoubleSpinBox *myIoPeriod = nullptr, *myTickWait = nullptr;
  QSpinBox *myMaxIoQueue = nullptr, *myMaxIoCount = nullptr;
  // Steward.
  QCheckBox *myNetStats = nullptr, *myNetTesting = nullptr;
  // Network.
  QCheckBox* myTcpNoDelay = nullptr;
  QSpinBox *myTcpBuffer = nullptr, *myMcastTtl = nullptr, *myReceiveBuffer = nullptr, *mySendBuffer = nullptr;
  // Bundling.
  QCheckBox *myEnableBundling = nullptr, *myNoWait = nullptr, *myEnableTcpCompression = nullptr,
            *myEnableUdpCompression = nullptr;
  QLabel *myTcpBundleLabel = nullptr, *myUdpBundleLabel = nullptr, *myTcpLevelLabel = nullptr,
         *myUdpLevelLabel = nullptr;
  QSpinBox *myTcpBundle = nullptr, *myUdpBundle = nullptr, *myTcpLevel = nullptr, *myUdpLevel = nullptr;
};

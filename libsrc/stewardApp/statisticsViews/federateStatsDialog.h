/*
 * Shows one federate's statistics in five sections, each with a model, a proxy, a dock and a
 * tree-and-graph widget. The update methods take parallel arrays, in which the entries at one
 * index belong together, and the objects and interactions updates hand back the handles they have
 * no name for. The manager looks those up and returns them through the three name methods, so a
 * row can first show a number and later a name. The setters for federation, handle, connection,
 * assistant and component hold the identity by which the manager finds the window's map entries
 * again when it closes.
 */
#pragma once

// The "RTIscope: Federate Statistics" window: one federate's identity above five tabbed tables (messages,
// services, callbacks, objects, interactions) with their graphs. Its manager fills it from the statistics
// messages of the federate's LRC and deletes it once it has closed; the window itself keeps no network link.

#include <QOR/assistant/assistantConnectionInfo.h>
#include <QOR/assistant/assistantInfo.h>
#include <QOR/qzutil/qzFilename.h>
#include <QOR/qzutil/qzString.h>

#include <QMainWindow>
#include <QVariant>
#include <array>
#include <map>
#include <set>
#include <vector>

class QDialogButtonBox;
class QDockWidget;
class QFile;
class QLabel;
class QSortFilterProxyModel;
class QStandardItem;
class QStandardItemModel;
class DtTreesAndGraphWidget;

class DtFederateStatisticsDialog : public QMainWindow {
  Q_OBJECT
 public:
  // The values index mySections, so they must stay contiguous from 0. NumSections is the array
  // size and not a section; a new section goes before it, which makes the array grow by itself.
  enum Section { Messages = 0, Services, Callbacks, Objects, Interactions, NumSections };
  using Names = std::map<unsigned int, QORRti::DtString>;

  static QString const theStateFileName;

  // The manager passes no parent, so no Qt parent deletes the window. The manager does it, with
  // deleteLater after a close or with delete in its destructor.
  DtFederateStatisticsDialog(QORRti::DtFilename const& configDirectory, QWidget* parent = nullptr,
                             Qt::WindowFlags flags = Qt::WindowFlags());
  ~DtFederateStatisticsDialog() override;

  // The raw name, together with handle and connection, identifies the window to its manager, while
  // setFederationName takes display text. The manager sets all three before it shows the window,
  // because its closing slot rebuilds the map key from them.
  void setFederationNameStr(QORRti::DtString const& name) { myFederationName = name; }
  QORRti::DtString const& federationNameStr() const { return myFederationName; }
  void setFederateHandle(unsigned int handle) { myFederateHandle = handle; }
  unsigned int federateHandle() const { return myFederateHandle; }
  void setConnectionInfo(DtRtiConnectionInfo const& conn) { myConnection = conn; }
  DtRtiConnectionInfo const& connectionInfo() const { return myConnection; }
  // Unlike the federation name, the assistant and the component number are known only once the
  // federate has been located. Until then the getters return the defaults.
  void setAssistantInfo(DtAssistantInfo const& info) { myAssistant = info; }
  DtAssistantInfo const& assistantInfo() const { return myAssistant; }
  void setCompId(unsigned int id) { myCompId = id; }
  unsigned int compId() const { return myCompId; }
  void setFederateName(QString const& text);
  void setFederateType(QString const& text);
  void setFederateProcess(QString const& text);
  void setFederateHost(QString const& text);
  void setFederationName(QString const& text);
  void setFederateIcon(QPixmap const& pixmap);

  // Each update takes the arrays of one statistics message; arrays of different lengths are refused whole with a
  // warning. Handles without a name go to the out sets.
  virtual void updateMsgTablesAndGraphs(double time, std::vector<unsigned short> const& kinds,
                                        std::vector<unsigned int> const& sent,
                                        std::vector<unsigned int> const& received,
                                        std::vector<unsigned int> const& bytesSent,
                                        std::vector<unsigned int> const& bytesReceived);
  // The four vectors of doubles have the same type, so swapping two of them still compiles and
  // puts times under the wrong heading. The order is total, average, minimum, maximum.
  virtual void updateRtiAmbTablesAndGraphs(double time, std::vector<unsigned short> const& types,
                                           std::vector<unsigned int> const& calls, std::vector<double> const& total,
                                           std::vector<double> const& average, std::vector<double> const& minimum,
                                           std::vector<double> const& maximum);
  virtual void updateFedAmbTablesAndGraphs(double time, std::vector<unsigned short> const& types,
                                           std::vector<unsigned int> const& calls, std::vector<double> const& total,
                                           std::vector<double> const& average, std::vector<double> const& minimum,
                                           std::vector<double> const& maximum);
  // Received counts come before sent counts here, the reverse of updateMsgTablesAndGraphs, and the
  // compiler can't tell these vectors apart. The two sets are filled for the caller, which then
  // looks up the missing names.
  virtual void updateObjectsTablesAndGraphs(
      double time, std::vector<unsigned int> const& instances, std::vector<unsigned int> const& classes,
      std::vector<unsigned int> const& updatesReceived, std::vector<unsigned int> const& bytesReceived,
      std::vector<unsigned int> const& updatesSent, std::vector<unsigned int> const& bytesSent,
      std::set<unsigned int>& unnamedInstances, std::set<unsigned int>& unnamedClasses);
  virtual void updateInteractionsTablesAndGraphs(double time, std::vector<unsigned int> const& classes,
                                                 std::vector<unsigned int> const& received,
                                                 std::vector<unsigned int> const& bytesReceived,
                                                 std::vector<unsigned int> const& sent,
                                                 std::vector<unsigned int> const& bytesSent,
                                                 std::set<unsigned int>& unnamedClasses);
  virtual void updateObjectTablesInstanceNames(std::vector<unsigned int> const& handles,
                                               std::vector<QORRti::DtString> const& names);
  // One class handle can stand in several rows: if instances 5 and 6 are both of class 2, the name
  // for 2 concerns both.
  virtual void updateObjectTablesClassNames(std::vector<unsigned int> const& handles,
                                            std::vector<QORRti::DtString> const& names);
  virtual void updateInteractionTablesClassNames(std::vector<unsigned int> const& handles,
                                                 std::vector<QORRti::DtString> const& names);

  void loadGuiConfiguration();
  void saveGuiConfiguration();
  void clearAll();
  QSize sizeHint() const override;

  static QString getMsgHeader(int column);
  static QString getRtiAmbServicesHeader(int column);
  static QString getFedAmbCallbacksHeader(int column);
  static QString getObjectHeader(int column);
  static QString getInteractionHeader(int column);
  static QString getMsgHeaderToolTip(int column);
  static QString getRtiAmbServicesHeaderToolTip(int column);
  static QString getFedAmbCallbacksHeaderToolTip(int column);
  static QString getObjectHeaderToolTip(int column);
  static QString getInteractionHeaderToolTip(int column);

  // For tests and the manager's views of the window.
  DtTreesAndGraphWidget* sectionWidget(Section s) const { return mySections[s].widget; }
  QStandardItemModel* sectionModel(Section s) const { return mySections[s].model; }
  QDockWidget* sectionDock(Section s) const { return mySections[s].dock; }
  QLabel* federateIdLabel() const { return myFederateIdLabel; }
  QString federateDescription() const;
  QDialogButtonBox* buttonBox() const { return myButtonBox; }

 public slots:
  void federateIdentifierUpdated(unsigned int id);

 signals:
  // The manager connects to this by signature text, so a changed parameter list must be repeated
  // there or the connection fails at run time. Handle and component number travel as int; the
  // manager casts them back to unsigned, where a 32-bit -1 becomes 4294967295.
  void federateStatDlgClosing(const DtAssistantInfo& assistant, int compId, const QORRti::DtString& federationName,
                              int federateHandle, const DtRtiConnectionInfo& connection);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  struct SectionData {
    DtTreesAndGraphWidget* widget = nullptr;
    QStandardItemModel* model = nullptr;
    QSortFilterProxyModel* proxy = nullptr;
    QDockWidget* dock = nullptr;
    unsigned int treeId = 0;
    // Maps a message kind, service type or handle to its row. QSortFilterProxyModel leaves its
    // source model untouched when the user sorts, so row numbers of the source model stay valid.
    std::map<unsigned int, int> rows;
  };
  // Indexes both myCaptions and myValues, so a caption and its value share one position.
  enum Caption { TypeCaption = 0, NameCaption, ProcessCaption, HostCaption, FederationCaption, NumCaptions };

  QDockWidget* initDockWidget(bool hideTitle, Qt::Orientation orientation, QString const& title);
  void initSection(Section s);
  void initBasicInfoWidgets();
  void initButtonBoxWidget();
  void setValue(Caption c, QString const& text);
  void applyIdentifier();
  void updateRow(Section s, Names const& names, unsigned int key, std::vector<QVariant> const& values);
  // Widens the column to show the cell's text whole; it never narrows what the user or the state file set.
  void fitCell(Section s, QStandardItem* item);
  // Sets every cell of the column showing the handle's number to the name; the number of cells changed.
  int renameCells(Section s, int column, unsigned int handle, QString const& name, bool firstOnly);
  void applyNames(char const* what, Section s, int column, bool firstOnly, Names& known,
                  std::vector<unsigned int> const& handles, std::vector<QORRti::DtString> const& names);
  // The number of arrays varies, four besides the message kinds and five besides the service
  // types, hence the initializer list. With three kinds and lengths 3, 3, 3 and 2 the message is
  // refused, because the last kind would lack a figure.
  bool checkLengths(char const* what, std::size_t n, std::initializer_list<std::size_t> others) const;
  std::string stateFilePath() const;

  QDockWidget* myInfoDock = nullptr;
  QWidget* infoWidget = nullptr;
  std::array<SectionData, NumSections> mySections;
  QLabel* myIconLabel = nullptr;
  QLabel* myFederateIdLabel = nullptr;
  // The braces set the pointers to null; without an initializer the array would hold indeterminate
  // values.
  std::array<QLabel*, NumCaptions> myCaptions{};
  std::array<QLabel*, NumCaptions> myValues{};
  QDialogButtonBox* myButtonBox = nullptr;
  unsigned int myFederateIdentifier = 0;
  Names objectInstanceNames;
  Names myObjectClassNames;
  Names myInteractionClassNames;
  QORRti::DtFilename myConfigDirectory;
  bool myFirstShow = true;
  bool myShown = false;
  QSize savedSize;
  DtAssistantInfo myAssistant;
  // Zero is the start value, not a mark for a missing component. The manager therefore recognizes
  // an unlocated window by comparing window pointers and not by this number.
  unsigned int myCompId = 0;
  QORRti::DtString myFederationName;
  unsigned int myFederateHandle = 0;
  DtRtiConnectionInfo myConnection;
};

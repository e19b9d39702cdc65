/*
 * Shows object classes and interaction classes through one shared structure, indexed by side, so
 * that paired public methods for the two kinds can rest on private helpers taking a side. Reports
 * arrive as parallel vectors and are kept in maps keyed by class handle, or by a class and element
 * pair. A class tree has to be loaded before names or state that refer to its classes, or those
 * reports are refused. Identity values set from outside are stored here and have matching
 * parameters in the closing signal.
 */
#pragma once

// The "RTIscope: Federate FOM" window: one federate's object and interaction class trees, the attributes and
// parameters of the chosen class, and its publication, subscription, transport and order state. Its manager
// pushes every change into it and deletes it once it has closed; the window keeps no network link.

#include <QOR/assistant/assistantConnectionInfo.h>
#include <QOR/assistant/assistantInfo.h>
#include <QOR/qzutil/qzFedTargetTypes.h>
#include <QOR/qzutil/qzFilename.h>
#include <QOR/qzutil/qzString.h>

#include <QIcon>
#include <QMainWindow>
#include <QModelIndex>
#include <QPersistentModelIndex>
#include <array>
#include <map>
#include <utility>
#include <vector>

// Forward declarations suffice for types used here through pointers; QIcon, QModelIndex and
// QPersistentModelIndex need their full headers because members hold them by value or signatures
// rely on them.
class QDialogButtonBox;
class QDockWidget;
class QLabel;
class QSortFilterProxyModel;
class QStandardItem;
class QStandardItemModel;
class DtFomTreeAndTableWidget;

enum DtFomStatisticsDialogObjectModelColumnEnum {
  DtFomObjectNameColumn = 0,
  DtFomObjectPublishColumn,
  DtFomObjectSubscribeColumn
};
// Has the same numbers as the object enum, 0, 1 and 2, so code written for either side can use one
// column number for both trees. Changing one enum alone ends that match.
enum DtFomStatisticsDialogInteractionModelColumnEnum {
  DtFomInteractionNameColumn = 0,
  DtFomInteractionPublishColumn,
  DtFomInteractionSubscribeColumn
};
enum DtFomStatisticsDialogAttributeModelColumnEnum {
  DtFomAttributeHandleColumn = 0,
  DtFomAttributeNameColumn,
  DtFomAttributePublishColumn,
  DtFomAttributeSubscribeColumn,
  DtFomAttributeTransportColumn,
  DtFomAttributeOrderColumn
};
// Parameters have no publish or subscribe column, because HLA declares those for a whole
// interaction class. Transport is therefore column 2 here but 4 in the attribute table, and only
// the handle and name columns agree.
enum DtFomStatisticsDialogParameterModelColumnEnum {
  DtFomParameterHandleColumn = 0,
  DtFomParameterNameColumn,
  DtFomParameterTransportColumn,
  DtFomParameterOrderColumn
};

// The name followed by " [handle]".
QORRti::DtString addHandleToName(QORRti::DtString const& name, unsigned int handle);

class DtFomStatisticsDialog : public QMainWindow {
  Q_OBJECT
 public:
  // Not interchangeable with Qt::Orientation, where Horizontal is 1 and Vertical is 2: DtRow has
  // the value of Qt::Horizontal.
  enum DtColOrRow { DtColumn = 0, DtRow = 1 };
  // The values are positions in mySides, so they must stay 0 and 1 unless that array is resized
  // too.
  enum Side { ObjectSide = 0, InteractionSide = 1 };
  using Handles = std::vector<unsigned int>;
  using Names = std::vector<QORRti::DtString>;
  using Flags = std::vector<bool>;
  using Transports = std::vector<QORRti::DtTransportType>;
  using Orders = std::vector<QORRti::DtOrderType>;
  using Element = std::pair<unsigned int, unsigned int>;

  static QORRti::DtFilename const theConfigFilename;
  // Bounds on what one report may hold: far above any FOM, well below what would exhaust the GUI.
  static std::size_t const theMaxClasses;
  static std::size_t const theMaxElements;

  // A parent given here would delete the window with itself; if the window is deleted first, Qt
  // detaches it from the parent, so there is no double delete.
  DtFomStatisticsDialog(QORRti::DtFilename const& configDirectory, QWidget* parent = nullptr,
                        Qt::WindowFlags flags = Qt::WindowFlags());
  ~DtFomStatisticsDialog() override;

  // Changes the stored string and no label; it is a separate call from setFederationName.
  void setFederationNameStr(QORRti::DtString const& name) { myFederationName = name; }
  // Refers to the member itself, so a caller that needs the name after the window is deleted must
  // take a copy.
  QORRti::DtString const& federationNameStr() const { return myFederationName; }
  void setFederateHandle(int handle) { myFederateHandle = handle; }
  int federateHandle() const { return myFederateHandle; }
  void setAssistantInfo(DtAssistantInfo const& info) { myAssistant = info; }
  DtAssistantInfo const& assistantInfo() const { return myAssistant; }
  // Ids up to the largest int keep their value through the cast. Before the first call compId()
  // returns -1.
  void setCompId(unsigned int id) { myCompId = static_cast<int>(id); }
  int compId() const { return myCompId; }
  void setConnInfo(DtRtiConnectionInfo const& conn) { myConnection = conn; }
  DtRtiConnectionInfo const& connInfo() const { return myConnection; }
  void setFederateType(QString const& text);
  void setFederateName(QString const& text);
  void setFederateProcess(QString const& text);
  void setFederateHost(QString const& text);
  void setFederationName(QString const& text);
  void setFederateIcon(QPixmap const& pixmap);

  // Each update takes one report; a report whose lists do not line up, or that names classes the tree does not
  // have, is refused whole with a warning and changes nothing.
  void clearAll();
  // Entry i of the three lists describes one class: with handles[1] = 5 and parents[1] = 1, class
  // 5 sits below class 1.
  void updateObjectFomTreeData(Handles const& handles, Handles const& parents, Names const& names);
  void updateInteractionFomTreeData(Handles const& handles, Handles const& parents, Names const& names);
  void clearAttributesNames();
  void clearParameterNames();
  void updateAttributeNames(Handles const& declaringClasses, Handles const& attributes, Names const& names,
                            Handles const& parents, Handles const& classes);
  void updateParameterNames(Handles const& declaringClasses, Handles const& parameters, Names const& names,
                            Handles const& parents, Handles const& classes);
  // Two groups of lists run in step separately: the first six have an entry for each class and
  // attribute pair, the last three an entry for each class. A class with four attributes can thus
  // fill four places in the first group and one in the second.
  void updateAttrFomState(Handles const& classes, Handles const& attributes, Flags const& published,
                          Flags const& subscribed, Transports const& transports, Orders const& orders,
                          Handles const& classLevel, Flags const& classPublished, Flags const& classSubscribed);
  void updateParamFomState(Handles const& classes, Handles const& parameters, Flags const& published,
                           Flags const& subscribed, Transports const& transports, Orders const& orders,
                           Handles const& classLevel, Flags const& classPublished, Flags const& classSubscribed);
  void refresh();
  // Does no more than clear, so the new federate's identity and reports must be supplied through
  // the other methods.
  void switchFederate() { clearAll(); }

  static int addHeaderItem(QStandardItemModel* model, QString const& text, DtColOrRow where);
  QORRti::DtString getFullObjectName(QStandardItem* item, bool withHandle) const;
  QORRti::DtString getFullObjectName(unsigned int handle, bool withHandle) const;
  QORRti::DtString getFullInteractionName(QStandardItem* item, bool withHandle) const;
  QORRti::DtString getFullInteractionName(unsigned int handle, bool withHandle) const;
  // Virtual, so a derived window can replace how the table is filled; a call made from this
  // class's constructor would still run this version.
  virtual void updateAttributesTable(QORRti::DtString const& fullName, unsigned int handle);
  virtual void updateParametersTable(QORRti::DtString const& fullName, unsigned int handle);
  void updateObjectPubSub(Handles const& classes, Flags const& published, Flags const& subscribed);
  void updateInteractionPubSub(Handles const& classes, Flags const& published, Flags const& subscribed);
  void updateFederateId(QString const& text);
  void saveGuiConfiguration();
  void loadGuiConfiguration();
  QSize sizeHint() const override;

  static QString getObjHeader(int column);
  static QString getInterHeader(int column);
  static QString getAttrHeader(int column);
  static QString getParamHeader(int column);

  // What the manager's views and tests read.
  DtFomTreeAndTableWidget* sideWidget(Side s) const { return mySides[s].widget; }
  // Indexes the array without a bounds check and returns the stored pointer, which is null until
  // that side has been set up.
  QStandardItemModel* treeModel(Side s) const { return mySides[s].treeModel; }
  QStandardItemModel* tableModel(Side s) const { return mySides[s].tableModel; }
  QSortFilterProxyModel* tableProxy(Side s) const { return mySides[s].proxy; }
  QDockWidget* sideDock(Side s) const { return mySides[s].dock; }
  // The tree model owns its items and deletes them when their rows are removed, so do not keep
  // this pointer across a clear or a tree update.
  QStandardItem* classItem(Side s, unsigned int handle) const;
  QLabel* federateIdLabel() const { return myFederateIdLabel; }
  QDialogButtonBox* buttonBox() const { return myButtonBox; }
  unsigned int latencyTestClass() const { return myLatencyTestClass; }
  // A reference to the live map, whose contents can change with the next report.
  std::map<unsigned int, Names> const& attributeNames() const { return myAttributeNames; }
  std::map<unsigned int, Names> const& parameterNames() const { return myParameterNames; }
  std::map<unsigned int, Handles> const& attributeHandles() const { return myAttributeHandles; }
  std::map<Element, bool> const& attributePublished() const { return myAttributePublished; }
  std::map<Element, bool> const& attributeSubscribed() const { return myAttributeSubscribed; }
  std::map<Element, QORRti::DtTransportType> const& attributeTransports() const { return myAttributeTransports; }
  std::map<Element, QORRti::DtOrderType> const& attributeOrders() const { return myAttributeOrders; }
  std::map<Element, QORRti::DtTransportType> const& parameterTransports() const { return myParameterTransports; }
  std::map<Element, QORRti::DtOrderType> const& parameterOrders() const { return myParameterOrders; }
  std::string stateFilePath() const;

 public slots:
  void federateIdentifierUpdated(unsigned int mode);
  // The default argument lets a signal that carries just a QModelIndex connect to this slot.
  void processObjectSelection(const QModelIndex& index, bool forceUpdate = false);
  void processInteractionSelection(const QModelIndex& index, bool forceUpdate = false);

 signals:
  // Carries enough identity for a receiver to tell which window is closing without asking it. A
  // queued connection needs these types registered with Qt's meta-type system, and a receiver
  // called directly must not delete the window during the emission; deleteLater defers that.
  void fomStatDlgClosing(const DtAssistantInfo& assistant, int compId, const QORRti::DtString& federationName,
                         int federateHandle, const DtRtiConnectionInfo& connection);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  struct SideData {
    DtFomTreeAndTableWidget* widget = nullptr;
    QDockWidget* dock = nullptr;
    QStandardItemModel* treeModel = nullptr;
    QStandardItemModel* tableModel = nullptr;
    QSortFilterProxyModel* proxy = nullptr;
    // Inverse of itemClasses: if classItems[7] is item p, itemClasses[p] is 7. Both hold pointers
    // owned by the model, so they must change together and be emptied when its items go.
    std::map<unsigned int, QStandardItem*> classItems;
    std::map<QStandardItem*, unsigned int> itemClasses;
    std::map<unsigned int, QORRti::DtString> classNamesByHandle;
    // Maps child to parent. Climbing from 9 to 4 to 1 meets names leaf first, so a full name has
    // to be put together in reverse; the chain must not loop.
    std::map<unsigned int, unsigned int> classParents;
    unsigned int rootHandle = 0;
    // Persistent indexes follow their cells when rows are inserted or moved, where a plain
    // QModelIndex would go stale. They become invalid once the row is removed, so test isValid()
    // before use.
    std::map<unsigned int, QPersistentModelIndex> publishCells;
    std::map<unsigned int, QPersistentModelIndex> subscribeCells;
    QStandardItem* managerItem = nullptr;
    QPersistentModelIndex lastSelection;
  };
  // NumCaptions is the count, 5, and sizes both label arrays. Add a new caption before it; it is
  // not itself a valid index.
  enum Caption { TypeCaption = 0, NameCaption, ProcessCaption, HostCaption, FederationCaption, NumCaptions };

  QDockWidget* initDockWidget(bool hideTitle, Qt::Orientation orientation, QString const& title);
  void initSide(Side s);
  void initBasicInfoWidgets();
  void initButtonBoxWidget();
  void setValue(Caption c, QString const& text);
  void applyIdentifier();
  // Clearing the tree model deletes the items that classItems, itemClasses and managerItem point
  // to, so these must be reset in the same step.
  void clearSide(Side s);
  void updateTree(Side s, Handles const& handles, Handles const& parents, Names const& names);
  bool updateNames(char const* what, Side s, Handles const& declaringClasses, Names const& names,
                   Handles const& parents, Handles const& classes, std::map<unsigned int, Handles>& handlesOut,
                   std::map<unsigned int, Names>& namesOut);
  // Being const, it can judge a whole report before anything is stored. Taking all the lists at
  // once matters, since a mismatch in the last one must also keep the first from being applied.
  bool checkState(char const* what, Side s, Handles const& classes, Handles const& elements, Flags const& published,
                  Flags const& subscribed, Transports const& transports, Orders const& orders,
                  Handles const& classLevel, Flags const& classPublished, Flags const& classSubscribed) const;
  void updatePubSub(Side s, Handles const& classes, Flags const& published, Flags const& subscribed);
  void setMark(QStandardItem* item, bool on) const;
  QORRti::DtString fullName(Side s, unsigned int handle, bool withHandle) const;
  void processSelection(Side s, const QModelIndex& index, bool forceUpdate);

  std::array<SideData, 2> mySides;
  QDockWidget* myInfoDock = nullptr;
  QLabel* myIconLabel = nullptr;
  QLabel* myFederateIdLabel = nullptr;
  // The empty braces set the pointers to null; without them they would start out indeterminate.
  std::array<QLabel*, NumCaptions> myCaptions{};
  std::array<QLabel*, NumCaptions> myValues{};
  QDialogButtonBox* myButtonBox = nullptr;
  QIcon myCheckIcon;
  QIcon myEmptyIcon;
  QString myTextMark;
  bool useStateIcons = true;
  bool showTransportColumns = true;
  bool showOrderColumn = true;
  unsigned int myLatencyTestClass = 0;

  std::map<unsigned int, Handles> myAttributeHandles;
  std::map<unsigned int, Names> myAttributeNames;
  std::map<unsigned int, Handles> parameterHandles;
  std::map<unsigned int, Names> myParameterNames;
  // State is kept per class and attribute because a subclass can publish an inherited attribute
  // differently from its parent. Pairs sort by their first member, so (3,10) and (3,11) come
  // before (4,2).
  std::map<Element, bool> myAttributePublished;
  std::map<Element, bool> myAttributeSubscribed;
  // Look up with find() or at(): operator[] would insert a zero value for an absent pair, which
  // could pass for a reported transport.
  std::map<Element, QORRti::DtTransportType> myAttributeTransports;
  std::map<Element, QORRti::DtOrderType> myAttributeOrders;
  std::map<Element, QORRti::DtTransportType> myParameterTransports;
  std::map<Element, QORRti::DtOrderType> myParameterOrders;

  QORRti::DtString myFederationName;
  int myFederateHandle = -1;
  DtAssistantInfo myAssistant;
  int myCompId = -1;
  DtRtiConnectionInfo myConnection;
  QORRti::DtFilename myConfigDirectory;
  unsigned int myIdentifierMode = 0;
  bool myFirstShow = true;
  // A default QSize is invalid, so isValid() tells whether a size has been stored.
  QSize savedSize;
};

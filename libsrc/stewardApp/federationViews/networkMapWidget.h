#pragma once

// The OpenGL network map of the Federations View: the centre of the viewed connection, its federates on rings and
// the peer forwarders on mirrored rings, with status markers, federation halos and labels. It mirrors what the
// window reports into the layout model, draws it, lets the user pick, zoom, pan and recentre, and reports picks as
// signals. Federation colours live here. GUI thread only.

#include <QOR/qzutil/qzString.h>

#include <QColor>
#include <QGLWidget>
#include <QList>
#include <QRect>
#include <QTimer>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "iconAndTextureManager.h"
#include "viewMetaTypes.h"

class DtNetworkMapCamera;
class DtNetworkMapCentralNode;
class DtNetworkMapNode;
class QMenu;

class DtNetworkMapWidget : public QGLWidget {
  Q_OBJECT

 public:
  static constexpr int theDorazadId = 999999;
  static constexpr int theForwarderId = 999998;
  static constexpr int theLigthweightCenterId = 999997;
  static constexpr float theStandardNodeRadius = 2.0f;
  static constexpr int theInvalidMapNodeId = -1;
  static constexpr unsigned int theInitialFwId = 0x80000000u;
  static char const* const theDorazadName;
  static char const* const theForwarderName;
  static char const* const theLigthweightCenterName;

  explicit DtNetworkMapWidget(QWidget* parent = nullptr);
  ~DtNetworkMapWidget() override;

  QSize sizeHint() const override { return QSize(600, 300); }

  // Model operations; all but the two check-and-add operations ignore a call made before there is a centre.
  void checkAndAddMainForwarder(QORRti::DtString const& name, int port);
  void checkAndAddLightweight(QORRti::DtString const& name);
  void addExecNode();
  void removeExecNode();
  void addPeerForwarderNode(QORRti::DtString const& name, int port);
  void removeForwarderNode(QORRti::DtString const& name, int port);
  void addFederateNode(int handle, QORRti::DtString const& federationName, QORRti::DtString const& processName,
                       QORRti::DtString const& federateType, QORRti::DtString const& federateName, bool notJoined,
                       bool error);
  void removeFederateNode(int handle, QORRti::DtString const& federationName);
  void updateFederateInfo(int handle, QORRti::DtString const& federationName, int queueStatus, bool disconnected,
                          bool warning, bool unused);
  void clearFederateFlags(int handle, QORRti::DtString const& federationName);
  bool doesFederateExist(int handle, QORRti::DtString const& federationName) const;
  bool isPeerForwarder(QORRti::DtString const& name, int port) const;
  void refreshPositions();

  void forceFederateSelection(int handle, QORRti::DtString const& federationName);
  void forceDorazadSelection();
  void forceForwarderSelection(QORRti::DtString const& name, int port);
  void forceClearSelection() { mySelectedId = theInvalidMapNodeId; }

  virtual void tick(float milliseconds);
  // x, y in widget pixels from the top left.
  virtual void selection(int x, int y, bool hover);
  virtual void clearList();
  virtual bool hasSelection() { return mySelectedId != theInvalidMapNodeId; }
  virtual int getSelectedHandle() { return mySelectedId; }
  virtual void getSelectedNodeInfo(QORRti::DtString& federationName, int& handle, bool& isForwarder, bool& isExec,
                                   bool& isLightweight);
  virtual QColor getFederationColor(QORRti::DtString const& federationName);
  virtual void changeFederationColor(QORRti::DtString const& federationName, QColor const& color);
  virtual void enableFederationColors(bool enabled) { myColorsEnabled = enabled; }
  virtual void setFederateIdentifierType(DtFederateIdentifierType type) { myIdentifierType = type; }
  virtual void setContextMenu(QMenu* menu) { myContextMenu = menu; }
  virtual bool hasForwarder();
  virtual bool hasExec();
  virtual bool isLightweight();

  DtNetworkMapCentralNode* centralNode() const { return myCentralNode.get(); }
  DtNetworkMapCamera* camera() const { return myCamera.get(); }
  int hoverId() const { return myHoverId; }

  // A label as the last frame drew it: its text, whole or elided, and its box in widget pixels.
  struct DrawnLabel {
    QString text;
    QRect box;
  };
  std::vector<DrawnLabel> const& drawnLabels() const { return myDrawnLabels; }

 public slots:
  void selectAndHoverText();
  void showContextMenu(QPoint const& pos);

 signals:
  void federateSelected(QORRti::DtString const& federationName, int federateHandle);
  void dorazadSelected();
  void forwarderSelected(QORRti::DtString const& forwarderName, int port);
  void peerForwarderSelected(QORRti::DtString const& forwarderName, int port);
  void switchToPeerForwarder(QORRti::DtString const& forwarderName, int port);
  void lightweightSelected();
  void nothingSelected();

 protected:
  virtual void drawLines();
  virtual void drawNodes();
  virtual void drawForwarderNodes();
  virtual void drawForwarderNode(DtNetworkMapNode* node, unsigned int index);
  virtual void drawForwarderNodeLines();
  virtual void drawText();
  virtual QColor addFederationColor(QORRti::DtString const& federationName);
  virtual void drawWarning(int textureId);

  void initializeGL() override;
  void paintGL() override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override { QGLWidget::closeEvent(event); }

 private:
  void ensureCentralNode();
  // The selection after the federate-list node at index went.
  void followRemoval(int index);
  void setProjection(double farPlane);
  // Viewport, the drawing projection and an identity model-view.
  void setViewport();
  bool isSelected(int id) const { return mySelectedId == id; }
  static void drawSquare(float half);
  struct LabelRequest {
    QString text;
    QFont font;
    float x, y, z;       // where the label starts, in the scene
    float nodeX, nodeY;  // the centre of its node, in the scene
    bool keepOffNodes;   // kept off the nodes' pictures where a place allows
  };
  // Places the labels, each centred on its node where it meets no other: above the node, else below, else a line
  // further out, else just clear of its node's picture; elided as far as the room needs, the first `wholeFirst`
  // whole. A label that keeps off the nodes' pictures (`icons`, their centres in the scene) takes a place clear of
  // them all, else of all but its own, else of the other labels alone. A label that fits nowhere is left out. Then
  // draws them.
  void placeAndDrawLabels(std::vector<LabelRequest> const& labels, int wholeFirst,
                          std::vector<std::pair<float, float>> const& icons);

  int myViewportWidth = 0;
  int myViewportHeight = 0;
  int mySelectedId = theInvalidMapNodeId;
  int myHoverId = theInvalidMapNodeId;
  std::unique_ptr<DtNetworkMapCentralNode> myCentralNode;
  std::unique_ptr<DtNetworkMapCamera> myCamera;
  DtFederateIdentifierType myIdentifierType = DtFederateTypeId;
  QList<QColor> myPalette;
  bool myColorsEnabled = true;
  bool myAnyNodeMoving = true;
  int myNextPaletteIndex = 0;
  std::set<unsigned int> myUsedColors;
  QTimer* myHoverTimer = nullptr;
  std::map<QORRti::DtString, QColor> myFederationColors;
  QMenu* myContextMenu = nullptr;
  std::vector<DrawnLabel> myDrawnLabels;
};

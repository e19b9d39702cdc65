/*
 * Draws the nodes of one connection with fixed-function OpenGL, labels them and lets the user pick
 * them. Model calls go to the central node, refreshPositions lays it out, and tick moves nodes and
 * camera; paintGL then draws lines, nodes and labels in that order. Picking draws the nodes again
 * in GL selection mode under names that are list indexes, with the high bit marking the forwarder
 * list. mySelectedId and myHoverId hold these names, so a removal has to correct the selection
 * with it.
 */
#include "networkMapWidget.h"

#include <GL/glu.h>

#include <QFont>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "networkMapCamera.h"
#include "networkMapCentralNode.h"

using QORRti::DtString;

char const* const DtNetworkMapWidget::theDorazadName = "dorazad";
char const* const DtNetworkMapWidget::theForwarderName = "Hubrelay";
char const* const DtNetworkMapWidget::theLigthweightCenterName = "Lightweight Connection";

namespace {

constexpr int theSelectBufferSize = 512;
constexpr float theNodeZ = -5.0f;
constexpr double theFieldOfView = 45.0;
constexpr double theNear = static_cast<double>(0.1f);
// Pixels kept free between labels side by side, so that two never read as one.
constexpr int theLabelGap = 4;

// The marker bit makes the int negative, so the sign tells the list: zero and up is a federate
// index, a negative value other than theInvalidMapNodeId a forwarder. Masking with 0x7FFFFFFF
// gives the index back.
int forwarderId(unsigned int index) { return static_cast<int>(index | DtNetworkMapWidget::theInitialFwId); }

// The label of a process name: without its file extension.
std::string withoutExtension(DtString const& name) {
  // The last dot counts: a.b.exe becomes a.b, and a name without a dot stays whole.
  std::string text = name.c_str();
  std::size_t dot = text.rfind('.');
  return dot == std::string::npos ? text : text.substr(0, dot);
}

}  // namespace

DtNetworkMapWidget::DtNetworkMapWidget(QWidget* parent) : QGLWidget(parent) {
  // Qt needs the type registered by name to carry it as an argument through queued signal
  // connections.
  qRegisterMetaType<QORRti::DtString>("QORRti::DtString");
  if (parent) {
    // Stands in for the widget's own size until the first resizeEvent brings it.
    myViewportWidth = parent->width();
    myViewportHeight = parent->height();
  }
  myPalette << QColor(Qt::blue) << QColor(Qt::yellow) << QColor(Qt::darkGreen) << QColor(Qt::white)
            << QColor(Qt::darkMagenta) << QColor(Qt::cyan);
  myFederationColors.clear();
  setAutoFillBackground(false);
  // A fixed seed makes the random colours of addFederationColor come in the same order in each
  // run, as long as nothing else draws from rand.
  std::srand(0);
  myCamera = std::make_unique<DtNetworkMapCamera>();
  // Without tracking, Qt sends move events only while a button is held, and the camera would not
  // know where the pointer rests for a hover pick.
  setMouseTracking(true);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setFocusPolicy(Qt::StrongFocus);
  myHoverTimer = new QTimer(this);
  connect(myHoverTimer, &QTimer::timeout, this, &DtNetworkMapWidget::selectAndHoverText);
  // With this policy Qt emits customContextMenuRequested, which the next line connects; under the
  // default policy the signal would not come.
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this, &DtNetworkMapWidget::showContextMenu);
}

DtNetworkMapWidget::~DtNetworkMapWidget() {
  if (myCentralNode) myCentralNode->shutdown();
  myCentralNode.reset();
  myCamera.reset();
}

// ---- model

void DtNetworkMapWidget::ensureCentralNode() {
  if (!myCentralNode) myCentralNode = std::make_unique<DtNetworkMapCentralNode>();
}

void DtNetworkMapWidget::checkAndAddMainForwarder(DtString const& name, int port) {
  ensureCentralNode();
  // A repeated call with the same name and port changes nothing, so callers may run this on each
  // refresh.
  if (name != myCentralNode->getCentralNodeName() || port != myCentralNode->getPort()) {
    myCentralNode->setCentralForwarderNode(name, port, theForwarderName, theForwarderId, theStandardNodeRadius);
  }
}

void DtNetworkMapWidget::checkAndAddLightweight(DtString const& name) {
  ensureCentralNode();
  if (name != myCentralNode->getCentralNodeName()) {
    myCentralNode->setCentraLightweightlNode(name, theLigthweightCenterName, theLigthweightCenterId,
                                             theStandardNodeRadius);
  }
}

void DtNetworkMapWidget::addExecNode() {
  if (myCentralNode) myCentralNode->addExecNode(theDorazadId, theDorazadName, theStandardNodeRadius);
}

void DtNetworkMapWidget::removeExecNode() {
  // The dorazad's node is built without a federation name, so a default one matches it in the
  // look-up.
  if (myCentralNode) followRemoval(myCentralNode->removeNode(theDorazadId, DtString()));
}

void DtNetworkMapWidget::followRemoval(int index) {
  // Nothing was removed, or the selection is empty or a forwarder, which a change in the federate
  // list does not touch.
  if (index == theInvalidMapNodeId || mySelectedId < 0) return;
  // With 5 selected, removing 5 ends the selection, removing 3 moves it to 4, and removing 7
  // leaves it alone.
  if (index == mySelectedId) {
    mySelectedId = theInvalidMapNodeId;
    emit nothingSelected();
  } else if (index < mySelectedId) {
    // The selection names an index: it moves down with its node; left at the index, the map would highlight
    // another federate than the one the tree and the panel show (wrong result).
    --mySelectedId;
  }
}

void DtNetworkMapWidget::addPeerForwarderNode(DtString const& name, int port) {
  if (!myCentralNode) return;
  // The kind has to be set here: without it a click on the node would be reported as a federate by
  // selection.
  myCentralNode->addForwarderNode(theForwarderId, name, port, theStandardNodeRadius)->setIsPeerForwarder();
}

void DtNetworkMapWidget::removeForwarderNode(DtString const& name, int port) {
  if (!myCentralNode) return;
  DtNetworkMapNode* selected = nullptr;
  bool const forwarderSelected = mySelectedId != theInvalidMapNodeId && mySelectedId < 0;
  // The pointer is taken before the removal and afterwards serves for comparison alone; the node
  // behind it may be gone by then, so it must not be dereferenced.
  if (forwarderSelected) selected = myCentralNode->getForwarderNode(static_cast<unsigned>(mySelectedId) & 0x7FFFFFFFu);
  myCentralNode->removeForwarderNode(name, port);
  if (!forwarderSelected) return;
  // The last forwarder takes the place of the one removed: the selection follows its node, or ends with it.
  for (unsigned j = 0; j < myCentralNode->getFwdSize(); ++j) {
    if (myCentralNode->getForwarderNode(j) == selected) {
      mySelectedId = forwarderId(j);
      return;
    }
  }
  mySelectedId = theInvalidMapNodeId;
  emit nothingSelected();
}

void DtNetworkMapWidget::addFederateNode(int handle, DtString const& federationName, DtString const& processName,
                                         DtString const& federateType, DtString const& federateName, bool notJoined,
                                         bool error) {
  if (!myCentralNode) return;
  DtNetworkMapNode* node =
      myCentralNode->addNode(handle, federationName, processName, federateType, federateName, theStandardNodeRadius);
  // An error outranks not joined. With neither, the marker is left as it is, since addNode may
  // have returned a node that was already on the map and carries one.
  if (error) {
    node->showError();
  } else if (notJoined) {
    node->showNotJoined();
  }
  addFederationColor(federationName);
}

void DtNetworkMapWidget::removeFederateNode(int handle, DtString const& federationName) {
  if (!myCentralNode) return;
  followRemoval(myCentralNode->removeNode(static_cast<unsigned>(handle), federationName));
}

void DtNetworkMapWidget::updateFederateInfo(int handle, DtString const& federationName, int queueStatus,
                                            bool disconnected, bool warning, bool) {
  if (!myCentralNode) return;
  DtNetworkMapNode* node = myCentralNode->getNodeByFederateHandle(static_cast<unsigned>(handle), federationName);
  if (!node) return;
  // The first match wins: an explicit warning, then a disconnect, then the queue. A queueStatus of
  // 25 still clears the marker, 26 shows the warning. Clearing removes whatever marker was there,
  // an error or a not joined one included.
  if (warning) {
    node->showWarning();
  } else if (disconnected) {
    node->showDisconnect();
  } else if (queueStatus > 25) {
    node->showWarning();
  } else {
    node->resetTextureId();
  }
}

void DtNetworkMapWidget::clearFederateFlags(int handle, DtString const& federationName) {
  if (!myCentralNode) return;
  if (DtNetworkMapNode* node = myCentralNode->getNodeByFederateHandle(static_cast<unsigned>(handle), federationName)) {
    node->resetTextureId();
  }
}

bool DtNetworkMapWidget::doesFederateExist(int handle, DtString const& federationName) const {
  // A handle of 0 gives false, because getNodeByFederateHandle refuses it.
  return myCentralNode && myCentralNode->getNodeByFederateHandle(static_cast<unsigned>(handle), federationName);
}

bool DtNetworkMapWidget::isPeerForwarder(DtString const& name, int port) const {
  // The look-up covers the whole forwarder list, so the central forwarder's address gives true as
  // well.
  return myCentralNode && myCentralNode->getForwarderNodeByName(name, port);
}

void DtNetworkMapWidget::refreshPositions() {
  if (!myCentralNode) return;
  myCentralNode->updateFederatePositions();
  myCentralNode->updateForwarderPositions();
}

void DtNetworkMapWidget::clearList() {
  if (myCentralNode) myCentralNode->clearList();
}

bool DtNetworkMapWidget::hasForwarder() { return myCentralNode && myCentralNode->hasCentralForwarder(); }
bool DtNetworkMapWidget::hasExec() { return myCentralNode && myCentralNode->hasDorAzad(); }
bool DtNetworkMapWidget::isLightweight() { return myCentralNode && myCentralNode->isLightweight(); }

// ---- selection

void DtNetworkMapWidget::forceFederateSelection(int handle, DtString const& federationName) {
  // Sets the selection from outside without emitting a signal, unlike a click. Without a match the
  // former selection stays.
  if (!myCentralNode) return;
  for (unsigned i = 0; i < myCentralNode->getSize(); ++i) {
    DtNetworkMapNode* node = myCentralNode->getNode(i);
    if (node->getFederateId() == handle && node->getFederationName() == federationName) {
      mySelectedId = static_cast<int>(i);
      return;
    }
  }
}

void DtNetworkMapWidget::forceDorazadSelection() { forceFederateSelection(theDorazadId, DtString()); }

void DtNetworkMapWidget::forceForwarderSelection(DtString const& name, int port) {
  if (!myCentralNode) return;
  DtNetworkMapNode* found = myCentralNode->getForwarderNodeByName(name, port);
  if (!found) return;
  // The pointer is turned back into an index, as the selection stores names, not nodes. The
  // central forwarder gives forwarderId(0), the same id drawNodes works out for it.
  for (unsigned j = 0; j < myCentralNode->getFwdSize(); ++j) {
    if (myCentralNode->getForwarderNode(j) == found) {
      mySelectedId = forwarderId(j);
      return;
    }
  }
}

void DtNetworkMapWidget::getSelectedNodeInfo(DtString& federationName, int& handle, bool& isForwarder, bool& isExec,
                                             bool& isLightweight) {
  DtNetworkMapNode* node = nullptr;
  if (myCentralNode && mySelectedId >= 0) node = myCentralNode->getNode(static_cast<unsigned>(mySelectedId));
  // With no selection, or one in the forwarder list, handle alone is written; the other outputs
  // keep what the caller put in, so handle has to be checked for -1 first.
  if (!node) {
    handle = -1;
    return;
  }
  isForwarder = node->IsPeerForwarder() || node->IsCentralForwarder();
  isExec = node->IsExec();
  isLightweight = node->IsLightweightCenter();
  federationName = node->getFederationName();
  handle = node->getFederateId();
}

// ---- colours

QColor DtNetworkMapWidget::addFederationColor(DtString const& federationName) {
  // An invalid colour comes back both for an empty name and for a federation that already has one;
  // getFederationColor looks the name up first for that reason.
  if (federationName.isEmpty() || myFederationColors.count(federationName)) return QColor();
  QColor color;
  // Fewer used colours than palette entries means that at least one entry is free, so the search
  // below ends. Once the six are taken, the seventh federation gets a random colour.
  if (myUsedColors.size() < static_cast<std::size_t>(myPalette.size())) {
    do {
      color = myPalette[myNextPaletteIndex];
      myNextPaletteIndex = (myNextPaletteIndex + 1) % myPalette.size();
    } while (myUsedColors.count(color.rgb()));
  } else {
    do {
      // Each channel lies between 128 and 255, which keeps the random colours light; a colour
      // already in use is drawn again.
      int blue = std::rand() % 128 + 128;
      int green = std::rand() % 128 + 128;
      int red = std::rand() % 128 + 128;
      color = QColor(red, green, blue, 255);
    } while (myUsedColors.count(color.rgb()));
  }
  myFederationColors[federationName] = color;
  myUsedColors.insert(color.rgb());
  return color;
}

QColor DtNetworkMapWidget::getFederationColor(DtString const& federationName) {
  auto known = myFederationColors.find(federationName);
  return known != myFederationColors.end() ? known->second : addFederationColor(federationName);
}

void DtNetworkMapWidget::changeFederationColor(DtString const& federationName, QColor const& color) {
  auto known = myFederationColors.find(federationName);
  // A federation without a colour yet is ignored, not added.
  if (known != myFederationColors.end()) known->second = color;
}

// ---- drawing

void DtNetworkMapWidget::setProjection(double farPlane) {
  // A height of 0, as before the first layout, would divide by zero; the aspect falls back to 1.
  double aspect = myViewportHeight > 0
                      ? static_cast<double>(static_cast<float>(myViewportWidth) / static_cast<float>(myViewportHeight))
                      : 1.0;
  gluPerspective(theFieldOfView, aspect, theNear, farPlane);
}

void DtNetworkMapWidget::setViewport() {
  glViewport(0, 0, myViewportWidth, myViewportHeight);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  setProjection(1000.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

void DtNetworkMapWidget::initializeGL() {
  setViewport();
  glShadeModel(GL_SMOOTH);
  glClearColor(0.45f, 0.45f, 0.45f, 1.0f);
  glClearDepth(1.0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_LIGHTING);
}

void DtNetworkMapWidget::resizeEvent(QResizeEvent* event) {
  myViewportWidth = event->size().width();
  myViewportHeight = event->size().height();
  // The base class would resize the GL surface too; the context may not be current here.
  makeCurrent();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  setViewport();
}

void DtNetworkMapWidget::paintGL() {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // displayCamera multiplies onto the current matrix, so the identity has to be loaded just
  // before, or the view would build up from frame to frame.
  myCamera->displayCamera();
  if (!myCentralNode) return;
  // Lines carry no texture coordinates; with texturing on they would take their colour from
  // whatever texture is bound.
  glDisable(GL_TEXTURE_2D);
  drawLines();
  drawForwarderNodeLines();
  glEnable(GL_TEXTURE_2D);
  drawNodes();
  drawForwarderNodes();
  drawText();
}

// The square is centred on the current origin with sides of twice half, so 0.5 gives the unit
// square. placeAndDrawLabels counts on that size when it works out the nodes' pictures.
void DtNetworkMapWidget::drawSquare(float half) {
  glBegin(GL_QUADS);
  glTexCoord2f(0.0f, 0.0f);
  glVertex3f(-half, -half, 0.0f);
  glTexCoord2f(1.0f, 0.0f);
  glVertex3f(half, -half, 0.0f);
  glTexCoord2f(1.0f, 1.0f);
  glVertex3f(half, half, 0.0f);
  glTexCoord2f(0.0f, 1.0f);
  glVertex3f(-half, half, 0.0f);
  glEnd();
}

void DtNetworkMapWidget::drawLines() {
  // With the lines turned off for a crowded or lightweight map, there is still the selected node's
  // line to draw.
  if (!myCentralNode->drawLines() && !hasSelection()) return;
  DtNetworkMapNode::_vec2 centre;
  if (DtNetworkMapNode* first = myCentralNode->getNode(0)) centre = first->getPosition();
  glDisable(GL_BLEND);
  glEnable(GL_LINE_SMOOTH);
  glLineWidth(2.0f);
  glBegin(GL_LINES);
  if (myCentralNode->drawLines()) {
    glColor4f(0.3f, 0.3f, 0.3f, 1.0f);
    for (unsigned i = 1; i < myCentralNode->getSize(); ++i) {
      DtNetworkMapNode* node = myCentralNode->getNode(i);
      if (node->isDisconnected()) continue;
      // Lines lie at -5.1, just behind the nodes at theNodeZ, and the forwarder links behind both
      // at -5.2.
      glVertex3f(centre.x, centre.y, -5.1f);
      glVertex3f(node->getPosition().x, node->getPosition().y, -5.1f);
    }
  } else if (mySelectedId >= 0 && !myCentralNode->isLightweight()) {
    DtNetworkMapNode* node = myCentralNode->getNode(static_cast<unsigned>(mySelectedId));
    if (node && !node->isDisconnected()) {
      glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
      glVertex3f(centre.x, centre.y, -5.1f);
      glVertex3f(node->getPosition().x, node->getPosition().y, -5.1f);
    }
  }
  glEnd();
  // Textures are multiplied by the current colour, so leaving the line colour set would darken
  // what is drawn next.
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  glEnable(GL_BLEND);
  glDisable(GL_LINE_SMOOTH);
}

void DtNetworkMapWidget::drawForwarderNodeLines() {
  glDisable(GL_BLEND);
  glEnable(GL_LINE_SMOOTH);
  glEnable(GL_LINE_STIPPLE);
  glLineStipple(1, 0x1C47);
  glLineWidth(1.0f);
  glColor3f(0.8f, 0.8f, 0.8f);
  glBegin(GL_LINES);
  // Position 0 is the central forwarder's own copy, and the links start from the origin where the
  // layout puts it.
  for (unsigned j = 1; j < myCentralNode->getFwdSize(); ++j) {
    DtNetworkMapNode* node = myCentralNode->getForwarderNode(j);
    glVertex3f(0.0f, 0.0f, -5.2f);
    glVertex3f(node->getPosition().x, node->getPosition().y, -5.2f);
  }
  glEnd();
  glDisable(GL_LINE_STIPPLE);
  glDisable(GL_LINE_SMOOTH);
  glEnable(GL_BLEND);
}

void DtNetworkMapWidget::drawNodes() {
  DtIconAndTextureManager* icons = DtIconAndTextureManager::getInstance();
  // The bloom is held back while nodes move. Nodes drawn before the first moving one cannot know
  // of it in this pass, so the result of the last pass counts too; the bloom returns after a full
  // pass without movement.
  bool moving = myAnyNodeMoving;
  bool movingThisPass = false;
  for (unsigned i = 0; i < myCentralNode->getSize(); ++i) {
    DtNetworkMapNode* node = myCentralNode->getNode(i);
    // The name takes effect in selection mode and is ignored when rendering, so the same code
    // serves painting and picking.
    glLoadName(i);
    movingThisPass = movingThisPass || node->isMoving();
    moving = moving || movingThisPass;
    glPushMatrix();
    glTranslatef(node->getPosition().x, node->getPosition().y, theNodeZ);
    glDisable(GL_DEPTH_TEST);
    bool ordinary =
        !node->IsExec() && !node->IsCentralForwarder() && !node->IsPeerForwarder() && !node->IsLightweightCenter();
    if (myColorsEnabled && !moving && !node->isNotJoined() && ordinary) {
      // Adding the colours lets overlapping blooms brighten each other into one glow. The usual
      // blend has to be restored below, or the icons would be added onto the background too.
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      glPushMatrix();
      glTranslatef(0.0f, 0.0f, -0.25f);
      QColor color = getFederationColor(node->getFederationName());
      glColor4f(color.red() / 255.0f, color.green() / 255.0f, color.blue() / 255.0f, 1.0f);
      glBindTexture(GL_TEXTURE_2D, icons->getTexture(DtStdBloomIcon));
      drawSquare(1.5f);
      glPopMatrix();
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    glBindTexture(GL_TEXTURE_2D,
                  icons->getNodeTexture(node->getProcessName(), node->getFederateType(), node->getFederateName()));
    // The central forwarder is the one node here that goes by its forwarder id, which is what
    // forceForwarderSelection stores for it.
    int const ownId = node->IsCentralForwarder() ? forwarderId(i) : static_cast<int>(i);
    if (!hasSelection() || isSelected(ownId)) {
      glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    } else {
      glColor4f(0.4f, 0.4f, 0.4f, 1.0f);
    }
    drawSquare(0.5f);
    drawWarning(node->getTextureId());
    glPopMatrix();
  }
  myAnyNodeMoving = movingThisPass;
}

void DtNetworkMapWidget::drawWarning(int textureId) {
  // The marker number doubles as the icon manager's texture index; -1 stands for no marker.
  if (textureId < 0) return;
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  glBindTexture(GL_TEXTURE_2D, DtIconAndTextureManager::getInstance()->getTexture(textureId));
  glPushMatrix();
  // With a half side of 0.25 this covers the lower right quarter of the node's unit square.
  glTranslatef(0.25f, -0.25f, 0.0f);
  drawSquare(0.25f);
  glPopMatrix();
}

void DtNetworkMapWidget::drawForwarderNodes() {
  // Position 0 is left out because drawNodes already draws the central forwarder from the federate
  // list.
  for (unsigned j = 1; j < myCentralNode->getFwdSize(); ++j) drawForwarderNode(myCentralNode->getForwarderNode(j), j);
}

void DtNetworkMapWidget::drawForwarderNode(DtNetworkMapNode* node, unsigned int index) {
  if (!node) return;
  glLoadName(index | theInitialFwId);
  glPushMatrix();
  glTranslatef(node->getPosition().x, node->getPosition().y, theNodeZ);
  glDisable(GL_DEPTH_TEST);
  glBindTexture(GL_TEXTURE_2D, DtIconAndTextureManager::getInstance()->getTexture(DtStdForwarderIcon));
  if (!hasSelection() || isSelected(forwarderId(index))) {
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  } else {
    glColor4f(0.3f, 0.3f, 0.3f, 1.0f);
  }
  drawSquare(0.5f);
  glPopMatrix();
}

// Labels are placed apart rather than at their fixed offsets. Mends a plainly wrong result: the labels of
// neighbouring federates were drawn over each other and could not be read.
void DtNetworkMapWidget::drawText() {
  // This is the height of the focus, not of the gliding eye, so labels come and go as soon as the
  // wheel passes a limit, before the camera gets there.
  float const height = myCamera->getDistance();
  glDisable(GL_DEPTH_TEST);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  QFont bold = font();
  bold.setBold(true);
  bold.setFamily("Courier");
  std::vector<LabelRequest> federateLabels, forwarderLabels;
  int selectedLabel = -1;
  for (unsigned i = 0; i < myCentralNode->getSize(); ++i) {
    int const id = static_cast<int>(i);
    // On a crowded map drawText is off, and the hovered and the selected node are the ones left
    // with a label.
    bool wanted = myCentralNode->drawText() || id == myHoverId || id == mySelectedId;
    // Above height 12 only the selection keeps its label; a selected central forwarder has a
    // forwarder id, so node 0 is tested for it separately.
    bool near = height <= 12.0f || id == mySelectedId || (i == 0 && mySelectedId == forwarderId(0));
    if (!wanted || !near) continue;
    DtNetworkMapNode* node = myCentralNode->getNode(i);
    QString label;
    if (myIdentifierType == DtFederateNameId) {
      label = QString::fromUtf8(node->getFederateName().c_str());
    } else if (myIdentifierType == DtProcessNameId) {
      label = QString::fromUtf8(withoutExtension(node->getProcessName()).c_str());
    } else {
      label = QString::fromUtf8(node->getFederateType().c_str());
    }
    // The dorazad and a lightweight centre have no federate identity: their fixed name labels them, where the
    // federate field alone left them unlabelled (issue 99 asked for the dorazad's label). The central forwarder is labelled by its address below.
    if (label.isEmpty() && (node->IsExec() || node->IsLightweightCenter()))
      label = QString::fromUtf8(node->getProcessName().c_str());
    // The place in federateLabels is kept rather than the node index, since nodes skipped above
    // make the two differ.
    if (id == mySelectedId) selectedLabel = static_cast<int>(federateLabels.size());
    // The y offset sets the height of the first place tried; sideways the label is centred over
    // the node later, whatever x says.
    float const x = node->getPosition().x, y = node->getPosition().y;
    federateLabels.push_back({label, bold, x - 0.04f * label.size(), y + 0.65f, theNodeZ, x, y, false});
  }
  for (unsigned j = 0; j < myCentralNode->getFwdSize(); ++j) {
    // Addresses show up to height 20; above that just the selected forwarder's does.
    if (height > 20.0f && !isSelected(forwarderId(j))) continue;
    DtNetworkMapNode* node = myCentralNode->getForwarderNode(j);
    QString label = QString::fromUtf8(node->getHostPort().c_str());
    float const x = node->getPosition().x, y = node->getPosition().y;
    // A forwarder sits among the nodes it links: its address keeps off their pictures where it can.
    forwarderLabels.push_back({label, font(), x - static_cast<float>(label.size() / 10), y + 0.25f, -4.0f, x, y, true});
  }
  // Labels are placed apart rather than at the bare node offsets, so that a forwarder's address no longer covers its
  // neighbours' labels (issue 99 asked for it). The selected federate keeps its label whole; the forwarders'
  // addresses come next, then the other federates.
  std::vector<LabelRequest> ordered;
  // The order is the priority: an earlier label takes its place first and later ones have to fit
  // around it.
  if (selectedLabel >= 0) ordered.push_back(federateLabels[static_cast<std::size_t>(selectedLabel)]);
  ordered.insert(ordered.end(), forwarderLabels.begin(), forwarderLabels.end());
  for (std::size_t k = 0; k < federateLabels.size(); ++k)
    if (static_cast<int>(k) != selectedLabel) ordered.push_back(federateLabels[k]);
  // Every node's picture, which the forwarders' addresses keep off.
  std::vector<std::pair<float, float>> icons;
  for (unsigned i = 0; i < myCentralNode->getSize(); ++i)
    icons.emplace_back(myCentralNode->getNode(i)->getPosition().x, myCentralNode->getNode(i)->getPosition().y);
  for (unsigned j = 1; j < myCentralNode->getFwdSize(); ++j)
    icons.emplace_back(myCentralNode->getForwarderNode(j)->getPosition().x,
                       myCentralNode->getForwarderNode(j)->getPosition().y);
  // The second argument is the number of leading labels to show whole: with 3 addresses and 5
  // federate labels, one of them selected, it is 8 - 5 + 1 = 4.
  placeAndDrawLabels(ordered, static_cast<int>(ordered.size() - federateLabels.size()) + (selectedLabel >= 0 ? 1 : 0),
                     icons);
}

// Works in widget pixels: projects each label and picture, gives each label six possible
// baselines, places them in order, widens them together, moves the ones still short to a roomier
// place and widens again. Drawing comes last, when no box can change any more. It has to run while
// the matrices the nodes were drawn with are still loaded, as the projection reads them back from
// OpenGL.
void DtNetworkMapWidget::placeAndDrawLabels(std::vector<LabelRequest> const& labels, int wholeFirst,
                                            std::vector<std::pair<float, float>> const& icons) {
  myDrawnLabels.clear();
  GLdouble model[16], projection[16];
  GLint viewport[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, model);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetIntegerv(GL_VIEWPORT, viewport);
  // Widget pixels from the top left, as the text is drawn.
  auto toWidget = [&](float x, float y, float z, QPointF& at) {
    GLdouble wx = 0, wy = 0, wz = 0;
    if (gluProject(x, y, z, model, projection, viewport, &wx, &wy, &wz) != GL_TRUE) return false;
    // OpenGL counts y from the bottom and the widget from the top: in a widget 600 high, a wy of
    // 450 becomes 150.
    at = QPointF(wx, height() - wy);
    return true;
  };
  // Each label's metrics, the places it may take and what it holds so far.
  struct Slot {
    QFontMetrics metrics;
    int fullWidth;
    double middle;
    // Above and below the node, then a line further out each way, then just clear of its picture each way.
    int baselines[6];
    // Set when the label has text and its points could be projected; the others are passed over in
    // each later step.
    bool wanted = false;
    bool placed = false;
    // 2: clear of every node's picture; 1: of every other node's (where no place clear of its own was left);
    // 0: of the other labels alone.
    int clearOfIcons = 2;
    int baseline = 0;
    int width = 0;  // the width the text was elided to; the full width when whole
    QString text;
    // What the overlap tests compare: the text's advance wide, from its ascent down to its
    // descent.
    QRect box;
  };
  // The nodes' pictures in widget pixels: the unit square each node is drawn on.
  struct Icon {
    float x, y;
    QRect box;
  };
  std::vector<Icon> iconBoxes;
  for (auto const& [x, y] : icons) {
    QPointF low, high;
    if (!toWidget(x - 0.5f, y - 0.5f, theNodeZ, low) || !toWidget(x + 0.5f, y + 0.5f, theNodeZ, high)) continue;
    // The scene's lower corner has the larger y in widget pixels, so the rectangle arrives upside
    // down and is normalized first. Rounding outwards counts partly covered pixels as covered.
    iconBoxes.push_back({x, y, QRectF(low, high).normalized().toAlignedRect()});
  }
  std::vector<Slot> places;
  int narrowest = std::numeric_limits<int>::max(), step = 1;
  for (LabelRequest const& label : labels) {
    QFontMetrics const metrics(label.font);
    Slot slot{metrics, metrics.horizontalAdvance(label.text), 0.0, {0, 0, 0, 0, 0, 0}, false, false, 2, 0, 0, QString(), QRect()};
    QPointF start, centre;
    if (!label.text.isEmpty() && toWidget(label.x, label.y, label.z, start) &&
        toWidget(label.nodeX, label.nodeY, label.z, centre)) {
      slot.wanted = true;
      // Centred over its node, whole or elided: the scene offset assumes a narrower font than the one drawn.
      slot.middle = centre.x();
      // Worked through with the node's centre at y 300, the start at 270 and an ascent of 10: the
      // place above is baseline 270 with its top at 260, the one below is 600 - 260 + 10 = 350
      // with its top at 340, both 40 from the centre.
      slot.baselines[0] = static_cast<int>(std::lround(start.y()));
      // Below the node: as far under its centre as the top of the label above is over it.
      slot.baselines[1] =
          static_cast<int>(std::lround(2.0 * centre.y() - (start.y() - metrics.ascent()) + metrics.ascent()));
      slot.baselines[2] = slot.baselines[0] - metrics.lineSpacing();
      slot.baselines[3] = slot.baselines[1] + metrics.lineSpacing();
      QPointF top, bottom;
      if (toWidget(label.nodeX, label.nodeY + 0.5f, theNodeZ, top) &&
          toWidget(label.nodeX, label.nodeY - 0.5f, theNodeZ, bottom)) {
        // The descent and one pixel more keep the bottom of the text just above the picture; the
        // line after does the same below it with the ascent.
        slot.baselines[4] = static_cast<int>(std::floor(top.y())) - metrics.descent() - 1;
        slot.baselines[5] = static_cast<int>(std::ceil(bottom.y())) + metrics.ascent() + 1;
      } else {
        // If the picture's edges cannot be projected, these two repeat the further places, so that
        // the array holds no baseline of 0 to try.
        slot.baselines[4] = slot.baselines[2];
        slot.baselines[5] = slot.baselines[3];
      }
      // The shortest useful label is its first character with an ellipsis. The smallest such width
      // over all labels is the common start, and the widest average character is the common growth
      // step.
      narrowest = std::min(narrowest, metrics.horizontalAdvance(label.text.left(1) + QChar(0x2026)));
      step = std::max(step, metrics.averageCharWidth());
    }
    places.push_back(slot);
  }
  // Tries label k at a width and baseline and tells whether it fits. The text and box are written
  // even when the answer is false, so callers trying a change pass temporaries and copy them on
  // success.
  auto shaped = [&](std::size_t k, int width, int baseline, QString& text, QRect& box) {
    Slot const& slot = places[k];
    text = width >= slot.fullWidth ? labels[k].text : slot.metrics.elidedText(labels[k].text, Qt::ElideRight, width);
    if (text.isEmpty()) return false;
    // The elided text is often narrower than the width allowed, so it is measured again and the
    // box centred by its real width.
    int const textWidth = slot.metrics.horizontalAdvance(text);
    box = QRect(static_cast<int>(std::lround(slot.middle - textWidth / 2.0)), baseline - slot.metrics.ascent(),
                textWidth, slot.metrics.ascent() + slot.metrics.descent());
    // Only labels already placed are in the way. The label itself is skipped, or it could never
    // grow over its own present box.
    for (std::size_t other = 0; other < places.size(); ++other)
      if (other != k && places[other].placed &&
          box.adjusted(-theLabelGap, 0, theLabelGap, 0).intersects(places[other].box))
        return false;
    for (Icon const& icon : iconBoxes) {
      // Comparing floats for equality works here, as both sides are unchanged copies of the same
      // node position.
      bool const own = icon.x == labels[k].nodeX && icon.y == labels[k].nodeY;
      if ((slot.clearOfIcons == 2 || (slot.clearOfIcons == 1 && !own)) && box.intersects(icon.box)) return false;
    }
    return true;
  };
  // First every label takes the nearest place where it fits at its shortest (the first ones, the selection and the
  // addresses, whole); then all grow together, a step at a time, so the room is shared rather than taken by the
  // first.
  for (std::size_t k = 0; k < places.size(); ++k) {
    Slot& slot = places[k];
    if (!slot.wanted) continue;
    bool const whole = k < static_cast<std::size_t>(std::max(wholeFirst, 0));
    // A whole label has to fit at full width or not at all. The others start at the shortest
    // width, or at their full width if that is smaller still.
    int const width = whole ? slot.fullWidth : std::min(slot.fullWidth, narrowest);
    // Clear of every picture where one of its places allows, else of its neighbours'; else clear of the other
    // labels alone.
    for (int clear : {2, 1, 0}) {
      // Labels that need not keep off the nodes go straight to the last level, where pictures do
      // not count.
      if (clear > 0 && !labels[k].keepOffNodes) continue;
      slot.clearOfIcons = clear;
      for (int baseline : slot.baselines) {
        QString text;
        QRect box;
        // The baselines are tried in their stored order and the first fit is taken. A label that
        // fits at no level stays unplaced and is not drawn.
        if (!shaped(k, width, baseline, text, box)) continue;
        slot.placed = true;
        slot.baseline = baseline;
        slot.width = width;
        slot.text = text;
        slot.box = box;
        break;
      }
      if (slot.placed) break;
    }
  }
  auto growAll = [&] {
    // Each round offers every placed label one step, so neighbours share the free room evenly. It
    // ends when a whole round widens none, which must come, as a width never shrinks and stops at
    // fullWidth.
    for (bool grown = true; grown;) {
      grown = false;
      for (std::size_t k = 0; k < places.size(); ++k) {
        Slot& slot = places[k];
        if (!slot.placed || slot.width >= slot.fullWidth) continue;
        int const width = std::min(slot.fullWidth, slot.width + step);
        QString text;
        QRect box;
        if (!shaped(k, width, slot.baseline, text, box)) continue;
        slot.width = width;
        slot.text = text;
        slot.box = box;
        grown = true;
      }
    }
  };
  growAll();
  // A label left short may have more room in one of its other places: it moves where it is widest.
  for (std::size_t k = 0; k < places.size(); ++k) {
    Slot& slot = places[k];
    if (!slot.placed || slot.width >= slot.fullWidth) continue;
    slot.placed = false;
    int bestWidth = slot.width, bestBaseline = slot.baseline;
    for (int baseline : slot.baselines) {
      QString text;
      QRect box;
      // Starts one step above the best width so far, so a place wins only by being wider and a
      // label with nothing better stays put. With width 40 and step 7 a place must fit 47; if it
      // reaches 54, the next one must fit 61.
      for (int width = std::min(slot.fullWidth, bestWidth + step);; width = std::min(slot.fullWidth, width + step)) {
        if (!shaped(k, width, baseline, text, box)) break;
        bestWidth = width;
        bestBaseline = baseline;
        if (width >= slot.fullWidth) break;
      }
    }
    slot.baseline = bestBaseline;
    slot.width = bestWidth;
    // Rebuilds the text and box of the winner. It was found to fit at this width and place, and no
    // other label has changed since, so the answer needs no check.
    shaped(k, bestWidth, bestBaseline, slot.text, slot.box);
    slot.placed = true;
  }
  // A label that moved away leaves room behind, which its former neighbours can now take.
  growAll();
  for (Slot const& slot : places) {
    if (!slot.placed) continue;
    myDrawnLabels.push_back({slot.text, slot.box});
  }
  for (std::size_t k = 0; k < places.size(); ++k)
    if (places[k].placed) renderText(places[k].box.left(), places[k].baseline, places[k].text, labels[k].font);
}

// ---- picking and interaction

void DtNetworkMapWidget::selection(int x, int y, bool hover) {
  if (!myCentralNode) return;
  // Mouse events arrive outside paintGL, where another context may be current.
  makeCurrent();
  GLuint buffer[theSelectBufferSize] = {};
  GLint viewport[4] = {0, 0, myViewportWidth, myViewportHeight};
  glSelectBuffer(theSelectBufferSize, buffer);
  glRenderMode(GL_SELECT);
  glInitNames();
  // glLoadName replaces the top of the name stack and is an error on an empty one, so one entry
  // has to be pushed first.
  glPushName(0);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  double pickX = x, pickY = myViewportHeight - y;
  // A hover pick comes from the timer without coordinates, so it uses the pointer position last
  // given to the camera and ignores x and y.
  if (hover) {
    float mx = 0.0f, my = 0.0f;
    myCamera->getCurrMousePos(mx, my);
    pickX = mx;
    pickY = myViewportHeight - my;
  }
  // The pick matrix has to come before the perspective: it narrows the view to the one pixel under
  // the pointer, so that whatever is still drawn is a hit.
  gluPickMatrix(pickX, pickY, 1.0, 1.0, viewport);
  setProjection(100.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  myCamera->displayCamera();
  // This draws the same nodes as paintGL but leaves out lines and text, which have no name of
  // their own to pick.
  drawForwarderNodes();
  drawNodes();
  glMatrixMode(GL_PROJECTION);
  // The normal projection has to be back before the next paint, which does not load it itself.
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  // Going back to render mode returns the number of hits. With one name a record takes 4 entries,
  // so the buffer holds 128; on overflow the count is -1, the loop does not run and the pick finds
  // nothing.
  GLint hits = glRenderMode(GL_RENDER);

  // Records: name count, minimum depth, maximum depth, the names; a full buffer reports -1 hits.
  bool found = false;
  GLuint bestDepth = 0, bestName = 0;
  std::size_t at = 0;
  for (GLint h = 0; h < hits && at + 3 <= static_cast<std::size_t>(theSelectBufferSize); ++h) {
    GLuint names = buffer[at];
    if (at + 3 + names > static_cast<std::size_t>(theSelectBufferSize)) break;
    GLuint minDepth = buffer[at + 1];
    // The smallest depth is nearest to the eye, so a node's picture wins over a neighbour's bloom,
    // which lies a little behind. On equal depth the first record stays, and the forwarders are
    // drawn first.
    if (names > 0 && (!found || minDepth < bestDepth)) {
      found = true;
      bestDepth = minDepth;
      bestName = buffer[at + 3 + names - 1];
    }
    at += 3 + names;
  }
  if (!found) {
    if (!hover) mySelectedId = theInvalidMapNodeId;
    emit nothingSelected();
    myHoverId = theInvalidMapNodeId;
    return;
  }
  int const name = static_cast<int>(bestName);
  if (hover) {
    myHoverId = name;
    return;
  }
  // A second click on the same node sends no signal again.
  if (name == mySelectedId) return;
  DtNetworkMapNode* node = (bestName & theInitialFwId) ? myCentralNode->getForwarderNode(bestName & 0x7FFFFFFFu)
                                                       : myCentralNode->getNode(bestName);
  if (!node) {
    if (hasSelection()) {
      mySelectedId = theInvalidMapNodeId;
      emit nothingSelected();
    }
    return;
  }
  mySelectedId = name;
  if (node->IsExec()) {
    emit dorazadSelected();
  } else if (node->IsCentralForwarder()) {
    // The centre's stored name and port are sent, because this node carries theForwarderName as
    // its process name.
    emit forwarderSelected(myCentralNode->getCentralNodeName(), myCentralNode->getPort());
  } else if (node->IsPeerForwarder()) {
    emit peerForwarderSelected(node->getProcessName(), node->getPort());
  } else if (node->IsLightweightCenter()) {
    emit lightweightSelected();
  } else {
    emit federateSelected(node->getFederationName(), node->getFederateId());
  }
}

void DtNetworkMapWidget::selectAndHoverText() {
  myHoverTimer->stop();
  // Hover picking is for maps without lines, where labels may be hidden. The zeros are not used in
  // hover mode.
  if (myCentralNode && !myCentralNode->drawLines()) selection(0, 0, true);
}

void DtNetworkMapWidget::mousePressEvent(QMouseEvent* event) {
  // This runs for each button, so a right click selects as well.
  if (myCentralNode) selection(event->x(), event->y(), false);
  QGLWidget::mousePressEvent(event);
}

void DtNetworkMapWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QGLWidget::mouseDoubleClickEvent(event);
    return;
  }
  if (myCentralNode) {
    selection(event->x(), event->y(), false);
    if (mySelectedId >= 0) {
      if (DtNetworkMapNode* node = myCentralNode->getNode(static_cast<unsigned>(mySelectedId))) {
        // Moves the focus over the node and keeps the height, so a double click does not change
        // the zoom.
        myCamera->reset(node->getPosition().x, node->getPosition().y, myCamera->getDistance());
      }
    } else if (mySelectedId != theInvalidMapNodeId) {
      unsigned index = static_cast<unsigned>(mySelectedId) & 0x7FFFFFFFu;
      if (DtNetworkMapNode* centre = myCentralNode->getForwarderNode(0)) {
        myCamera->reset(centre->getPosition().x, centre->getPosition().y, myCamera->getDistance());
      }
      DtNetworkMapNode* node = myCentralNode->getForwarderNode(index);
      // Index 0 is the forwarder this map is already centred on, so there is nothing to switch to.
      if (index != 0 && node) emit switchToPeerForwarder(node->getProcessName(), node->getPort());
    }
  }
  event->accept();
  QGLWidget::mouseDoubleClickEvent(event);
}

void DtNetworkMapWidget::mouseMoveEvent(QMouseEvent* event) {
  myHoverTimer->stop();
  myHoverId = theInvalidMapNodeId;
  if (event->buttons() == Qt::LeftButton) {
    myCamera->pan(event);
    event->accept();
  } else {
    // Keeps the camera's last position current while no drag is on. Otherwise the first pan step
    // would measure from where the last drag ended and the map would leap.
    myCamera->updateMouse(event->x(), event->y());
  }
  QGLWidget::mouseMoveEvent(event);
}

void DtNetworkMapWidget::wheelEvent(QWheelEvent* event) {
  myCamera->zoom(event);
  event->accept();
  QGLWidget::wheelEvent(event);
}

void DtNetworkMapWidget::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space) {
    if (myCentralNode && myCentralNode->getSize() > 0) myCamera->resetToDefault();
    event->accept();
  }
  QGLWidget::keyPressEvent(event);
}

void DtNetworkMapWidget::showContextMenu(QPoint const& pos) {
  // The node under the pointer is selected first, so that the menu opens with it as the selection.
  if (myCentralNode) selection(pos.x(), pos.y(), false);
  if (myContextMenu && !myContextMenu->actions().isEmpty()) {
    myContextMenu->setEnabled(true);
    myContextMenu->popup(mapToGlobal(pos));
  }
}

void DtNetworkMapWidget::tick(float milliseconds) {
  float dt = milliseconds / 1000.0f;
  // Caps a step at 1/60 s: after a pause of 100 ms the map moves on by about 17 ms instead of
  // jumping. The removal timers run on the same capped time, so 5 s take at least about 300 ticks.
  if (dt > 1.0f / 60.0f) dt = 1.0f / 60.0f;
  myCamera->update(dt);
  if (myCentralNode) myCentralNode->update(dt);
}

/*
 * Glides an eye position towards a focus point and turns it into a view matrix for fixed-function
 * OpenGL. Zooming, panning and refocusing change the focus; update then moves the position, so the
 * picture follows over the next updates. panBy scales by the dt of the last update, so a pan
 * before the first update moves nothing.
 */
#include "networkMapCamera.h"

#include <QMatrix4x4>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFunctions_1_1>
#include <QVector3D>
#include <QWheelEvent>
#include <cmath>

void DtNetworkMapCamera::update(float dt) {
  myLastDt = dt;
  if (myPosition[0] == myFocus[0] && myPosition[1] == myFocus[1] && myPosition[2] == myFocus[2]) return;
  float offset[3];
  float step[3];
  for (int k = 0; k < 3; ++k) {
    offset[k] = myFocus[k] - myPosition[k];
    step[k] = static_cast<float>(1.25 * dt * offset[k]);
  }
  double stepLength = std::sqrt(double(step[0]) * step[0] + double(step[1]) * step[1] + double(step[2]) * step[2]);
  double offsetLength =
      std::sqrt(double(offset[0]) * offset[0] + double(offset[1]) * offset[1] + double(offset[2]) * offset[2]);
  // The step outgrows the offset once dt passes 0.8 s (1.25 * 0.8 = 1); the eye then lands on the
  // focus instead of overshooting.
  for (int k = 0; k < 3; ++k) myPosition[k] += stepLength > offsetLength ? offset[k] : step[k];
}

QMatrix4x4 DtNetworkMapCamera::viewMatrix() const {
  QMatrix4x4 view;
  QVector3D eye(myPosition[0], myPosition[1], myPosition[2]);
  view.lookAt(eye, eye - QVector3D(0.0f, 0.0f, 100.0f), QVector3D(0.0f, 1.0f, 0.0f));
  return view;
}

void DtNetworkMapCamera::displayCamera() {
  QOpenGLContext* context = QOpenGLContext::currentContext();
  if (!context) return;
  auto* gl = context->versionFunctions<QOpenGLFunctions_1_1>();
  if (!gl) return;
  // Multiplied onto the current matrix, as a look-at call would be.
  gl->glMultMatrixf(viewMatrix().constData());
}

void DtNetworkMapCamera::zoomBy(int wheelDelta) {
  // Qt counts the wheel in eighths of a degree: 120 / 8 / 15 is one step, which lowers the focus
  // by 1.
  int steps = (wheelDelta / 8) / 15;
  myFocus[2] -= static_cast<float>(steps);
  if (myFocus[2] < theMinZPos) myFocus[2] = theMinZPos;
}

void DtNetworkMapCamera::zoom(QWheelEvent* event) {
  zoomBy(event->angleDelta().y());
  event->accept();
}

void DtNetworkMapCamera::panBy(int x, int y) {
  updateMouse(x, y);
  float dx = static_cast<float>(myCurrMouse[0] - myPrevMouse[0]);
  float dy = static_cast<float>(myCurrMouse[1] - myPrevMouse[1]);
  // Speed grows with height: at height 6, s is 0.06, so 10 pixels at dt 1/60 shift the focus by
  // 0.06.
  float s = std::fabs(myFocus[2] / 100.0f);
  myFocus[0] += myLastDt * -(s * 6.0f * dx);
  myFocus[1] += myLastDt * (6.0f * dy * s);
}

void DtNetworkMapCamera::pan(QMouseEvent* event) {
  panBy(event->x(), event->y());
  event->accept();
}

void DtNetworkMapCamera::updateMouse(int x, int y) {
  myPrevMouse[0] = myCurrMouse[0];
  myPrevMouse[1] = myCurrMouse[1];
  myCurrMouse[0] = x;
  myCurrMouse[1] = y;
}

void DtNetworkMapCamera::getCurrMousePos(float& x, float& y) {
  x = static_cast<float>(myCurrMouse[0]);
  y = static_cast<float>(myCurrMouse[1]);
}

void DtNetworkMapCamera::focusCamera(float x, float y, float z) {
  myFocus[0] = x;
  myFocus[1] = y;
  myFocus[2] = z;
}

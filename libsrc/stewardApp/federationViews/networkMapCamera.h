#pragma once

// The network map's eye: it looks straight down the -z axis and glides towards its focus point; the wheel moves
// the focus up and down, dragging moves it across.

class QMouseEvent;
class QWheelEvent;
class QMatrix4x4;

class DtNetworkMapCamera {
 public:
  static constexpr float theDefaultZPos = 6.0f;
  // The lowest focus height the wheel reaches.
  static constexpr float theMinZPos = 1.0f;

  DtNetworkMapCamera() = default;
  virtual ~DtNetworkMapCamera() = default;

  virtual void update(float dt);
  // Applies viewMatrix to the current OpenGL context's model-view matrix.
  virtual void displayCamera();
  virtual void zoom(QWheelEvent* event);
  virtual void pan(QMouseEvent* event);
  virtual void updateMouse(int x, int y);
  virtual void reset(float x, float y, float z) { focusCamera(x, y, z); }
  virtual void resetToDefault() { focusCamera(0.0f, 0.0f, theDefaultZPos); }
  // The height the camera is heading for.
  virtual float getDistance() { return myFocus[2]; }
  virtual void getCurrMousePos(float& x, float& y);
  virtual void focusCamera(float x, float y, float z);

  // The look-at transform: eye at the position, centre 100 below it, up (0, 1, 0).
  QMatrix4x4 viewMatrix() const;
  float const* position() const { return myPosition; }
  float const* focus() const { return myFocus; }
  // Zoom and pan as pure steps, for the events above and for callers without events.
  void zoomBy(int wheelDelta);
  void panBy(int x, int y);

 private:
  int myPrevMouse[2] = {0, 0};
  int myCurrMouse[2] = {0, 0};
  float myLastDt = 0.0f;
  float myPosition[3] = {0.0f, 0.0f, 0.0f};
  float myFocus[3] = {0.0f, 0.0f, theDefaultZPos};
};

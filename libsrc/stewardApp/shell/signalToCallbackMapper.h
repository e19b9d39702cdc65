#pragma once

// Lets an object that is not a Qt object react to one Qt signal through plain callbacks.

#include <QObject>
#include <QPointer>

#include <QOR/qzutil/qzString.h>

#include <list>

class DtSignalToCallbackMapper : public QObject {
  Q_OBJECT
 public:
  using Callback = void (*)(void*);

  // Connects the source's signal (a SIGNAL() text) to callCallbacks.
  DtSignalToCallbackMapper(QObject const* source, char const* signal);
  ~DtSignalToCallbackMapper() override;

  // The same pair added twice is called twice.
  virtual void addCallback(Callback fn, void* data);
  // The first matching pair only.
  virtual void removeCallback(Callback fn, void* data);

 public slots:
  void callCallbacks();

 private:
  struct DtCbInfo {
    Callback fn;
    void* data;
  };
  std::list<DtCbInfo> myCallbacks;
  // Guarded: the destructor would otherwise disconnect through a dangling pointer when the source went first.
  QPointer<QObject> mySource;
  QORRti::DtString mySignal;
};

#pragma once

#include <deque>
#include <memory>

#include "execCmds.h"

// Queues commands and carries them out from a tick callback of the executive, in posting order, with
// one executive pass without callbacks after each.
class DtDorazadCmdProc {
 public:
  DtDorazadCmdProc() = default;
  virtual ~DtDorazadCmdProc();
  DtDorazadCmdProc(DtDorazadCmdProc const&) = delete;
  DtDorazadCmdProc& operator=(DtDorazadCmdProc const&) = delete;

  virtual void setExec(std::shared_ptr<DtDorAzad> exec);
  virtual void postCommand(std::unique_ptr<DtDorAzadCmd> command);
  virtual void tick();
  // False when the queue is empty.
  virtual bool executeCommand();
  static void tick(void* data);

  std::size_t pending() const { return myQueue.size(); }

 private:
  std::shared_ptr<DtDorAzad> myExec;
  std::deque<std::unique_ptr<DtDorAzadCmd>> myQueue;
};

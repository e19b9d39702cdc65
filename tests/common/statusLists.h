#pragma once

// Save and restore status lists for the status messages, written as (handle, status) or (pre-restore handle,
// post-restore handle, status), each status one of the standard's; the 1516-2000 restore list keeps no
// post-restore handle.

#include <initializer_list>
#include <tuple>
#include <utility>

#include "handleHelper.h"
#include "rtiMsgs.h"

inline QORApi::FederateHandleSaveStatusPairVector saveList(
    std::initializer_list<std::pair<unsigned long, int>> entries) {
  QORApi::FederateHandleSaveStatusPairVector list;
  for (auto const& [federate, status] : entries)
    list.emplace_back(QORApi::makeFederateHandle(federate), static_cast<QORApi::SaveStatus>(status));
  return list;
}

inline DtRestoreStatusList restoreList(std::initializer_list<std::tuple<unsigned long, unsigned long, int>> entries) {
  DtRestoreStatusList list;
  for (auto const& [pre, post, status] : entries) {
#if defined(QOR_ENGINE_VALUES_1516E)
    list.emplace_back(QORApi::makeFederateHandle(pre), QORApi::makeFederateHandle(post),
                      static_cast<QORApi::RestoreStatus>(status));
#else
    (void)post;
    list.emplace_back(QORApi::makeFederateHandle(pre), static_cast<QORApi::RestoreStatus>(status));
#endif
  }
  return list;
}

inline unsigned long federateNumber(QORApi::FederateHandle const& handle) {
  return QORApi::makeFederateHandleImpl(handle);
}

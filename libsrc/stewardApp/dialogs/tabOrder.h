#pragma once

// Tab orders of the connection forms.

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QWidget>

#include <initializer_list>
#include <vector>

// Qt ignores a tab-order step to or from a widget that takes no focus, as a button box does: its buttons take its
// place, so that Tab reaches OK and Cancel where the form puts the box.
inline void DtSetTabOrder(std::initializer_list<QWidget*> widgets) {
  std::vector<QWidget*> chain;
  for (QWidget* w : widgets) {
    if (auto* box = qobject_cast<QDialogButtonBox*>(w)) {
      for (QAbstractButton* button : box->buttons()) chain.push_back(button);
    } else {
      chain.push_back(w);
    }
  }
  for (size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

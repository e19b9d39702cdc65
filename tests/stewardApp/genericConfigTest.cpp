// The generic configuration forms: typed reads that succeed only for the stored value's own type, names found at the
// top level only, read-only sheets, and the dialog's buttons.

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>

#include "genericConfigDialog.h"
#include "modalDriver.h"
#include "property.h"
#include "propertyEditView.h"

namespace {

// The caller owns the factory that create() returns; the unique_ptr frees it.
std::unique_ptr<DtPropertyTypeFactory> factory() { return std::unique_ptr<DtPropertyTypeFactory>(DtPropertyTypeFactory::create()); }

}  // namespace

TEST(GenericConfigWidget, TypedReadsFollowTheStoredValuesType) {
  DtGenericConfigWidget widget(false);
  EXPECT_EQ(widget.windowTitle(), "Connection Settings");
  auto f = factory();
  // Every row is declared with the int type, whatever it holds later, so the reads below can only
  // depend on the value stored last.
  for (char const* n : {"x", "d", "s", "b", "l"}) widget.addProperty(DtProperty(n, f->intType(), 0));
  DtProperty g("g", f->groupType(), QVariant());
  g.appendChild(DtProperty("child", f->intType(), 1));
  widget.addProperty(g);

  widget.setProperty("x", 3);
  // Starting values that no stored value equals, so an output left alone can be told from one that
  // was written.
  int i = -1;
  double d = -1;
  EXPECT_TRUE(widget.property("x", i));
  EXPECT_EQ(i, 3);
  // The stored value is the int 3, and even the harmless widening to double is refused.
  EXPECT_FALSE(widget.property("x", d));
  EXPECT_EQ(d, -1) << "a refused read leaves the output alone";

  // Text is the exception for double reads: it is converted. "2.5" gives 2.5, while "abc" gives 0
  // and the read still returns true, so success does not prove that the text was a number.
  struct DoubleCase {
    QString stored;
    double read;
  };
  for (DoubleCase c : {DoubleCase{"2.5", 2.5}, DoubleCase{"abc", 0}}) {
    widget.setProperty("d", c.stored);
    EXPECT_TRUE(widget.property("d", d)) << c.stored.toStdString();
    EXPECT_EQ(d, c.read);
  }
  widget.setProperty("d", 1.25);
  EXPECT_TRUE(widget.property("d", d));
  EXPECT_EQ(d, 1.25);

  QString s;
  widget.setProperty("s", QString("text"));
  EXPECT_TRUE(widget.property("s", s));
  EXPECT_EQ(s, "text") << "an int-typed property holding a string reads as a string";
  EXPECT_FALSE(widget.property("s", i));
  // A plain literal is a pointer, and C++ prefers the built-in conversion from pointer to bool
  // over one that builds a QString. Without handling for literals this call could store true.
  widget.setProperty("s", "literal");
  EXPECT_TRUE(widget.property("s", s)) << "a string literal is stored as text, not as a bool";
  EXPECT_EQ(s, "literal");
  bool b = false;
  widget.setProperty("b", true);
  EXPECT_TRUE(widget.property("b", b));
  EXPECT_TRUE(b);
  QStringList l;
  widget.setProperty("l", QStringList{"p", "q"});
  EXPECT_TRUE(widget.property("l", l));
  EXPECT_EQ(l, (QStringList{"p", "q"}));

  // Setting a nested name must not create a top-level row either: the lookups that follow still
  // find no "child", though its group "g" is found.
  widget.setProperty("child", 9);
  EXPECT_FALSE(widget.property("child", i)) << "only top-level rows are found";
  EXPECT_FALSE(widget.property("child"));
  EXPECT_TRUE(widget.property("g"));
}

TEST(GenericConfigWidget, BothFormsAreQtClassesOfTheirOwn) {
  DtGenericConfigWidget widget(false);
  DtGenericConfigDialog dialog(false);
  struct Case {
    QObject* form;
    char const* className;
    bool isWidget;
  } cases[] = {{&widget, "DtGenericConfigWidget", true}, {&dialog, "DtGenericConfigDialog", false}};
  for (Case const& c : cases) {
    // className() and qobject_cast both rely on the class's own meta-object. A form lacking the
    // Q_OBJECT macro would report its base class's name here.
    EXPECT_STREQ(c.form->metaObject()->className(), c.className);
    EXPECT_TRUE(c.form->inherits(c.className));
    // Each form casts to its own class only, so the dialog is not a kind of widget form, nor the
    // other way round.
    EXPECT_EQ(qobject_cast<DtGenericConfigWidget*>(c.form) != nullptr, c.isWidget) << c.className;
    EXPECT_EQ(qobject_cast<DtGenericConfigDialog*>(c.form) != nullptr, !c.isWidget) << c.className;
  }
}

TEST(GenericConfigWidget, AReadOnlyFormOpensNoEditor) {
  for (bool readOnly : {true, false}) {
    DtGenericConfigWidget widget(readOnly);
    widget.addProperty(DtProperty("x", factory()->intType(), 1));
    DtPropertyEditView* sheet = widget.propertyEditView();
    EXPECT_EQ(sheet->editable(), !readOnly);
    // openEditor() takes no item, so the row has to be made current first; otherwise a null result
    // would not show that read-only was the reason.
    sheet->setCurrentItem(sheet->topLevelItem(0));
    EXPECT_EQ(sheet->openEditor() != nullptr, !readOnly);
  }
}

TEST(GenericConfigDialog, CloseRejectsAndTheViewButtonsDoNothing) {
  DtGenericConfigDialog dialog(false);
  EXPECT_EQ(dialog.windowTitle(), "Connection Settings");
  EXPECT_EQ(dialog.form()->myOkButton->text(), "Close");
  dialog.addProperty(DtProperty("x", factory()->intType(), 1));
  QorTest::ModalDriver driver;
  // Queued before exec(), which blocks until the dialog closes; the steps run while it is open.
  driver.then([&](QWidget*) {
    dialog.form()->myShowFlatButton->click();
    dialog.form()->myShowParentageButton->click();
    dialog.form()->myShowAllButton->click();
    // Still visible after the three view buttons, so the Close click below is what ends exec(),
    // with Rejected as its result.
    EXPECT_TRUE(dialog.isVisible());
    dialog.form()->myOkButton->click();
  });
  EXPECT_EQ(dialog.exec(), QDialog::Rejected);
  // The property added before is still the only top-level row, so neither the view buttons nor
  // closing changed the sheet's row count.
  EXPECT_EQ(dialog.propertyEditView()->topLevelItemCount(), 1);
}

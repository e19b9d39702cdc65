#pragma once

#include "rtiTableMsg.h"

// The base of the two delete messages, receive order and time stamped: the deleted object's handle and the user's
// tag. Each layout puts the tag in an area of its own, padded to an even length; the base reads and writes it
// there.
class DtDeleteMsg : public DtRtiTableMsg {
 public:
  virtual void setId(unsigned long id) = 0;
  virtual unsigned long id() const = 0;
  // Every generation keeps the tag's bytes as they travel; the HLA 1.3 build puts the text with its NUL in them and
  // makes the federate's text at delivery, up to the first NUL or the tag size (DtTagFromEngine13). A text copied
  // here with its last byte forced to NUL would lose the last character of a tag sent without one, as a 1516
  // federate of a mixed federation sends it.
  virtual void setTag(QORApi::VariableLengthData const& tag);
  virtual QORApi::VariableLengthData const& tag() const;
  virtual void setTagSize(unsigned long size) = 0;
  virtual unsigned long tagSize() const = 0;
  virtual char* tagPtr() = 0;
  virtual char const* tagPtr() const = 0;
  // The tag's area: its size rounded up to even, 0 without a tag.
  virtual unsigned long tagFieldSize() const;
  virtual DtDeleteMsg const* self() const { return this; }

 protected:
  // The layout's tag area (the row that gives tagPtr).
  virtual int tagArea() const = 0;
};

#pragma once

// Conversions between the system's byte strings and Qt's texts: the connection values are Latin-1.

#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzString.h>

#include <QString>

inline QString DtQText(QORRti::DtString const& text) { return QString::fromLatin1(text.c_str()); }
inline QORRti::DtString DtByteText(QString const& text) { return QORRti::DtString(text.toLatin1().constData()); }
inline QString DtAddrText(QORRti::DtInetAddr const& address) { return DtQText(address.toDtString(false)); }
// The address of a text; an address that cannot be made from it is the IPv4 any-address.
QORRti::DtInetAddr DtParseAddr(QString const& text);

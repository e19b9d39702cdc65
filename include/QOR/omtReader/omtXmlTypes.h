#pragma once

// Forward declarations of the libxml2 types the object model readers take, so that their users need not
// include libxml2.

extern "C" {
struct _xmlNode;
struct _xmlDoc;
struct _xmlAttr;
typedef struct _xmlNode xmlNode;
typedef struct _xmlDoc xmlDoc;
typedef struct _xmlAttr xmlAttr;
typedef unsigned char xmlChar;
}

namespace QORRti {

// A connection the readers accept and keep; only whether it is null matters.
class DtExerciseConn;

// The namespace of IEEE 1516-2010 object model documents.
extern char const* const DtOMT2010Namespace;

}  // namespace QORRti

#pragma once

// The decoding of a Java exception that a Java federate ambassador threw, common to the 1516-2000 and 1516-2010
// layers; each library defines the text reader for its own generation's classes.

#include <jni.h>

#include <string>

#include "jrtiRuntime.h"

// The toString() text of a Java exception when it is an instance of the named class (null: the cached
// FederateInternalError of the generation); false when it is not. Failures while reading it throw the
// generation's FederateInternalError at once.
JRTI_EXPORT bool jrtiExceptionTextIfInstance(JNIEnv* env, jthrowable exception, char const* className,
                                             std::wstring& text);

// Reports a Java exception (whose pending state the caller cleared) as E when it is an instance of className.
template <class E>
void jrti_decode_exception(JNIEnv* env, jthrowable exception, char const* className, E*) {
  std::wstring text;
  if (jrtiExceptionTextIfInstance(env, exception, className, text)) jrti_throw_fedamb_exception(E(text));
}

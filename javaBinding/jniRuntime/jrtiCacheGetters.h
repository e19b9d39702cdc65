// Declares the JNI cache's getters for one reading of a generation's entry list: one per class slot and one per
// member slot that has a reader. Included before the list, and jrtiCacheEntriesEnd.h after it; the generation
// defines JRTI_METHOD and JRTI_METHOD_UNREAD itself, as its method entries carry columns of their own. Hence no
// include guard.

#include <jni.h>

#include "jrtiRuntime.h"

extern "C" {
JRTI_EXPORT jint JNI_OnLoad(JavaVM* vm, void* reserved);
JRTI_EXPORT void JNI_OnUnload(JavaVM* vm, void* reserved);
}

#define JRTI_CLASS(stem, path) JRTI_EXPORT jclass get##stem();
#define JRTI_CLASS_UNREAD(stem, path)
#define JRTI_FIELD(slot, cls, name, signature, getter) JRTI_EXPORT jfieldID getter();
#define JRTI_FIELD_UNREAD(slot, cls, name, signature)

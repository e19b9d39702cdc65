// Ends one reading of a cache entry list (13jniCacheEntries.h, 1516jniCacheEntries.h, 1516ejniCacheEntries.h):
// the entry macros that reading defined are undefined for the next. Included once after each reading, hence no
// include guard.
#undef JRTI_CLASS
#undef JRTI_CLASS_UNREAD
#undef JRTI_METHOD
#undef JRTI_METHOD_UNREAD
#undef JRTI_FIELD
#undef JRTI_FIELD_UNREAD

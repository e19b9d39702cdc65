#pragma once

// The words that begin the lines the binding's class cache writes for a class, method or field it could not
// bind when the Java virtual machine loaded it.

namespace QorTest {

inline constexpr char const* theLookupFailures[] = {
    "JNI_CLASS_NEW_GLOBAL_REF ", "JNI_METHOD_HLA_EXCEPTION_CONSTRUCTOR ", "JNI_METHOD3_HLA_EXCEPTION ",
    "JNI_METHOD_HLA_EXCEPTION ", "JNI_FIELD_HLA_EXCEPTION "};

}  // namespace QorTest

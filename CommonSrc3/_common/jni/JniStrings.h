// Text across the JNI border. The JVM's own UTF-8 ("modified UTF-8") writes
// a character outside the basic plane as two 3-byte surrogates, so strings
// cross as UTF-16 instead (NewString, GetStringChars) and are converted here.
#pragma once

#include <jni.h>

#include <string>

namespace jni_strings {

// Invalid UTF-8 becomes U+FFFD, one per bad byte.
std::u16string utf8ToUtf16(const std::string& text);
// A lone surrogate becomes U+FFFD.
std::string utf16ToUtf8(const char16_t* text, std::size_t length);

// A new local reference, or null when the JVM could not make one (the
// pending exception is cleared).
jstring toJava(JNIEnv* env, const std::string& text);
// "" for null.
std::string fromJava(JNIEnv* env, jstring text);

}  // namespace jni_strings

/*
 * Hands a named event from native code to the running Android activity through JNI, converting
 * both UTF-8 texts to Java strings on the way.
 */
#include "engine/platform/android/activity.h"

#include <SDL.h>
#include <jni.h>

#include <string>

namespace engine::android {
namespace {

// NewStringUTF would stop at a NUL character; texts go over as UTF-16 of their full length.
jstring javaText(JNIEnv* env, std::string_view text) {
  std::u16string units;
  // Decodes one character per pass by its lead byte: 0xC3 0xA9 gives (3 << 6) | 0x29 = 0xE9. Each
  // length test also requires the bytes to be there, so a sequence cut short never reads past the
  // end; a byte that fits no case becomes a unit of its own value.
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    char32_t cp = c;
    size_t len = 1;
    if (c >= 0xF0 && i + 3 < text.size()) {
      cp = ((c & 0x07u) << 18) | ((text[i + 1] & 0x3Fu) << 12) | ((text[i + 2] & 0x3Fu) << 6) | (text[i + 3] & 0x3Fu);
      len = 4;
    } else if (c >= 0xE0 && i + 2 < text.size()) {
      cp = ((c & 0x0Fu) << 12) | ((text[i + 1] & 0x3Fu) << 6) | (text[i + 2] & 0x3Fu);
      len = 3;
    } else if (c >= 0xC0 && i + 1 < text.size()) {
      cp = ((c & 0x1Fu) << 6) | (text[i + 1] & 0x3Fu);
      len = 2;
    }
    // Above 0xFFFF, UTF-16 takes two units: 0x1F600 less 0x10000 is 0xF600, whose upper bits give
    // 0xD83D and lower ten 0xDE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      units.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      units.push_back(static_cast<char16_t>(cp));
    }
    i += len;
  }
  return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

}  // namespace

void callActivityOnEvent(std::string_view name, std::string_view arg) {
  auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
  auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
  if (!env || !activity) return;
  jclass cls = env->GetObjectClass(activity);
  jmethodID onEvent = env->GetMethodID(cls, "onEvent", "(Ljava/lang/String;Ljava/lang/String;)V");
  if (onEvent) {
    jstring jName = javaText(env, name);
    jstring jArg = javaText(env, arg);
    env->CallVoidMethod(activity, onEvent, jName, jArg);
    env->DeleteLocalRef(jName);
    env->DeleteLocalRef(jArg);
  }
  // A failed lookup and a throw inside onEvent both leave a Java exception pending, and most JNI
  // calls may not be made while one is.
  if (env->ExceptionCheck()) env->ExceptionClear();  // an activity without onEvent ignores the event
  env->DeleteLocalRef(cls);
  env->DeleteLocalRef(activity);
}

}  // namespace engine::android

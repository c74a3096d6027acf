// One static Java call: finds the class and method, turns the arguments into
// Java values, calls, and on leaving releases every local reference it made.
#pragma once

#include <jni.h>

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "CommonSrc3/_common/jni/JniStrings.h"

class JniCall {
  public:
    // env may be null (a thread not attached): the call is then not found.
    JniCall(JNIEnv* env, const std::string& className, const char* method, const char* signature)
        : env_(env) {
        if (env_ == nullptr || className.empty()) {
            return;
        }
        cls_ = env_->FindClass(className.c_str());
        if (cls_ == nullptr) {
            env_->ExceptionClear();
            return;
        }
        id_ = env_->GetStaticMethodID(cls_, method, signature);
        if (id_ == nullptr) {
            env_->ExceptionClear();
        }
    }
    ~JniCall() {
        for (jobject local : locals_) {
            env_->DeleteLocalRef(local);
        }
        if (cls_ != nullptr) {
            env_->DeleteLocalRef(cls_);
        }
    }
    JniCall(const JniCall&) = delete;
    JniCall& operator=(const JniCall&) = delete;

    bool found() const { return id_ != nullptr; }

    // R is void, bool, int, float or std::string; nothing when the method was
    // not found, a string could not be made or Java threw.
    template <typename R, typename... Args>
    std::optional<std::conditional_t<std::is_void_v<R>, bool, R>> call(const Args&... args) {
        if (!found()) {
            return std::nullopt;
        }
        std::vector<jvalue> values;
        bool ok = true;
        (values.push_back(value(args, ok)), ...);
        if (!ok) {
            return std::nullopt;
        }
        const jvalue* argv = values.empty() ? nullptr : values.data();
        if constexpr (std::is_void_v<R>) {
            env_->CallStaticVoidMethodA(cls_, id_, argv);
            return threw() ? std::nullopt : std::optional<bool>(true);
        } else if constexpr (std::is_same_v<R, bool>) {
            jboolean r = env_->CallStaticBooleanMethodA(cls_, id_, argv);
            return threw() ? std::nullopt : std::optional<bool>(r == JNI_TRUE);
        } else if constexpr (std::is_same_v<R, int>) {
            jint r = env_->CallStaticIntMethodA(cls_, id_, argv);
            return threw() ? std::nullopt : std::optional<int>(r);
        } else if constexpr (std::is_same_v<R, float>) {
            jfloat r = env_->CallStaticFloatMethodA(cls_, id_, argv);
            return threw() ? std::nullopt : std::optional<float>(r);
        } else {
            static_assert(std::is_same_v<R, std::string>);
            jobject r = env_->CallStaticObjectMethodA(cls_, id_, argv);
            if (threw()) {
                return std::nullopt;
            }
            if (r != nullptr) {
                locals_.push_back(r);
            }
            return jni_strings::fromJava(env_, static_cast<jstring>(r));
        }
    }

  private:
    bool threw() {
        if (env_->ExceptionCheck()) {
            env_->ExceptionClear();
            return true;
        }
        return false;
    }
    jvalue value(const std::string& s, bool& ok) {
        jvalue v{};
        v.l = jni_strings::toJava(env_, s);
        if (v.l == nullptr) {
            ok = false;
        } else {
            locals_.push_back(v.l);
        }
        return v;
    }
    jvalue value(const char*, bool&) = delete;  // would be taken for a bool
    jvalue value(bool b, bool&) {
        jvalue v{};
        v.z = b ? JNI_TRUE : JNI_FALSE;
        return v;
    }
    jvalue value(int i, bool&) {
        jvalue v{};
        v.i = i;
        return v;
    }

    JNIEnv* env_;
    jclass cls_ = nullptr;
    jmethodID id_ = nullptr;
    std::vector<jobject> locals_;
};

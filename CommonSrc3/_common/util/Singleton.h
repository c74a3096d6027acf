// The process-wide services are created on first use and live until the
// process ends; none is ever destroyed, so no service can outlive another.
#pragma once

template <typename T>
class Singleton {
  public:
    static T* getInstance() {
        static T* instance = new T();
        return instance;
    }

  protected:
    Singleton() = default;
    ~Singleton() = default;
};

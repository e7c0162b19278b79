// Tells a handler that ran the main loop (a message box, a dialog) whether the
// object it works on still lives: a window can close and be deleted while the
// loop runs. Every window and widget is a sigc::trackable.
#pragma once

#include <sigc++/trackable.h>

namespace platform {

class LifeGuard {
 public:
  // Watches `object` from now until the guard goes.
  explicit LifeGuard(const sigc::trackable& object) : m_object(&object) {
    object.add_destroy_notify_callback(this, &Gone);
  }
  ~LifeGuard() {
    if (m_object) m_object->remove_destroy_notify_callback(this);
  }
  LifeGuard(const LifeGuard&) = delete;
  LifeGuard& operator=(const LifeGuard&) = delete;

  // False once `object` has been destroyed.
  bool Alive() const { return m_object != nullptr; }

 private:
  static void* Gone(void* self) {
    static_cast<LifeGuard*>(self)->m_object = nullptr;
    return nullptr;
  }

  const sigc::trackable* m_object;
};

}  // namespace platform

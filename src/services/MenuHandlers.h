// Menu commands bound by menu-item name: a window or the application
// registers a handler per name; true means the command was handled.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace services {

class MenuHandlers {
 public:
  using Handler = std::function<bool()>;

  // Registers `handler` for `itemName`, replacing one registered before.
  void Add(const std::string& itemName, Handler handler) {
    m_handlers[itemName] = std::move(handler);
  }
  // Runs the handler for `itemName`; false when there is none or it declined.
  bool Handle(const std::string& itemName) const {
    auto it = m_handlers.find(itemName);
    return it != m_handlers.end() && it->second();
  }

 private:
  std::map<std::string, Handler> m_handlers;
};

// A window that takes menu commands before the application does.
class MenuCommandTarget {
 public:
  virtual ~MenuCommandTarget() = default;
  // The window's handlers, asked first.
  virtual MenuHandlers& MenuCommands() = 0;
};

}  // namespace services

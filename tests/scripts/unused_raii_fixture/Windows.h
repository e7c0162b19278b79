// The five classes, as the windows' headers define them.
#pragma once

class Window1 {
 public:
  explicit Window1(int kind = 0);
  ~Window1();
};
class MenuBar1 {
 public:
  explicit MenuBar1(int kind = 0);
  ~MenuBar1();
};
class wAbout {
 public:
  ~wAbout();
};
class wAppInfo {
 public:
  ~wAppInfo();
};
class VersionsCheckWindow {
 public:
  ~VersionsCheckWindow();
};

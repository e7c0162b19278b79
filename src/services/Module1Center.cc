// Where a window goes to be centred over another, apart from the windows.
#include "services/Module1.h"

namespace Module1 {

int CenterOffset(int referenceSize, int size) {
  // Truncated toward zero, as a cast does: -3.5 gives -3.
  return static_cast<int>((referenceSize - size) / 2.0);
}

}  // namespace Module1

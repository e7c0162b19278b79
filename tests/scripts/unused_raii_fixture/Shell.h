// Reaches the classes only through another header.
#pragma once

#include "Windows.h"

void OpenMenus();

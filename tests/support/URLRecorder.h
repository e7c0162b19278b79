// Records every URL handed to the desktop while it lives, instead of opening it.
#pragma once

#include <string>
#include <vector>

#include "platform/ShowURL.h"

class URLRecorder {
 public:
  URLRecorder() {
    platform::SetURLHandlerForTesting([this](const std::string& url) { urls.push_back(url); });
  }
  ~URLRecorder() { platform::SetURLHandlerForTesting(nullptr); }
  URLRecorder(const URLRecorder&) = delete;
  URLRecorder& operator=(const URLRecorder&) = delete;

  std::vector<std::string> urls;
};

#pragma once

#include <string>

namespace zt {

/// A fresh folder under the system's temporary folder, removed with everything in it when this goes, unless the
/// environment holds ZENTARO_KEEP_TEST_FOLDERS.
class TemporaryFolder {
 public:
  TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  ~TemporaryFolder();

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace zt
